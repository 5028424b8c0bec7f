/*
 * Tests the tile grids: how TileIndex orders and prints, the hexagonal and rectangular index
 * lists, and the queries gridIndices, gridContains and gridNeighbours. Lists are checked as
 * printed text and against containment over a box around the grid. Neighbours are checked in a
 * fixed candidate order, with candidates off the grid dropped. Sizes and coordinates at the ends
 * of int64 show that counts and candidates do not overflow and that grids without tiles list
 * nothing at once. gridIndices must build one list per grid, share it across copies, throw
 * common::Failure when the list is too large to hold, and stop on SIGINT only in the main thread.
 */
#include "gridreport/tile_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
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

// The ends of the signed 64-bit range, used as sizes and as coordinates to show that counts and
// neighbour candidates do not overflow.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Renders the index list as text, so a whole list can be compared as one string.
std::string indicesText(const TileGrid& grid) { return common::formatValue(gridIndices(grid)); }

TEST(TileIndexTest, OrdersByXThenYAndPrintsAsPair) {
    // Pairs compare by x first, then by y: (0,3) is below (1,1) though its y is larger, and (-1,3)
    // is below (0,-3).
    EXPECT_LT((TileIndex{0, 3}), (TileIndex{1, 1}));
    EXPECT_LT((TileIndex{1, 1}), (TileIndex{1, 2}));
    EXPECT_LT((TileIndex{-1, 3}), (TileIndex{0, -3}));
    EXPECT_EQ((TileIndex{2, -5}), (TileIndex{2, -5}));
    // Printing keeps the sign and every digit of each coordinate, kMin included.
    EXPECT_EQ(common::formatValue(TileIndex{1, -3}), "(1,-3)");
    EXPECT_EQ(common::formatValue(std::vector<TileIndex>{{kMin, kMax}, {0, 0}}),
              "[(-9223372036854775808,9223372036854775807),(0,0)]");
}

