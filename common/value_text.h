// The value text form: the one textual form in which the programs print their
// results. Integers are written in decimal with a leading "-" when negative
// (never in parentheses), booleans as True or False, pairs as (a,b) and lists
// as [a,b,c], nested to any depth. The form holds no blank and no line feed.
#pragma once

#include <gmpxx.h>

#include <concepts>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace common {

void appendValue(std::string& out, std::int64_t value);
void appendValue(std::string& out, const mpz_class& value);

// Booleans are matched exactly, so that no integer is taken for one.
template <std::same_as<bool> Boolean>
void appendValue(std::string& out, Boolean value) {
    out += value ? "True" : "False";
}

template <typename First, typename Second>
void appendValue(std::string& out, const std::pair<First, Second>& pair);

template <typename Element>
void appendValue(std::string& out, const std::vector<Element>& list);

template <typename First, typename Second>
void appendValue(std::string& out, const std::pair<First, Second>& pair) {
    out += '(';
    appendValue(out, pair.first);
    out += ',';
    appendValue(out, pair.second);
    out += ')';
}

template <typename Element>
void appendValue(std::string& out, const std::vector<Element>& list) {
    out += '[';
    bool first = true;
    for (const Element& element : list) {
        if (!first) out += ',';
        first = false;
        appendValue(out, element);
    }
    out += ']';
}

// formatValue returns the text of a value in the value text form: a signed
// 64-bit integer, an mpz_class, a bool, a std::pair or a std::vector of these,
// or any type with an appendValue overload of its own. Never fails.
template <typename Value>
std::string formatValue(const Value& value) {
    std::string out;
    appendValue(out, value);
    return out;
}

}  // namespace common
