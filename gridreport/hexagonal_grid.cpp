#include "gridreport/hexagonal_grid.h"

#include <array>

#include "common/interrupt.h"

namespace gridreport {
namespace {

constexpr std::array<TileOffset, 6> kHexagonalCandidates{{
    {-1, 0},
    {-1, 1},
    {0, 1},
    {1, 0},
    {1, -1},
    {0, -1},
}};

}  // namespace

HexagonalGrid makeHexagonalGrid(std::int64_t size) { return HexagonalGrid(size); }

unsigned __int128 HexagonalGrid::tileCount() const {
    if (size_ < 1) return 0;
    const auto s = static_cast<unsigned __int128>(size_);
    return 3 * s * (s - 1) + 1;
}

void HexagonalGrid::appendIndices(std::vector<TileIndex>& list) const {
    // 1 - s and s - 1 cannot overflow for 1 <= s <= INT64_MAX.
    const std::int64_t low = 1 - size_;
    const std::int64_t high = size_ - 1;
    for (std::int64_t x = low;; ++x) {
        common::throwIfInterrupted();
        // For x < 0 the column runs from 1 - s - x, for x >= 0 up to s - 1 - x;
        // both stay within [low, high].
        const std::int64_t yFirst = x < 0 ? low - x : low;
        const std::int64_t yLast = x < 0 ? high : high - x;
        for (std::int64_t y = yFirst;; ++y) {
            list.push_back({x, y});
            if (y == yLast) break;
        }
        if (x == high) break;
    }
}

// Compared in 128-bit arithmetic, so that -s and x + y are formed without
// overflow for every 64-bit size and index.
bool HexagonalGrid::containsTile(TileIndex index) const {
    const __int128 s = size_;
    const __int128 x = index.x;
    const __int128 y = index.y;
    return -s < x && x < s && -s < y && y < s && -s < x + y && x + y < s;
}

std::span<const TileOffset> HexagonalGrid::candidateOffsets() const { return kHexagonalCandidates; }

std::string HexagonalGrid::description() const {
    return "hexagonal grid of size " + std::to_string(size_);
}

}  // namespace gridreport
