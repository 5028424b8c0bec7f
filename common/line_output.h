// Line output on the standard output stream: each line is put into the
// stream whole, followed by one line feed.
#pragma once

#include <string>
#include <string_view>

#include "common/value_text.h"

namespace common {

// printLine writes the text unchanged and one line feed to standard output.
// Raises IoFailure when the stream's write fails (see OutputStream::write).
void printLine(std::string_view text);

// printValue writes formatValue of the value and one line feed to standard
// output. Raises as printLine does.
template <typename Value>
void printValue(const Value& value) {
    printLine(formatValue(value));
}

}  // namespace common
