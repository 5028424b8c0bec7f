#include "common/value_text.h"

#include <charconv>

namespace common {

void appendValue(std::string& out, std::int64_t value) {
    char digits[24];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

void appendValue(std::string& out, const mpz_class& value) {
    std::size_t start = out.size();
    // mpz_sizeinbase may exceed the exact length by one; room for the sign
    // and the terminating zero that mpz_get_str writes is added.
    out.resize(start + mpz_sizeinbase(value.get_mpz_t(), 10) + 2);
    mpz_get_str(out.data() + start, 10, value.get_mpz_t());
    out.resize(start + std::char_traits<char>::length(out.data() + start));
}

}  // namespace common
