// The maximal-clique enumerator: the Bron–Kerbosch recursion with pivoting,
// run over the positions of an ordered vertex list under an adjacency
// predicate. The predicate is taken in the one direction it is given (first
// argument the vertex whose neighbours are sought), never made symmetric; for
// a symmetric predicate the result is exactly the maximal cliques, each once.
// The order of the result is fixed: cliques in the order the depth-first
// recursion reaches them, each loop taking its candidates in ascending
// position order, and inside a clique the vertices in list order.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "cliques/neighbour_table.h"
#include "cliques/position_set.h"

namespace cliques {

// choosePivot returns the least position of candidates, or, when that set is
// empty, the least position of excluded. Raises std::invalid_argument when
// both are empty.
Position choosePivot(const PositionSet& candidates, const PositionSet& excluded);

// CliqueReport: receives each clique the recursion reports, as a set that is
// valid only during the call.
using CliqueReport = std::function<void(const PositionSet&)>;

// extendClique runs the recursion for the clique so far (R), the candidates
// (P) and the excluded positions (X), and hands report every clique it
// reports, in order: R itself when P and X are empty; otherwise, with u =
// choosePivot(P, X) and D = P ∖ N(u), for each v of D ascending, the cliques
// of extendClique(R + v, N(v) ∩ P', N(v) ∩ X'), where P' and X' are P without
// and X with the earlier positions of D. The recursion runs on an explicit
// stack, so its depth is bounded by memory, not by the call stack. Raises
// std::invalid_argument when a set's universe differs from table.size(), and
// Interrupt when a SIGINT arrives in the main thread during the search.
void extendClique(const NeighbourTable& table, const PositionSet& clique,
                  const PositionSet& candidates, const PositionSet& excluded,
                  const CliqueReport& report);

// enumerateCliques returns the cliques of the vertices under isAdjacent, each
// as the list of its vertex values in list order. Position k stands for
// vertices[k]; isAdjacent(vertices[k], vertices[j]) decides whether j is a
// neighbour of k, and is asked once for every ordered pair of positions (k = j
// included, its answer then discarded). Two equal values at different
// positions are two vertices; values are only handed to isAdjacent and copied
// into the result. An empty list gives one empty clique. A failure raised by
// isAdjacent is not caught; Interrupt is raised as by extendClique.
template <typename Value, typename Predicate>
std::vector<std::vector<Value>> enumerateCliques(Predicate isAdjacent,
                                                 const std::vector<Value>& vertices) {
    const std::size_t size = vertices.size();
    const NeighbourTable table(
        size, [&](Position k, Position j) -> bool { return isAdjacent(vertices[k], vertices[j]); });
    std::vector<std::vector<Value>> cliques;
    extendClique(table, PositionSet(size), PositionSet::allOf(size), PositionSet(size),
                 [&](const PositionSet& clique) {
                     std::vector<Value>& values = cliques.emplace_back();
                     values.reserve(clique.count());
                     clique.forEach([&](Position k) { values.push_back(vertices[k]); });
                 });
    return cliques;
}

}  // namespace cliques
