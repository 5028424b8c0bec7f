/*
 * Implements RectangularGrid's queries: the tile count as a 128-bit product, the index list built
 * column by column with periodic interrupt checks, the bounds test, and the four axis-aligned
 * neighbour offsets.
 */
#include "gridreport/rectangular_grid.h"

#include <array>

#include "common/interrupt.h"

namespace gridreport {
namespace {

// The most rows appended within one column between two interrupt checks.
constexpr std::int64_t kRowsBetweenChecks = 4096;

constexpr std::array<TileOffset, 4> kRectangularCandidates{{
    {0, 1},
    {0, -1},
    {1, 0},
    {-1, 0},
}};

}  // namespace

RectangularGrid makeRectangularGrid(std::int64_t rows, std::int64_t columns) {
    return RectangularGrid(rows, columns);
}

unsigned __int128 RectangularGrid::tileCount() const {
    // A side below 1 means no tiles, however large the other side.
    if (rows_ < 1 || columns_ < 1) return 0;
    // Both factors are below 2^63 here, so the product is below 2^126 and fits.
    return static_cast<unsigned __int128>(rows_) * static_cast<unsigned __int128>(columns_);
}

void RectangularGrid::appendIndices(std::vector<TileIndex>& list) const {
    // For 3 rows and 5 columns the list runs (0,0), (0,1), (0,2), (1,0), ..., (4,2).
    for (std::int64_t x = 0; x < columns_; ++x) {
        for (std::int64_t y = 0; y < rows_; ++y) {
            // One column may hold most of a large list: a SIGINT is looked for
            // at the start of each column and every kRowsBetweenChecks rows.
            if (y % kRowsBetweenChecks == 0) common::throwIfInterrupted();
            list.push_back({x, y});
        }
    }
}

bool RectangularGrid::containsTile(TileIndex index) const {
    return 0 <= index.x && index.x < columns_ && 0 <= index.y && index.y < rows_;
}

std::span<const TileOffset> RectangularGrid::candidateOffsets() const {
    return kRectangularCandidates;
}

std::string RectangularGrid::description() const {
    return "rectangular grid of " + std::to_string(rows_) + " rows and " +
           std::to_string(columns_) + " columns";
}

}  // namespace gridreport
