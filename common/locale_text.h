// Conversion between the program's own texts, held as UTF-8, and the
// character set of the locale that runProgram takes from the environment.
// Pure ASCII text passes through unchanged without any conversion work.
#pragma once

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

namespace common {

// encodeForLocale converts UTF-8 text to the locale's character set. Returns
// nothing when a character cannot be represented there (or the text is not
// valid UTF-8).
std::optional<std::string> encodeForLocale(std::string_view text);

// encodeForLocaleDropping converts UTF-8 text to the locale's character set,
// leaving out every character that cannot be represented there.
std::string encodeForLocaleDropping(std::string_view text);

// LocaleDecoder converts bytes in the locale's character set to UTF-8 as they
// arrive, in pieces of any size: a character whose bytes are split between
// two pieces is joined, not taken for an error.
class LocaleDecoder {
  public:
    LocaleDecoder() = default;
    ~LocaleDecoder();
    LocaleDecoder(const LocaleDecoder&) = delete;
    LocaleDecoder& operator=(const LocaleDecoder&) = delete;

    // decode appends the UTF-8 text of the bytes to text, keeping back the
    // start of a character cut off at their end. Returns false at the first
    // sequence that is not valid in the locale's character set.
    bool decode(std::string_view bytes, std::string& text);

    // finish returns false when the bytes given so far end inside a character.
    bool finish(std::string& text);

  private:
    iconv_t converter_ = reinterpret_cast<iconv_t>(-1);  // opened on the first non-ASCII byte
    std::string cutOff_;  // the start of a character that ended the last piece
};

}  // namespace common
