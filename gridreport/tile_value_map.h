// TileValueMap: one value for each tile of a grid. It is made from a grid and
// a value source and stays pending until its first lookup, which pairs the
// grid's k-th index with the source's k-th value and keeps the pairs in an
// ordered map keyed by TileIndex (x first, then y). The map is generic in its
// value type; the source may be unbounded, since it is read only as far as the
// index list reaches.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "common/failure.h"
#include "common/huge_pages.h"
#include "common/interrupt.h"
#include "gridreport/tile_entries.h"
#include "gridreport/tile_grid.h"

namespace gridreport {

// ValueSource: a copyable callable that gives the next value of a sequence as
// a std::optional, or an empty optional once the sequence has run out.
template <typename Source>
concept ValueSource = std::copy_constructible<Source> && requires(Source& source) {
    typename std::invoke_result_t<Source&>::value_type;
    requires std::same_as<std::invoke_result_t<Source&>,
                          std::optional<typename std::invoke_result_t<Source&>::value_type>>;
};

template <typename Value>
class TileValueMap;

// tileValueAt builds the map's entries if they are still pending, then returns
// the value stored for the index. Raises Failure when the index has no entry:
// "tileValueAt: given key is not an element in the map", then on the next line
// the source position of the failing call. Raises what gridIndices raises when
// the grid's index list cannot be held, and Interrupt when a SIGINT arrives in
// the main thread while the entries are built.
template <typename Value>
const Value& tileValueAt(TileValueMap<Value>& map, TileIndex index,
                         std::source_location where = std::source_location::current());

template <typename Value>
class TileValueMap {
  public:
    using Source = std::function<std::optional<Value>()>;
    using Entries = TileEntries<Value>;

    TileValueMap(std::shared_ptr<const TileGrid> grid, Source values)
        : grid_(std::move(grid)), entries_(std::move(values)) {}

    template <typename V>
    friend const V& tileValueAt(TileValueMap<V>& map, TileIndex index, std::source_location where);

  private:
    // Pairs the k-th index with the k-th value for k = 1, 2, ...: the index
    // list is tested before the source is asked, so the source is read exactly
    // as many times as there are pairs. For an index that occurs twice the last
    // pair wins.
    const Entries& builtEntries() {
        if (auto* built = std::get_if<Entries>(&entries_)) return *built;
        const std::vector<TileIndex>& indices = gridIndices(*grid_);
        Source& source = std::get<Source>(entries_);
        std::vector<typename Entries::Pair> pairs;
        pairs.reserve(indices.size());
        common::adviseHugePagesFor(pairs);
        for (const TileIndex& index : indices) {
            common::throwIfInterrupted();
            std::optional<Value> value = source();
            if (!value) break;
            pairs.emplace_back(index, std::move(*value));
        }
        entries_ = Entries::fromPairs(std::move(pairs));
        return std::get<Entries>(entries_);
    }

    std::shared_ptr<const TileGrid> grid_;
    std::variant<Source, Entries> entries_;
};

template <typename Value>
const Value& tileValueAt(TileValueMap<Value>& map, TileIndex index, std::source_location where) {
    const Value* found = map.builtEntries().find(index);
    if (found == nullptr) {
        throw common::Failure("tileValueAt: given key is not an element in the map\n  raised at " +
                              std::string(where.file_name()) + ":" + std::to_string(where.line()));
    }
    return *found;
}

// makeTileValueMap records a copy of the grid (sharing its index list) and the
// value source; it reads neither the index list nor any value. Never fails.
template <std::derived_from<TileGrid> Grid, ValueSource Source>
auto makeTileValueMap(const Grid& grid, Source values) {
    using Value = typename std::invoke_result_t<Source&>::value_type;
    return TileValueMap<Value>(std::make_shared<const Grid>(grid), std::move(values));
}

}  // namespace gridreport
