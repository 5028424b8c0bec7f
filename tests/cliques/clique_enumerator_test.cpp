/*
 * Unit tests of the clique enumerator and its parts: enumerateCliques over arbitrary relations and
 * vertex lists, the NeighbourTable of positions, extendClique over PositionSets, and choosePivot.
 * The cases fix the list order of results, the exact sequence of predicate calls, the passing on
 * of predicate exceptions, deep recursion, and stopping by SIGINT only in the main thread.
 */
#include "cliques/clique_enumerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cliques/clique_data.h"
#include "common/value_text.h"
#include "tests/support/interrupted_operation.h"

namespace cliques {
namespace {

using Relation = std::function<bool(std::int64_t, std::int64_t)>;

// One table row: the relation, the input vertices and the formatted result expected, with name
// shown by SCOPED_TRACE when the row fails.
struct EnumerationCase {
    const char* name;
    Relation relation;
    std::vector<std::int64_t> vertices;
    std::string expected;
};

// kLess and kGreater hold one way only, so the rows using them show that the result depends on the
// relation's direction and on the list order.
const Relation kNever = [](std::int64_t, std::int64_t) { return false; };
const Relation kAlways = [](std::int64_t, std::int64_t) { return true; };
const Relation kEqual = [](std::int64_t x, std::int64_t y) { return x == y; };
const Relation kLess = [](std::int64_t x, std::int64_t y) { return x < y; };
const Relation kGreater = [](std::int64_t x, std::int64_t y) { return x > y; };

TEST(EnumerateCliques, FollowsTheRelationInItsGivenDirection) {
    // Vertices are positions, not values, so the two 3s of "equal values at two positions" are
    // related to each other and form one clique; kLess keeps all of 1,2,3 ascending but only 3
    // descending, and kGreater ascending keeps only 1.
    const std::vector<EnumerationCase> cases{
        {"empty list", kAlways, {}, "[[]]"},
        {"one vertex, never related", kNever, {4}, "[[4]]"},
        {"one vertex, always related", kAlways, {4}, "[[4]]"},
        {"never related", kNever, {7, 8, 9}, "[[7],[8],[9]]"},
        {"always related", kAlways, {7, 8, 9}, "[[7,8,9]]"},
        {"related to itself only", kEqual, {7, 8, 9}, "[[7],[8],[9]]"},
        {"equal values at two positions", kEqual, {3, 3, 4}, "[[3,3],[4]]"},
        {"smaller first, ascending", kLess, {1, 2, 3}, "[[1,2,3]]"},
        {"smaller first, descending", kLess, {3, 2, 1}, "[[3]]"},
        {"greater first, ascending", kGreater, {1, 2, 3}, "[[1]]"},
    };
    for (const EnumerationCase& enumeration : cases) {
        SCOPED_TRACE(enumeration.name);
        EXPECT_EQ(common::formatValue(enumerateCliques(enumeration.relation, enumeration.vertices)),
                  enumeration.expected);
    }
}

// isAdjacent is one-way ((1,2) holds, (2,1) does not), so the same values in another order give
// other cliques; the first order gives exactly the cliques program's own output.
TEST(EnumerateCliques, ProgramPredicateDependsOnTheListOrder) {
    const std::vector<std::pair<std::vector<long>, std::string>> cases{
        {{1, 2, 3, 4, 5, 6}, "[[1,2,5],[3,4],[4,5],[4,6],[6]]"},
        {{6, 5, 4, 3, 2, 1}, "[[6],[5]]"},
        {{2, 1, 5}, "[[2,5],[1,5]]"},
    };
    for (const auto& [values, expected] : cases) {
        std::vector<mpz_class> vertices(values.begin(), values.end());
        SCOPED_TRACE(common::formatValue(vertices));
        EXPECT_EQ(common::formatValue(enumerateCliques(isAdjacent, vertices)), expected);
    }
}

// The recorded calls show the relation is asked once for every ordered pair, self pairs included,
// row after row in list order.
TEST(EnumerateCliques, AsksThePredicateOnceForEveryOrderedPairInListOrder) {
    std::vector<std::pair<int, int>> calls;
    enumerateCliques(
        [&](int x, int y) {
            calls.emplace_back(x, y);
            return false;
        },
        std::vector<int>{10, 20});
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{10, 10}, {10, 20}, {20, 10}, {20, 20}}));
}

// An exception from the predicate reaches the caller with its type intact.
TEST(EnumerateCliques, LetsAFailureOfThePredicateThrough) {
    const auto failing = [](int, int) -> bool { throw std::runtime_error("predicate failed"); };
    EXPECT_THROW(enumerateCliques(failing, std::vector<int>{1, 2}), std::runtime_error);
}

