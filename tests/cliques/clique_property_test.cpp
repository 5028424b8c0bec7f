// The enumerator against brute force: for random symmetric relations the
// reported sets must be exactly the maximal cliques, each once.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "cliques/clique_enumerator.h"

namespace cliques {
namespace {

using Mask = std::uint32_t;

// Adjacency as one bit mask per vertex: bit y of neighbours[x] says x relates to y; randomRelation
// sets both bits of each pair, keeping it symmetric.
struct SymmetricRelation {
    explicit SymmetricRelation(int size) : neighbours(static_cast<std::size_t>(size), 0) {}

    bool related(int x, int y) const { return (neighbours[static_cast<std::size_t>(x)] >> y) & 1U; }

    // members & ~own bit & ~neighbours[x] is the set of other members x is not related to; the set
    // is a clique when this is empty for every member.
    bool isClique(Mask members) const {
        for (int x = 0; x < static_cast<int>(neighbours.size()); ++x) {
            if ((members >> x & 1U) && (members & ~(Mask{1} << x) & ~neighbours[x]) != 0) {
                return false;
            }
        }
        return true;
    }

    // Maximal means no outside vertex can join while it stays a clique; the empty set is maximal
    // only when there are no vertices at all.
    bool isMaximalClique(Mask members) const {
        if (!isClique(members)) return false;
        for (int x = 0; x < static_cast<int>(neighbours.size()); ++x) {
            if (!(members >> x & 1U) && isClique(members | Mask{1} << x)) return false;
        }
        return true;
    }

    std::vector<Mask> neighbours;
};

SymmetricRelation randomRelation(std::mt19937& random, int size) {
    SymmetricRelation relation(size);
    // The edge probability is drawn once per relation, so the rounds range from sparse to dense
    // graphs.
    std::bernoulli_distribution edge(std::uniform_real_distribution<double>(0.0, 1.0)(random));
    for (int x = 0; x < size; ++x) {
        for (int y = x + 1; y < size; ++y) {
            if (edge(random)) {
                relation.neighbours[static_cast<std::size_t>(x)] |= Mask{1} << y;
                relation.neighbours[static_cast<std::size_t>(y)] |= Mask{1} << x;
            }
        }
    }
    return relation;
}

TEST(EnumerateCliques, ReportsEveryMaximalCliqueOfASymmetricRelationOnce) {
    std::mt19937 random(4101);
    for (int round = 0; round < 400; ++round) {
        // Sizes 0 to 12 keep the brute-force pass over all 2^size subsets small and leave each
        // vertex's bit well inside Mask.
        const int size = static_cast<int>(random() % 13);
        const SymmetricRelation relation = randomRelation(random, size);
        SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(size) + " vertices");
        std::vector<int> vertices(static_cast<std::size_t>(size));
        for (int index = 0; index < size; ++index)
            vertices[static_cast<std::size_t>(index)] = index;

        // Vertices are 0..size-1, so each vertex's value is also its bit in Mask.
        const auto cliques =
            enumerateCliques([&](int x, int y) { return relation.related(x, y); }, vertices);

        std::set<Mask> reported;
        for (const std::vector<int>& clique : cliques) {
            Mask members = 0;
            for (std::size_t index = 0; index < clique.size(); ++index) {
                // Each reported clique must list its vertices in increasing order, the order of
                // the input list.
                if (index > 0) {
                    EXPECT_LT(clique[index - 1], clique[index]) << "not in list order";
                }
                members |= Mask{1} << clique[index];
            }
            EXPECT_TRUE(relation.isClique(members)) << "not a clique: " << members;
            EXPECT_TRUE(relation.isMaximalClique(members)) << "not maximal: " << members;
            EXPECT_TRUE(reported.insert(members).second) << "reported twice: " << members;
        }
        // The reverse check: every subset brute force finds maximal must have been reported, so
        // with the checks above the reported sets are exactly the maximal cliques.
        for (Mask members = 0; members < Mask{1} << size; ++members) {
            if (relation.isMaximalClique(members)) {
                EXPECT_TRUE(reported.contains(members)) << "missing: " << members;
            }
        }
    }
}

}  // namespace
}  // namespace cliques