TEST(HexagonalGridTest, IndexListsOfSmallAndEmptySizes) {
    struct Row {
        std::int64_t size;
        const char* indices;
    };
    // Sizes below 1, kMin included, give no tiles; size 2 keeps the seven pairs whose x, y and x+y
    // all lie between -1 and 1.
    const Row rows[] = {
        {1, "[(0,0)]"}, {2, "[(-1,0),(-1,1),(0,-1),(0,0),(0,1),(1,-1),(1,0)]"},
        {0, "[]"},      {-3, "[]"},
        {kMin, "[]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.size);
        const HexagonalGrid grid = makeHexagonalGrid(row.size);
        // size() returns the size as it was given, even when it is negative.
        EXPECT_EQ(grid.size(), row.size);
        EXPECT_EQ(indicesText(grid), row.indices);
    }
}

TEST(HexagonalGridTest, IndexListOfSizeFour) {
    const HexagonalGrid grid = makeHexagonalGrid(4);
    const std::vector<TileIndex>& indices = gridIndices(grid);
    // The list ascends by x, then y, and holds the pairs whose x, y and x+y each lie between -3
    // and 3.
    EXPECT_EQ(common::formatValue(indices),
              "[(-3,0),(-3,1),(-3,2),(-3,3),(-2,-1),(-2,0),(-2,1),(-2,2),(-2,3),(-1,-2),(-1,-1),"
              "(-1,0),(-1,1),(-1,2),(-1,3),(0,-3),(0,-2),(0,-1),(0,0),(0,1),(0,2),(0,3),(1,-3),"
              "(1,-2),(1,-1),(1,0),(1,1),(1,2),(2,-3),(2,-2),(2,-1),(2,0),(2,1),(3,-3),(3,-2),"
              "(3,-1),(3,0)]");
    ASSERT_EQ(indices.size(), 37u);
    // (1,1) is entry 26, the 27th tile, which is the value the tile value map gives it when values
    // count from 1.
    EXPECT_EQ(indices[26], (TileIndex{1, 1}));
}

// Every tile in a box around the grid is contained exactly when it is listed,
// the list ascends without repeats, and its length is the grid's tile count.
void expectListMatchesContains(const TileGrid& grid, std::int64_t reach, std::size_t count) {
    const std::vector<TileIndex>& indices = gridIndices(grid);
    EXPECT_EQ(indices.size(), count);
    EXPECT_TRUE(std::is_sorted(indices.begin(), indices.end()));
    EXPECT_EQ(std::adjacent_find(indices.begin(), indices.end()), indices.end());
    // The box reaches two past the grid on every side, so tiles just outside each edge are checked
    // as well as those inside.
    for (std::int64_t x = -reach; x <= reach; ++x) {
        for (std::int64_t y = -reach; y <= reach; ++y) {
            const TileIndex index{x, y};
            // The list was checked to be sorted, so binary_search can stand for membership.
            const bool listed = std::binary_search(indices.begin(), indices.end(), index);
            EXPECT_EQ(gridContains(grid, index), listed) << "(" << x << "," << y << ")";
        }
    }
}

TEST(HexagonalGridTest, ContainsExactlyTheListedTiles) {
    for (std::int64_t size = -2; size <= 12; ++size) {
        SCOPED_TRACE(size);
        // A hexagon of size n has 3n(n-1)+1 tiles: size 4 gives 3·4·3+1 = 37, and size 1 gives 1.
        const std::size_t count = size < 1 ? 0 : 3 * size * (size - 1) + 1;
        expectListMatchesContains(makeHexagonalGrid(size), size + 2, count);
    }
}

TEST(RectangularGridTest, ContainsExactlyTheListedTiles) {
    for (std::int64_t rows = -1; rows <= 5; ++rows) {
        for (std::int64_t columns = -1; columns <= 5; ++columns) {
            SCOPED_TRACE(std::to_string(rows) + " rows, " + std::to_string(columns) + " columns");
            // Rows times columns, or nothing when either side is below 1; a box reaching 7 covers
            // every grid up to 5 by 5 with room to spare.
            const std::size_t count = rows < 1 || columns < 1 ? 0 : rows * columns;
            expectListMatchesContains(makeRectangularGrid(rows, columns), 7, count);
        }
    }
}

TEST(RectangularGridTest, IndexListsTakeRowsFirstAndListColumnByColumn) {
    struct Row {
        std::int64_t rows;
        std::int64_t columns;
        const char* indices;
    };
    // Rows bound y and columns bound x: 3 rows and 5 columns give x from 0 to 4 and y from 0 to 2,
    // listed x by x.
    const Row rows[] = {
        {0, 5, "[]"},
        {3, 0, "[]"},
        {-1, -1, "[]"},
        {kMin, 2, "[]"},
        {1, 1, "[(0,0)]"},
        {3, 5,
         "[(0,0),(0,1),(0,2),(1,0),(1,1),(1,2),(2,0),(2,1),(2,2),(3,0),(3,1),(3,2),(4,0),(4,1),"
         "(4,2)]"},
        {5, 3,
         "[(0,0),(0,1),(0,2),(0,3),(0,4),(1,0),(1,1),(1,2),(1,3),(1,4),(2,0),(2,1),(2,2),(2,3),"
         "(2,4)]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.rows) + " rows, " + std::to_string(row.columns) +
                     " columns");
        const RectangularGrid grid = makeRectangularGrid(row.rows, row.columns);
        EXPECT_EQ(grid.rows(), row.rows);
        EXPECT_EQ(grid.columns(), row.columns);
        EXPECT_EQ(indicesText(grid), row.indices);
    }
}

struct ContainsRow {
    TileIndex index;
    bool contained;
};

void expectContains(const TileGrid& grid, std::initializer_list<ContainsRow> rows) {
    for (const ContainsRow& row : rows) {
        SCOPED_TRACE(common::formatValue(row.index));
        EXPECT_EQ(gridContains(grid, row.index), row.contained);
    }
}

TEST(GridContainsTest, SmallGrids) {
    // The corners of the size-4 hexagon are in; (3,1) and (-3,-1) fall out because x+y reaches 4
    // and -4.
    expectContains(makeHexagonalGrid(4), {{{3, 0}, true},
                                          {{-3, 0}, true},
                                          {{0, 3}, true},
                                          {{-3, 3}, true},
                                          {{1, 1}, true},
                                          {{3, 1}, false},
                                          {{-3, -1}, false},
                                          {{0, 4}, false}});
    expectContains(makeHexagonalGrid(0), {{{0, 0}, false}});
    expectContains(makeHexagonalGrid(-3), {{{0, 0}, false}});
    // With 3 rows and 5 columns, (4,2) is the far corner, while (0,4) and (0,3) have a y past the
    // 3 rows.
    expectContains(makeRectangularGrid(3, 5), {{{4, 2}, true},
                                               {{4, 0}, true},
                                               {{0, 4}, false},
                                               {{5, 0}, false},
                                               {{0, 3}, false},
                                               {{-1, 0}, false}});
    expectContains(makeRectangularGrid(5, 3), {{{0, 4}, true}, {{4, 0}, false}});
}

TEST(GridContainsTest, EndsOfTheSignedRange) {
    // Each coordinate and x+y must lie between kMin+2 and kMax-1: (kMax-1,1) is out because x+y
    // reaches kMax, and (kMin+1,0) is out because x does.
    expectContains(makeHexagonalGrid(kMax), {{{kMax - 1, 0}, true},
                                             {{kMin + 2, kMax - 1}, true},
                                             {{kMax - 1, 1}, false},
                                             {{kMax, 0}, false},
                                             {{kMin, 0}, false},
                                             {{kMin + 1, 0}, false},
                                             {{kMax, kMin}, false},
                                             {{kMin, kMax}, false}});
    expectContains(makeHexagonalGrid(kMin), {{{0, 0}, false}, {{kMin, kMin}, false}});
    // Here rows times columns exceeds 64 bits, yet containment is still decided tile by tile, and
    // (kMax-1,kMax-1) is in.
    expectContains(makeRectangularGrid(kMax, kMax),
                   {{{kMax - 1, kMax - 1}, true}, {{kMax, 0}, false}, {{0, kMin}, false}});
    expectContains(makeRectangularGrid(kMin, kMax), {{{0, 0}, false}});
}

struct NeighboursRow {
    TileIndex index;
    std::vector<TileIndex> neighbours;
};

void expectNeighbours(const TileGrid& grid, const std::vector<NeighboursRow>& rows) {
    for (const NeighboursRow& row : rows) {
        SCOPED_TRACE(common::formatValue(row.index));
        EXPECT_EQ(common::formatValue(gridNeighbours(grid, row.index)),
                  common::formatValue(row.neighbours));
    }
}

TEST(GridNeighboursTest, HexagonalGridKeepsCandidateOrder) {
    // Candidates follow the offsets (-1,0), (-1,1), (0,1), (1,0), (1,-1), (0,-1); those off the
    // grid are dropped and the rest keep that order.
    expectNeighbours(makeHexagonalGrid(4),
                     {
                         {{1, 1}, {{0, 1}, {0, 2}, {1, 2}, {2, 1}, {2, 0}, {1, 0}}},
                         {{0, 0}, {{-1, 0}, {-1, 1}, {0, 1}, {1, 0}, {1, -1}, {0, -1}}},
                         {{3, 0}, {{2, 0}, {2, 1}, {3, -1}}},
                         {{-3, 0}, {{-3, 1}, {-2, 0}, {-2, -1}}},
                         {{4, 0}, {{3, 0}}},
                         {{10, 10}, {}},
                     });
    expectNeighbours(makeHexagonalGrid(1), {{{0, 0}, {}}});
    expectNeighbours(makeHexagonalGrid(0), {{{0, 0}, {}}, {{1, 0}, {}}});
}

TEST(GridNeighboursTest, RectangularGridKeepsCandidateOrder) {
    // Rectangular offsets run (0,1), (0,-1), (1,0), (-1,0); the corner (0,0) keeps only the first
    // and the third.
    expectNeighbours(makeRectangularGrid(3, 5), {
                                                    {{1, 1}, {{1, 2}, {1, 0}, {2, 1}, {0, 1}}},
                                                    {{0, 0}, {{0, 1}, {1, 0}}},
                                                    {{4, 2}, {{4, 1}, {3, 2}}},
                                                    {{-1, 0}, {{0, 0}}},
                                                    {{10, 10}, {}},
                                                });
    expectNeighbours(makeRectangularGrid(1, 1), {{{0, 0}, {}}});
    expectNeighbours(makeRectangularGrid(0, 5), {{{0, 0}, {}}});
}

// Candidates past the ends of the signed range are not tiles, and forming
// them must not overflow.
TEST(GridNeighboursTest, EndsOfTheSignedRange) {
    expectNeighbours(makeHexagonalGrid(kMax),
                     {
                         {{kMax - 1, 0}, {{kMax - 2, 0}, {kMax - 2, 1}, {kMax - 1, -1}}},
                         {{kMin + 2, kMax - 1},
                          {{kMin + 3, kMax - 1}, {kMin + 3, kMax - 2}, {kMin + 2, kMax - 2}}},
                         {{kMax, kMax}, {}},
                         {{kMin, kMin}, {}},
                         {{kMax, 0}, {{kMax - 1, 0}}},
                     });
    expectNeighbours(makeHexagonalGrid(kMin), {{{kMin, kMax}, {}}});
    expectNeighbours(makeRectangularGrid(kMax, kMax),
                     {
                         {{kMax - 1, kMax - 1}, {{kMax - 1, kMax - 2}, {kMax - 2, kMax - 1}}},
                         {{kMax, 0}, {{kMax - 1, 0}}},
                         {{kMin, kMin}, {}},
                     });
}

// gridIndices returns a reference to one stored list; asking again, or asking through a copy of
// the grid, must give the same address.
TEST(GridIndicesTest, ListIsBuiltOnceAndSharedByCopies) {
    const HexagonalGrid grid = makeHexagonalGrid(3);
    const std::vector<TileIndex>& first = gridIndices(grid);
    EXPECT_EQ(&gridIndices(grid), &first);
    const HexagonalGrid copy = grid;
    EXPECT_EQ(&gridIndices(copy), &first);
    const RectangularGrid rect = makeRectangularGrid(2, 2);
    EXPECT_EQ(&gridIndices(rect), &gridIndices(rect));
}

// Every degenerate shape gives the empty list at once, however long its one
// non-empty side: a loop over that side would run for ages.
TEST(GridIndicesTest, GridsWithoutTilesListNothingAtOnce) {
    struct Row {
        const char* name;
        std::int64_t rows;
        std::int64_t columns;
    };
    const Row rectangles[] = {
        {"no rows, the most columns", 0, kMax},
        {"negative rows, 10^11 columns", -1, 100'000'000'000},
        {"fewest rows, most columns", kMin, kMax},
        {"the most rows, no columns", kMax, 0},
        {"the most rows, negative columns", kMax, -1},
        {"the most rows, fewest columns", kMax, kMin},
        {"no rows, no columns", 0, 0},
        {"negative both", kMin, kMin},
    };
    for (const Row& row : rectangles) {
        SCOPED_TRACE(row.name);
        const RectangularGrid grid = makeRectangularGrid(row.rows, row.columns);
        EXPECT_TRUE(gridIndices(grid).empty());
        // (0,0) would be the first tile of any non-empty rectangle, so false here confirms the
        // grid is empty through the query as well as through the list.
        EXPECT_FALSE(gridContains(grid, {0, 0}));
    }
    for (std::int64_t size : {std::int64_t{0}, std::int64_t{-1}, kMin}) {
        SCOPED_TRACE("hexagonal grid of size " + std::to_string(size));
        const HexagonalGrid grid = makeHexagonalGrid(size);
        EXPECT_TRUE(gridIndices(grid).empty());
        EXPECT_FALSE(gridContains(grid, {0, 0}));
    }
}

// A run that is not stopped must still give all 37 or 15 entries; a wrong count throws logic_error
// so the helper sees it.
TEST(GridIndicesTest, SigintStopsTheListInTheMainThreadOnly) {
    // A new grid for every run: a grid builds its list only once.
    testsupport::expectStoppedOnlyInTheMainThread([] {
        const HexagonalGrid grid = makeHexagonalGrid(4);
        if (gridIndices(grid).size() != 37) throw std::logic_error("wrong hexagonal list");
    });
    testsupport::expectStoppedOnlyInTheMainThread([] {
        const RectangularGrid grid = makeRectangularGrid(3, 5);
        if (gridIndices(grid).size() != 15) throw std::logic_error("wrong rectangular list");
    });
}

// A list that cannot be held fails cleanly when it is asked for, while the
// constant-time queries keep working on the same grid.
TEST(GridIndicesTest, ListTooLargeForMemoryFailsButQueriesWork) {
    // About three trillion tiles: 3·10^6·999999+1 = 2999997000001, far more entries than memory
    // holds.
    const HexagonalGrid millionHex = makeHexagonalGrid(1'000'000);
    const HexagonalGrid largestHex = makeHexagonalGrid(kMax);
    // This rectangle has kMax·kMax tiles, about 8.5·10^37, and the kMax hexagon has more still;
    // both counts need more than 64 bits, as the messages print.
    const RectangularGrid largestRect = makeRectangularGrid(kMax, kMax);
    struct Row {
        const TileGrid* grid;
        std::string message;
        std::size_t neighboursOfOneOne;
    };
    const Row rows[] = {
        {&millionHex,
         "Index list of the hexagonal grid of size 1000000 cannot be held in memory: "
         "2999997000001 tiles",
         6},
        {&largestHex,
         "Index list of the hexagonal grid of size 9223372036854775807 cannot be held in memory: "
         "255211775190703847514520607242133176327 tiles",
         6},
        {&largestRect,
         "Index list of the rectangular grid of 9223372036854775807 rows and 9223372036854775807 "
         "columns cannot be held in memory: 85070591730234615847396907784232501249 tiles",
         4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        // Asked twice: a failed build leaves nothing half made behind.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                gridIndices(*row.grid);
                ADD_FAILURE() << "gridIndices did not fail";
            } catch (const common::Failure& failure) {
                EXPECT_EQ(failure.message(), row.message);
            }
        }
        // (1,1) lies in all three grids, with six hex neighbours and four rectangular ones, found
        // without the list.
        EXPECT_TRUE(gridContains(*row.grid, {1, 1}));
        EXPECT_EQ(gridNeighbours(*row.grid, {1, 1}).size(), row.neighboursOfOneOne);
    }
}

}  // namespace
}  // namespace gridreport
