/*
 * Tests TileValueMap, which pairs the tiles of a grid's index list, in list order, with successive
 * values from a source that returns std::optional and may run out with nullopt. Making the map
 * reads no value. The first lookup draws values for every tile at once, and later lookups return
 * the stored value at the same address. Looking up a tile with no pair, whether it lies outside
 * the grid or past the end of a short source, throws common::Failure naming tileValueAt and where
 * it was called. A grid too large to list fails at its first lookup before any value is read.
 */
#include "gridreport/tile_value_map.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/failure.h"
#include "common/value_text.h"
#include "gridreport/hexagonal_grid.h"
#include "gridreport/rectangular_grid.h"
#include "tests/support/interrupted_operation.h"

namespace gridreport {
namespace {

// The integers 1, 2, 3, ... without end; every read is counted in reads.
auto countingFromOne(std::shared_ptr<int> reads) {
    // reads is a shared_ptr, so the count stays visible to the test however the lambda is copied
    // or moved into the map.
    return [reads, next = mpz_class(1)]() mutable -> std::optional<mpz_class> {
        ++*reads;
        return next++;
    };
}

// The integers 1 to last, then nothing.
auto upTo(int last) {
    // next starts at 1, so the values 1 to last come out and every later call gives nullopt;
    // upTo(0) is empty from the start.
    return [next = 1, last]() mutable -> std::optional<mpz_class> {
        if (next > last) return std::nullopt;
        return mpz_class(next++);
    };
}

TEST(TileValueMapTest, HexagonalGridPairsEachTileWithItsPosition) {
    auto reads = std::make_shared<int>(0);
    auto map = makeTileValueMap(makeHexagonalGrid(4), countingFromOne(reads));
    EXPECT_EQ(*reads, 0) << "making the map reads no value";
    struct Row {
        TileIndex index;
        int value;
    };
    // Hex tiles take values in list order from 1: (-3,0) is first, (0,0) is 19th, (1,1) is 27th,
    // and (3,0) is the last of 37.
    for (const Row row : {Row{{1, 1}, 27}, Row{{-3, 0}, 1}, Row{{0, 0}, 19}, Row{{3, 0}, 37}}) {
        SCOPED_TRACE(common::formatValue(row.index));
        EXPECT_EQ(tileValueAt(map, row.index), row.value);
    }
    // Four lookups still read only 37 values, one per tile.
    EXPECT_EQ(*reads, 37);
}

TEST(TileValueMapTest, RectangularGridGivesThreeXPlusYPlusOne) {
    auto reads = std::make_shared<int>(0);
    const RectangularGrid grid = makeRectangularGrid(3, 5);
    auto map = makeTileValueMap(grid, countingFromOne(reads));
    for (const TileIndex& index : gridIndices(grid)) {
        SCOPED_TRACE(common::formatValue(index));
        // There are three y values per x, listed x by x, so tile (x,y) is at place 3x+y+1: (1,1)
        // gives 5 and (4,2) gives 15.
        EXPECT_EQ(tileValueAt(map, index), 3 * index.x + index.y + 1);
    }
    EXPECT_EQ(tileValueAt(map, {1, 1}), 5);
    EXPECT_EQ(tileValueAt(map, {4, 2}), 15);
    EXPECT_EQ(*reads, 15);
}

TEST(TileValueMapTest, SigintStopsTheBuildInTheMainThreadOnly) {
    // The grid's list is built beforehand, so that the map's own pairing is
    // what meets the SIGINT; each run makes a new, pending map.
    const HexagonalGrid grid = makeHexagonalGrid(4);
    gridIndices(grid);
    testsupport::expectStoppedOnlyInTheMainThread([&grid] {
        // upTo(37) ends exactly at the grid's tile count, so a full run pairs every tile.
        auto map = makeTileValueMap(grid, upTo(37));
        if (tileValueAt(map, {1, 1}) != 27) throw std::logic_error("wrong value");
    });
}

TEST(TileValueMapTest, SecondLookupReadsNothingMore) {
    auto reads = std::make_shared<int>(0);
    auto map = makeTileValueMap(makeHexagonalGrid(4), countingFromOne(reads));
    // (2,-1) is tile 31, yet this lookup draws all 37 values; the second lookup returns the same
    // stored value by address without reading more.
    const mpz_class& first = tileValueAt(map, {2, -1});
    EXPECT_EQ(first, 31);
    EXPECT_EQ(*reads, 37);
    EXPECT_EQ(&tileValueAt(map, {2, -1}), &first);
    EXPECT_EQ(tileValueAt(map, {2, -1}), 31);
    EXPECT_EQ(*reads, 37);
}

TEST(TileValueMapTest, MissingKeyNamesTheFailingCall) {
    auto map = makeTileValueMap(makeHexagonalGrid(4), upTo(100));
    // (4,0) and (0,4) each have a coordinate of 4, outside the size-4 hexagon.
    for (const TileIndex outside : {TileIndex{4, 0}, TileIndex{0, 4}}) {
        SCOPED_TRACE(common::formatValue(outside));
        int line = 0;
        try {
            // The message names the line of the call, so line must be set just before the call and
            // the call must stay on the next line.
            line = __LINE__ + 1;
            tileValueAt(map, outside);
            ADD_FAILURE() << "tileValueAt did not fail";
        } catch (const common::Failure& failure) {
            EXPECT_EQ(failure.message(),
                      "tileValueAt: given key is not an element in the map\n  raised at " +
                          std::string(__FILE__) + ":" + std::to_string(line));
        }
    }
}

// The first line of the failure of a lookup, or "found" when it succeeds.
template <typename Value>
std::string lookupFailure(TileValueMap<Value>& map, TileIndex index) {
    try {
        tileValueAt(map, index);
        return "found";
    } catch (const common::Failure& failure) {
        // find gives npos when there is no line break, and substr then keeps the whole message.
        return failure.message().substr(0, failure.message().find('\n'));
    }
}

constexpr const char* kNotInMap = "tileValueAt: given key is not an element in the map";

TEST(TileValueMapTest, ShortSourceLeavesLaterTilesWithoutEntries) {
    auto map = makeTileValueMap(makeHexagonalGrid(4), upTo(10));
    // Ten values cover (-3,0..3), (-2,-1..3) and then (-1,-2), which gets 10; each tile from
    // (-1,-1) on has no pair, while earlier tiles still resolve.
    EXPECT_EQ(tileValueAt(map, {-1, -2}), 10);
    EXPECT_EQ(lookupFailure(map, {-1, -1}), kNotInMap);
    EXPECT_EQ(lookupFailure(map, {3, 0}), kNotInMap);
    EXPECT_EQ(tileValueAt(map, {-3, 0}), 1);
}

TEST(TileValueMapTest, EmptyGridOrEmptySourceGivesNoEntries) {
    auto reads = std::make_shared<int>(0);
    auto emptyHex = makeTileValueMap(makeHexagonalGrid(0), countingFromOne(reads));
    auto negativeHex = makeTileValueMap(makeHexagonalGrid(-3), countingFromOne(reads));
    auto noRows = makeTileValueMap(makeRectangularGrid(0, 5), countingFromOne(reads));
    auto noColumns = makeTileValueMap(makeRectangularGrid(3, 0), countingFromOne(reads));
    auto emptySource = makeTileValueMap(makeHexagonalGrid(4), upTo(0));
    EXPECT_EQ(lookupFailure(emptyHex, {0, 0}), kNotInMap);
    EXPECT_EQ(lookupFailure(negativeHex, {0, 0}), kNotInMap);
    EXPECT_EQ(lookupFailure(noRows, {0, 0}), kNotInMap);
    EXPECT_EQ(lookupFailure(noColumns, {0, 0}), kNotInMap);
    EXPECT_EQ(lookupFailure(emptySource, {0, 0}), kNotInMap);
    // No value is read for a grid without tiles, even from a source that never ends.
    EXPECT_EQ(*reads, 0);
}

// A grid whose index list names one tile twice, to show which pair is kept.
class RepeatingGrid final : public TileGrid {
  private:
    // (0,0) is listed first and third, so it is given two values.
    static constexpr std::array<TileIndex, 3> kIndices{{{0, 0}, {1, 0}, {0, 0}}};

