// RectangularGrid: a rectangle of square tiles with r rows and c columns. In
// its indices x is the column (0 to c - 1) and y the row (0 to r - 1); it holds
// r * c tiles when r >= 1 and c >= 1, and none otherwise.
#pragma once

#include <cstdint>

#include "gridreport/tile_grid.h"

namespace gridreport {

class RectangularGrid final : public TileGrid {
  public:
    RectangularGrid(std::int64_t rows, std::int64_t columns) : rows_(rows), columns_(columns) {}

    std::int64_t rows() const noexcept { return rows_; }
    std::int64_t columns() const noexcept { return columns_; }

  private:
    unsigned __int128 tileCount() const override;
    // Column by column, x ascending; within a column the rows ascending.
    void appendIndices(std::vector<TileIndex>& list) const override;
    bool containsTile(TileIndex index) const override;
    // (x,y+1), (x,y-1), (x+1,y), (x-1,y).
    std::span<const TileOffset> candidateOffsets() const override;
    std::string description() const override;

    std::int64_t rows_;
    std::int64_t columns_;
};

// makeRectangularGrid returns the grid of the given row count and then column
// count, both stored unchanged; any counts are accepted. Never fails.
RectangularGrid makeRectangularGrid(std::int64_t rows, std::int64_t columns);

}  // namespace gridreport
