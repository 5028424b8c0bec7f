// TileGrid: the common interface of the finite tile grids. A grid is an
// immutable value made once from its size; it answers three queries: the list
// of all its tile indices in a fixed order, the neighbours of a tile that lie
// in the grid, and whether an index names one of its tiles. Sizes, counts and
// coordinates of any sign and magnitude are accepted without overflow.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "gridreport/tile_index.h"

namespace gridreport {

// TileOffset: the difference between a tile and one of its neighbours.
struct TileOffset {
    std::int64_t dx;
    std::int64_t dy;
};

class TileGrid {
  public:
    virtual ~TileGrid() = default;

    friend const std::vector<TileIndex>& gridIndices(const TileGrid& grid);
    friend std::vector<TileIndex> gridNeighbours(const TileGrid& grid, TileIndex index);
    friend bool gridContains(const TileGrid& grid, TileIndex index);

  protected:
    TileGrid();
    TileGrid(const TileGrid&) = default;
    TileGrid& operator=(const TileGrid&) = default;

    // The exact number of tiles; at most 3 * 2^126, so it fits 128 bits.
    virtual unsigned __int128 tileCount() const = 0;
    // Appends every index in list order; called only once tileCount has been
    // found to be positive and to fit in memory. Raises Interrupt when a SIGINT
    // arrives in the main thread while it runs.
    virtual void appendIndices(std::vector<TileIndex>& list) const = 0;
    virtual bool containsTile(TileIndex index) const = 0;
    virtual std::span<const TileOffset> candidateOffsets() const = 0;
    // Names the grid in failure messages, for example "hexagonal grid of size 4".
    virtual std::string description() const = 0;

  private:
    struct IndexList;
    std::shared_ptr<IndexList> indexList_;
};

// gridIndices returns every tile index of the grid in the grid kind's fixed
// order. The list is built on the first call and shared by every later call on
// this grid and its copies; a grid without tiles gives the empty list at once.
// Raises Failure when the list is too large to be held in this machine's
// memory, and Interrupt when a SIGINT arrives in the main thread while the
// list is built.
const std::vector<TileIndex>& gridIndices(const TileGrid& grid);
// The list lives as long as the grid: asking a temporary grid for it would
// hand out a dangling reference.
const std::vector<TileIndex>& gridIndices(const TileGrid&& grid) = delete;

// gridNeighbours returns those of the index's neighbour candidates, in the grid
// kind's candidate order, that lie in the grid; the index itself need not lie in
// it. A candidate beyond the signed 64-bit range is not a tile. Constant time;
// never builds the index list; never fails.
std::vector<TileIndex> gridNeighbours(const TileGrid& grid, TileIndex index);

// gridContains returns true when the index names a tile of the grid. Constant
// time; never builds the index list; never fails.
bool gridContains(const TileGrid& grid, TileIndex index);

}  // namespace gridreport
