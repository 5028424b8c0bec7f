// HexagonalGrid: a hexagon-shaped area of hexagonal tiles in axial
// coordinates, centred on (0,0) with s tiles along each side. It holds exactly
// the tiles (x, y) with |x| < s, |y| < s and |x + y| < s: 3s(s - 1) + 1 tiles
// for s >= 1 and none for s <= 0.
#pragma once

#include <cstdint>

#include "gridreport/tile_grid.h"

namespace gridreport {

class HexagonalGrid final : public TileGrid {
  public:
    explicit HexagonalGrid(std::int64_t size) : size_(size) {}

    std::int64_t size() const noexcept { return size_; }

  private:
    unsigned __int128 tileCount() const override;
    // x ascending from 1 - s to s - 1; for each x, y ascending over the tiles of
    // that column (2s - 1 - |x| of them).
    void appendIndices(std::vector<TileIndex>& list) const override;
    bool containsTile(TileIndex index) const override;
    // (x-1,y), (x-1,y+1), (x,y+1), (x+1,y), (x+1,y-1), (x,y-1).
    std::span<const TileOffset> candidateOffsets() const override;
    std::string description() const override;

    std::int64_t size_;
};

// makeHexagonalGrid returns the hexagonal grid of the given size, stored
// unchanged; any size is accepted. Never fails.
HexagonalGrid makeHexagonalGrid(std::int64_t size);

}  // namespace gridreport