    unsigned __int128 tileCount() const override { return kIndices.size(); }
    void appendIndices(std::vector<TileIndex>& list) const override {
        list.insert(list.end(), kIndices.begin(), kIndices.end());
    }
    bool containsTile(TileIndex index) const override { return index.y == 0 && index.x <= 1; }
    std::span<const TileOffset> candidateOffsets() const override { return {}; }
    std::string description() const override { return "repeating grid"; }
};

TEST(TileValueMapTest, LastPairForAnIndexWinsWhateverTheValueType) {
    auto map = makeTileValueMap(
        RepeatingGrid(),
        [next = 'a']() mutable -> std::optional<std::string> { return std::string(1, next++); });
    // 'a', 'b' and 'c' go to the three listed places in turn, and (0,0) ends up with the third
    // one, "c".
    EXPECT_EQ(tileValueAt(map, {0, 0}), "c");
    EXPECT_EQ(tileValueAt(map, {1, 0}), "b");
}

TEST(TileValueMapTest, GridTooLargeFailsAtFirstLookupWithoutReading) {
    auto reads = std::make_shared<int>(0);
    auto map = makeTileValueMap(makeHexagonalGrid(1'000'000), countingFromOne(reads));
    // The failure is the message gridIndices gives for this grid, and it is raised before the
    // source is read.
    EXPECT_EQ(lookupFailure(map, {0, 0}),
              "Index list of the hexagonal grid of size 1000000 cannot be held in memory: "
              "2999997000001 tiles");
    EXPECT_EQ(*reads, 0);
}

}  // namespace
}  // namespace gridreport
