/*
 * Checks the cliques program's built-in data: isAdjacent holds for exactly seven ordered pairs and
 * fails for a value beyond 64 bits, and cliqueVertices lists 1 to 6.
 */
#include "cliques/clique_data.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "common/value_text.h"

namespace cliques {
namespace {

TEST(IsAdjacent, HoldsForExactlySevenOrderedPairs) {
    const std::set<std::pair<long, long>> related{{1, 2}, {1, 5}, {2, 3}, {2, 5},
                                                  {3, 4}, {4, 5}, {4, 6}};
    // Running from -1 to 8 reaches past both ends of 1..6, so out-of-range pairs and reversed
    // pairs such as (2,1) must come out false.
    for (long x = -1; x <= 8; ++x) {
        for (long y = -1; y <= 8; ++y) {
            SCOPED_TRACE(common::formatValue(std::pair{x, y}));
            EXPECT_EQ(isAdjacent(x, y), related.contains({x, y}));
        }
    }
    const mpz_class huge("100000000000000000000000000001");
    EXPECT_FALSE(isAdjacent(huge, 5));
    EXPECT_FALSE(isAdjacent(1, huge));
}

TEST(CliqueVertices, AreOneToSix) {
    EXPECT_EQ(common::formatValue(cliqueVertices()), "[1,2,3,4,5,6]");
}

}  // namespace
}  // namespace cliques
