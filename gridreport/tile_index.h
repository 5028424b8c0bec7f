// TileIndex: the name of one tile of a grid, a pair (x, y) of signed 64-bit
// integers. Indices compare by x first and, for equal x, by y; in the value
// text form an index is written as a pair, for example (1,-3).
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace gridreport {

struct TileIndex {
    std::int64_t x;
    std::int64_t y;

    friend bool operator==(const TileIndex&, const TileIndex&) = default;
    friend auto operator<=>(const TileIndex&, const TileIndex&) = default;
};

// appendValue writes the index as a pair "(x,y)"; found by argument-dependent
// lookup from common::formatValue, so lists of indices print as lists of pairs.
void appendValue(std::string& out, const TileIndex& index);

}  // namespace gridreport
