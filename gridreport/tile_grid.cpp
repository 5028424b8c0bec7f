#include "gridreport/tile_grid.h"

#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>

#include "common/failure.h"
#include "common/huge_pages.h"

namespace gridreport {
namespace {

std::string decimalText(unsigned __int128 value) {
    std::string digits;
    do {
        digits += static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    } while (value != 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

// The list of a grid larger than the machine's physical memory can never be
// held; it is refused before any allocation is tried, since an allocation of
// that size may succeed on paper and only fail once the pages are touched.
unsigned __int128 physicalMemoryBytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return static_cast<unsigned __int128>(-1);
    return static_cast<unsigned __int128>(pages) * static_cast<unsigned __int128>(pageSize);
}

common::Failure listTooLarge(const std::string& grid, unsigned __int128 count) {
    return common::Failure("Index list of the " + grid +
                           " cannot be held in memory: " + decimalText(count) + " tiles");
}

}  // namespace

// Copies of a grid share one list, built under a lock by whichever copy asks
// first, so grids may be copied and shared between threads freely.
struct TileGrid::IndexList {
    std::mutex lock;
    std::optional<std::vector<TileIndex>> list;
};

TileGrid::TileGrid() : indexList_(std::make_shared<IndexList>()) {}

const std::vector<TileIndex>& gridIndices(const TileGrid& grid) {
    TileGrid::IndexList& cell = *grid.indexList_;
    std::lock_guard guard(cell.lock);
    if (cell.list) return *cell.list;
    const unsigned __int128 count = grid.tileCount();
    if (count == 0) {
        // A grid without tiles costs nothing, however long its one non-empty
        // side: no loop over its columns or rows is run.
        cell.list.emplace();
        return *cell.list;
    }
    if (count > physicalMemoryBytes() / sizeof(TileIndex)) {
        throw listTooLarge(grid.description(), count);
    }
    std::vector<TileIndex> list;
    try {
        list.reserve(static_cast<std::size_t>(count));
        common::adviseHugePagesFor(list);
        grid.appendIndices(list);
    } catch (const std::bad_alloc&) {
        throw listTooLarge(grid.description(), count);
    } catch (const std::length_error&) {
        throw listTooLarge(grid.description(), count);
    }
    cell.list = std::move(list);
    return *cell.list;
}

std::vector<TileIndex> gridNeighbours(const TileGrid& grid, TileIndex index) {
    std::vector<TileIndex> neighbours;
    for (const TileOffset& offset : grid.candidateOffsets()) {
        TileIndex candidate;
        if (__builtin_add_overflow(index.x, offset.dx, &candidate.x) ||
            __builtin_add_overflow(index.y, offset.dy, &candidate.y)) {
            continue;
        }
        if (grid.containsTile(candidate)) neighbours.push_back(candidate);
    }
    return neighbours;
}

bool gridContains(const TileGrid& grid, TileIndex index) { return grid.containsTile(index); }

}  // namespace gridreport
