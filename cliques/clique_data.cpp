/*
 * Holds the cliques program's fixed input: six vertex values built from a range, and a directed
 * adjacency table that isAdjacent searches linearly.
 */
#include "cliques/clique_data.h"

#include <array>

namespace cliques {
namespace {

struct AdjacentPair {
    long x;
    long y;
};

constexpr std::array<AdjacentPair, 7> kAdjacentPairs{{
    {1, 5},
    {1, 2},
    {2, 3},
    {2, 5},
    {4, 5},
    {3, 4},
    {4, 6},
}};

constexpr long kFirstVertex = 1;
constexpr long kLastVertex = 6;

}  // namespace

bool isAdjacent(const mpz_class& x, const mpz_class& y) {
    for (const AdjacentPair& pair : kAdjacentPairs) {
        // Only the exact ordered pair matches, so isAdjacent(5, 1) is false even though (1, 5) is
        // listed.
        if (x == pair.x && y == pair.y) return true;
    }
    return false;
}

std::vector<mpz_class> cliqueVertices() {
    std::vector<mpz_class> vertices;
    for (long value = kFirstVertex; value <= kLastVertex; ++value) vertices.emplace_back(value);
    return vertices;
}

}  // namespace cliques