// With every pair related, the one clique holds every vertex and the
// recursion goes n + 1 levels deep.
TEST(EnumerateCliques, HandlesRecursionAsDeepAsTwoThousandVertices) {
    constexpr int kSize = 2000;
    std::vector<int> vertices(kSize);
    for (int index = 0; index < kSize; ++index) vertices[static_cast<std::size_t>(index)] = index;
    // The one clique must be the whole input, in list order.
    const auto cliques = enumerateCliques([](int, int) { return true; }, vertices);
    ASSERT_EQ(cliques.size(), 1U);
    EXPECT_EQ(cliques.front(), vertices);
}

// k % 3 splits nine positions into three classes of three and relates positions of different
// classes, so each position has 6 neighbours and a maximal clique takes one position per class: 3
// × 3 × 3 = 27.
TEST(EnumerateCliques, SigintStopsTheTableAndTheSearchInTheMainThreadOnly) {
    const auto related = [](Position k, Position j) { return k % 3 != j % 3; };
    // Building the neighbour table.
    testsupport::expectStoppedOnlyInTheMainThread([&related] {
        // When the action runs to its end, position 0's neighbour count is checked and a wrong one
        // throws logic_error.
        if (NeighbourTable(9, related).neighbours(0).count() != 6) {
            throw std::logic_error("wrong neighbours");
        }
    });
    // The search over a table built before the SIGINT: 27 maximal cliques.
    const NeighbourTable table(9, related);
    testsupport::expectStoppedOnlyInTheMainThread([&table] {
        std::size_t found = 0;
        // The search starts from an empty clique, every position as a candidate and nothing
        // excluded; the callback only counts.
        extendClique(table, PositionSet(9), PositionSet::allOf(9), PositionSet(9),
                     [&found](const PositionSet&) { ++found; });
        if (found != 27) throw std::logic_error("wrong number of cliques");
    });
}

// With no candidates the least excluded position, 3, is the pivot; once candidates exist their
// least, 70, wins over the smaller excluded 3; both sets empty throw invalid_argument.
TEST(ChoosePivot, TakesTheLeastCandidateElseTheLeastExcluded) {
    PositionSet candidates(100);
    PositionSet excluded(100);
    excluded.insert(3);
    excluded.insert(80);
    EXPECT_EQ(choosePivot(candidates, excluded), 3U);
    candidates.insert(90);
    candidates.insert(70);
    EXPECT_EQ(choosePivot(candidates, excluded), 70U);
    EXPECT_THROW(choosePivot(PositionSet(100), PositionSet(100)), std::invalid_argument);
}

// Runs extendClique and keeps each reported clique as its positions in ascending order, the order
// forEach visits them.
std::vector<std::vector<Position>> reported(const NeighbourTable& table, const PositionSet& clique,
                                            const PositionSet& candidates,
                                            const PositionSet& excluded) {
    std::vector<std::vector<Position>> cliques;
    extendClique(table, clique, candidates, excluded, [&](const PositionSet& found) {
        std::vector<Position>& positions = cliques.emplace_back();
        found.forEach([&](Position position) { positions.push_back(position); });
    });
    return cliques;
}

// With a relation that never holds, clique {2} with nothing left to add is reported as it is; a
// nonempty excluded set suppresses the report although no candidate remains; a clique of universe
// 4 against sets of universe 3 throws invalid_argument.
TEST(ExtendClique, ReportsRWhenNothingIsLeftAndNothingWhenOnlyExcludedRemain) {
    const NeighbourTable table(3, [](Position, Position) { return false; });
    PositionSet clique(3);
    clique.insert(2);
    PositionSet excluded(3);
    EXPECT_EQ(reported(table, clique, PositionSet(3), excluded),
              (std::vector<std::vector<Position>>{{2}}));
    excluded.insert(0);
    EXPECT_TRUE(reported(table, clique, PositionSet(3), excluded).empty());
    EXPECT_THROW(reported(table, PositionSet(4), PositionSet(3), excluded), std::invalid_argument);
}

// neighbours(k) holds each j other than k with related(k, j): for k <= j, position 0 gets {1,2}
// without itself and position 2 gets nothing; index 3 lies past the universe and throws
// out_of_range.
TEST(NeighbourTable, KeepsTheDirectionAndChecksItsIndex) {
    const NeighbourTable table(3, [](Position k, Position j) { return k <= j; });
    PositionSet expected(3);
    expected.insert(1);
    expected.insert(2);
    EXPECT_EQ(table.neighbours(0), expected);
    EXPECT_TRUE(table.neighbours(2).empty());
    EXPECT_THROW(table.neighbours(3), std::out_of_range);
}

}  // namespace
}  // namespace cliques
