/*
 * Joins the text and its line feed into one string, so a single write puts the whole line out.
 */
#include "common/line_output.h"

#include "common/standard_streams.h"

namespace common {

void printLine(std::string_view text) {
    std::string line;
    line.reserve(text.size() + 1);
    line += text;
    line += '\n';
    standardOutput().write(line);
}

}  // namespace common
