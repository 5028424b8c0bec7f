// TileEntries: the built entries of a tile value map, an ordered map from
// TileIndex to a value held as one vector of (index, value) pairs sorted by
// index. A flat vector keeps a million entries in one block, which is both
// smaller and faster to search than a tree of separately allocated nodes.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "gridreport/tile_index.h"

namespace gridreport {

template <typename Value>
class TileEntries {
  public:
    using Pair = std::pair<TileIndex, Value>;

    // fromPairs gives the map that inserting the pairs one by one, in order,
    // into an empty map gives: each index holds the value of its last pair.
    static TileEntries fromPairs(std::vector<Pair> pairs) {
        auto byIndex = [](const Pair& a, const Pair& b) { return a.first < b.first; };
        // A stable sort keeps the pairs of one index in their given order;
        // index lists usually ascend already, and then no sort is needed.
        if (!std::is_sorted(pairs.begin(), pairs.end(), byIndex)) {
            std::stable_sort(pairs.begin(), pairs.end(), byIndex);
        }
        std::size_t kept = 0;
        for (std::size_t position = 0; position < pairs.size(); ++position) {
            const bool laterPairForIndex =
                position + 1 < pairs.size() && pairs[position + 1].first == pairs[position].first;
            if (laterPairForIndex) continue;
            if (kept != position) pairs[kept] = std::move(pairs[position]);
            ++kept;
        }
        pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(kept), pairs.end());
        return TileEntries(std::move(pairs));
    }

    // find returns the value stored for the index, or nullptr when it has no
    // entry; a binary search, logarithmic in the number of entries.
    const Value* find(const TileIndex& index) const {
        auto found = std::lower_bound(
            pairs_.begin(), pairs_.end(), index,
            [](const Pair& pair, const TileIndex& key) { return pair.first < key; });
        if (found == pairs_.end() || found->first != index) return nullptr;
        return &found->second;
    }

  private:
    explicit TileEntries(std::vector<Pair> pairs) : pairs_(std::move(pairs)) {}

    std::vector<Pair> pairs_;
};

}  // namespace gridreport
