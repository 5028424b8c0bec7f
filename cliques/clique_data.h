// The built-in data of the cliques program: the vertex values 1 to 6 and an
// adjacency predicate given as seven ordered pairs.
#pragma once

#include <gmpxx.h>

#include <vector>

namespace cliques {

// isAdjacent tells whether (x, y) is one of (1,5), (1,2), (2,3), (2,5),
// (4,5), (3,4), (4,6), tried in this order and compared by value. It is not
// symmetric and false for every other pair. Never fails.
bool isAdjacent(const mpz_class& x, const mpz_class& y);

// cliqueVertices returns the values 1 to 6, ascending.
std::vector<mpz_class> cliqueVertices();

}  // namespace cliques
