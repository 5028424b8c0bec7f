/*
 * Tests PositionSet, a set of positions below a fixed universe size: allOf and the empty set at
 * sizes on and beside multiples of 64, and random inserts, removals, intersections and differences
 * checked against std::set.
 */
#include "cliques/position_set.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace cliques {
namespace {

// Lists the members through forEach, which the tests expect to visit them in ascending order.
std::vector<Position> members(const PositionSet& set) {
    std::vector<Position> positions;
    set.forEach([&](Position position) { positions.push_back(position); });
    return positions;
}

TEST(PositionSet, AllOfHoldsExactlyTheUniverseAcrossWordBoundaries) {
    // 0 checks an empty universe; 63, 64, 65, 128 and 130 sit on and beside multiples of 64, where
    // the last word is full or only partly used.
    for (std::size_t universe : {0, 1, 63, 64, 65, 128, 130}) {
        SCOPED_TRACE(universe);
        const PositionSet all = PositionSet::allOf(universe);
        std::vector<Position> expected(universe);
        for (Position position = 0; position < universe; ++position) expected[position] = position;
        EXPECT_EQ(members(all), expected);
        EXPECT_EQ(all.count(), universe);
        EXPECT_EQ(all.empty(), universe == 0);
        // nextFrom at the universe size itself finds nothing and gives kNoPosition, as least does
        // for an empty set.
        EXPECT_EQ(all.nextFrom(universe), kNoPosition);
        EXPECT_TRUE(PositionSet(universe).empty());
        EXPECT_EQ(PositionSet(universe).least(), kNoPosition);
    }
}

// Random inserts, removals and set operations agree with std::set.
TEST(PositionSet, AgreesWithAnOrderedSetOfPositions) {
    constexpr std::size_t kUniverse = 150;
    std::mt19937 random(7);
    // Positions range over the whole universe of 150, so the operations cross the ends of
    // 64-position words.
    std::uniform_int_distribution<Position> anyPosition(0, kUniverse - 1);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        PositionSet a(kUniverse);
        PositionSet b(kUniverse);
        std::set<Position> referenceA;
        std::set<Position> referenceB;
        for (int step = 0; step < 60; ++step) {
            const Position position = anyPosition(random);
            // Each step picks one of three actions by random() % 3; removals of positions that are
            // absent are included.
            switch (random() % 3) {
                case 0:
                    a.insert(position);
                    referenceA.insert(position);
                    break;
                case 1:
                    b.insert(position);
                    referenceB.insert(position);
                    break;
                default:
                    a.remove(position);
                    referenceA.erase(position);
            }
        }
        EXPECT_EQ(members(a), std::vector(referenceA.begin(), referenceA.end()));
        const Position from = anyPosition(random);
        // lower_bound gives the least member at or above from, which nextFrom must match.
        const auto next = referenceA.lower_bound(from);
        EXPECT_EQ(a.nextFrom(from), next == referenceA.end() ? kNoPosition : *next);
        EXPECT_EQ(a.least(), referenceA.empty() ? kNoPosition : *referenceA.begin());
        EXPECT_EQ(a.contains(from), referenceA.contains(from));

        // result is reused for both operations, so assignDifference must replace whatever
        // assignIntersection left in it.
        PositionSet result(kUniverse);
        std::vector<Position> expected;
        result.assignIntersection(a, b);
        for (Position position : referenceA) {
            if (referenceB.contains(position)) expected.push_back(position);
        }
        EXPECT_EQ(members(result), expected);
        result.assignDifference(a, b);
        expected.clear();
        for (Position position : referenceA) {
            if (!referenceB.contains(position)) expected.push_back(position);
        }
        EXPECT_EQ(members(result), expected);
        EXPECT_EQ(result.empty(), expected.empty());
    }
}

}  // namespace
}  // namespace cliques
