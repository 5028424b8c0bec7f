/*
 * Builds the test graphs as plain edge lists: fixed symmetric families, random graphs, and helpers
 * that shift, join and renumber lists. Every family starts from an empty EdgeList and adds arcs
 * through addUndirected, so each undirected edge appears as two opposite arcs. disjointUnion and
 * renumbered take finished lists and return new ones. graphOf is the last step, shifting vertices
 * to start at lower before handing the arcs to buildGraph.
 */
#include "tests/isocheck/graph_families.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <utility>

namespace isocheck::testing {

// The copy is shifted and the Bounds end at lower + vertexCount - 1. For vertexCount 3 and lower
// 5, the Bounds are {5, 7} and arc (0, 2) becomes (5, 7). A count of 0 gives the empty range
// {lower, lower - 1}.
common::Graph graphOf(const EdgeList& list, common::Vertex lower) {
    std::vector<common::Edge> edges = list.edges;
    for (common::Edge& edge : edges) {
        edge.source += lower;
        edge.target += lower;
    }
    return common::buildGraph({lower, lower + (list.vertexCount - 1)}, edges);
}

void addUndirected(EdgeList& list, common::Vertex a, common::Vertex b) {
    list.edges.push_back({a, b});
    list.edges.push_back({b, a});
}

EdgeList cycleGraph(common::Vertex length) {
    EdgeList list{length, {}};
    // The modulo closes the cycle with the arc pair (length - 1, 0). Length 2 adds edge 0-1 twice,
    // and length 1 adds a loop on 0 twice. Length 0 never enters the loop, so it never takes a
    // modulo by zero.
    for (common::Vertex v = 0; v < length; ++v) addUndirected(list, v, (v + 1) % length);
    return list;
}

EdgeList gridGraph(common::Vertex rows, common::Vertex columns) {
    EdgeList list{rows * columns, {}};
    for (common::Vertex r = 0; r < rows; ++r) {
        for (common::Vertex c = 0; c < columns; ++c) {
            // Cells are numbered row by row. In a 2x3 grid, vertex 4 is row 1, column 1. Each cell
            // joins only its right and lower neighbours, so every edge is added once.
            const common::Vertex v = r * columns + c;
            if (c + 1 < columns) addUndirected(list, v, v + 1);
            if (r + 1 < rows) addUndirected(list, v, v + columns);
        }
    }
    return list;
}

EdgeList completeGraph(common::Vertex vertexCount) {
    EdgeList list{vertexCount, {}};
    for (common::Vertex a = 0; a < vertexCount; ++a) {
        // Starting b at a + 1 adds each unordered pair exactly once, with no loops.
        for (common::Vertex b = a + 1; b < vertexCount; ++b) addUndirected(list, a, b);
    }
    return list;
}

EdgeList petersenGraph() {
    EdgeList list{10, {}};
    for (common::Vertex i = 0; i < 5; ++i) {
        addUndirected(list, i, (i + 1) % 5);          // outer pentagon
        addUndirected(list, i, i + 5);                // spokes
        // Inner vertex 5 + i joins 5 + (i + 2) % 5, giving 5-7, 6-8, 7-9, 8-5 and 9-6. Each inner
        // vertex gets two inner neighbours.
        addUndirected(list, 5 + i, 5 + (i + 2) % 5);  // inner pentagram
    }
    return list;
}

EdgeList pentagonalPrism() {
    EdgeList list{10, {}};
    for (common::Vertex i = 0; i < 5; ++i) {
        addUndirected(list, i, (i + 1) % 5);
        addUndirected(list, i, i + 5);
        // The prism differs from Petersen only here: the inner ring steps by 1 instead of 2, so
        // the degrees stay the same.
        addUndirected(list, 5 + i, 5 + (i + 1) % 5);
    }
    return list;
}

EdgeList paleyGraph(common::Vertex prime) {
    std::vector<bool> square(static_cast<std::size_t>(prime), false);
    // This marks every nonzero residue x*x mod prime. For prime 5, only 1 and 4 are marked.
    for (common::Vertex x = 1; x < prime; ++x)
        square[static_cast<std::size_t>(x * x % prime)] = true;
    EdgeList list{prime, {}};
    for (common::Vertex a = 0; a < prime; ++a) {
        for (common::Vertex b = a + 1; b < prime; ++b) {
            // Since b > a, the difference b - a lies in 1..prime-1 and indexes the table directly.
            // For prime 5, vertex 0 joins 1 and 4.
            if (square[static_cast<std::size_t>(b - a)]) addUndirected(list, a, b);
        }
    }
    return list;
}

EdgeList rookGraph4x4() {
    EdgeList list{16, {}};
    for (common::Vertex a = 0; a < 16; ++a) {
        for (common::Vertex b = a + 1; b < 16; ++b) {
            // a / 4 is the row and a % 4 is the column, so two squares are joined when they share
            // a row or a column.
            if (a / 4 == b / 4 || a % 4 == b % 4) addUndirected(list, a, b);
        }
    }
    return list;
}

EdgeList shrikhandeGraph() {
    EdgeList list{16, {}};
    const std::set<std::pair<common::Vertex, common::Vertex>> steps = {{0, 1}, {0, 3}, {1, 0},
                                                                       {3, 0}, {1, 1}, {3, 3}};
    for (common::Vertex a = 0; a < 16; ++a) {
        for (common::Vertex b = a + 1; b < 16; ++b) {
            // The row and column differences are taken mod 4 on a torus. The step set is closed
            // under negation, so measuring from a to b or from b to a gives the same answer. For 0
            // and 5 the difference is (1, 1), so they are joined. For 1 and 4 it is (1, 3), which
            // is not in the set.
            const common::Vertex dr = (b / 4 - a / 4 + 4) % 4;
            const common::Vertex dc = (b % 4 - a % 4 + 4) % 4;
            if (steps.contains({dr, dc})) addUndirected(list, a, b);
        }
    }
    return list;
}

EdgeList moebiusLadder10() {
    EdgeList list = cycleGraph(10);
    // Vertices i and i + 5 are opposite on the 10-cycle, so these five edges are its long
    // diagonals.
    for (common::Vertex i = 0; i < 5; ++i) addUndirected(list, i, i + 5);
    return list;
}

namespace {

// The vertices of T(8) are the pairs {a, b}, a < b, in lexicographic order.
std::vector<std::pair<common::Vertex, common::Vertex>> pointPairs() {
    // The order is (0,1), (0,2), …, (0,7), (1,2), …, giving 28 pairs. A pair's index here is its
    // vertex number.
    std::vector<std::pair<common::Vertex, common::Vertex>> pairs;
    for (common::Vertex a = 0; a < 8; ++a) {
        for (common::Vertex b = a + 1; b < 8; ++b) pairs.push_back({a, b});
    }
    return pairs;
}

// T(8) after switching with respect to the given pairs: adjacency is toggled
// between every switched and every other vertex.
EdgeList switchedTriangularGraph(
    const std::set<std::pair<common::Vertex, common::Vertex>>& switched) {
    const auto pairs = pointPairs();
    const auto n = static_cast<common::Vertex>(pairs.size());
    EdgeList list{n, {}};
    for (common::Vertex i = 0; i < n; ++i) {
        for (common::Vertex j = i + 1; j < n; ++j) {
            const auto [a, b] = pairs[static_cast<std::size_t>(i)];
            const auto [c, d] = pairs[static_cast<std::size_t>(j)];
            // This is T(8) adjacency: the two pairs share a point.
            bool adjacent = a == c || a == d || b == c || b == d;
            // Adjacency is flipped only when exactly one of the two pairs is switched. An empty
            // set therefore leaves T(8) unchanged.
            if (switched.contains(pairs[static_cast<std::size_t>(i)]) !=
                switched.contains(pairs[static_cast<std::size_t>(j)])) {
                adjacent = !adjacent;
            }
            if (adjacent) addUndirected(list, i, j);
        }
    }
    return list;
}

}  // namespace

EdgeList triangularGraph8() { return switchedTriangularGraph({}); }

EdgeList changGraph(int which) {
    // Switching sets: four disjoint pairs, a triangle and a pentagon, an
    // octagon, as sets of pairs of points.
    const std::vector<std::set<std::pair<common::Vertex, common::Vertex>>> switchings = {
        {{0, 1}, {2, 3}, {4, 5}, {6, 7}},
        {{0, 1}, {1, 2}, {0, 2}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {3, 7}},
        {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {0, 7}},
    };
    // at throws std::out_of_range for any which outside 0..2.
    return switchedTriangularGraph(switchings.at(static_cast<std::size_t>(which)));
}

EdgeList disjointUnion(const std::vector<EdgeList>& components) {
    EdgeList list;
    for (const EdgeList& component : components) {
        for (const common::Edge& edge : component.edges) {
            // list.vertexCount still holds the number of vertices placed so far, so it serves as
            // this component's offset. It must be increased only after the arcs are shifted. For
            // two components of 10, arc (0, 1) of the second becomes (10, 11).
            list.edges.push_back({edge.source + list.vertexCount, edge.target + list.vertexCount});
        }
        list.vertexCount += component.vertexCount;
    }
    return list;
}

EdgeList randomGraph(common::Vertex vertexCount, double probability, std::mt19937_64& random) {
    std::bernoulli_distribution joined(probability);
    EdgeList list{vertexCount, {}};
    for (common::Vertex a = 0; a < vertexCount; ++a) {
        for (common::Vertex b = a + 1; b < vertexCount; ++b) {
            // One draw is made per unordered pair, each independent with the given probability.
            if (joined(random)) addUndirected(list, a, b);
        }
    }
    return list;
}

namespace {

// Distinct random pairs (a, b) with a != b, symmetric ones counted once when
// undirected.
std::set<std::pair<common::Vertex, common::Vertex>> randomPairs(common::Vertex vertexCount,
                                                                std::size_t count, bool undirected,
                                                                std::mt19937_64& random) {
    std::uniform_int_distribution<common::Vertex> vertex(0, vertexCount - 1);
    std::set<std::pair<common::Vertex, common::Vertex>> pairs;
    // Rejection sampling: loops and repeated pairs are simply redrawn. count must not exceed
    // vertexCount·(vertexCount−1), or half that when undirected, or the loop never ends.
    while (pairs.size() < count) {
        common::Vertex a = vertex(random);
        common::Vertex b = vertex(random);
        if (a == b) continue;
        // Ordering the pair as a < b makes (2,1) and (1,2) the same set entry, so an undirected
        // edge counts once.
        if (undirected && a > b) std::swap(a, b);
        pairs.insert({a, b});
    }
    return pairs;
}

}  // namespace

EdgeList randomGraphWithEdges(common::Vertex vertexCount, std::size_t edgeCount,
                              std::mt19937_64& random) {
    EdgeList list{vertexCount, {}};
    // The set yields its pairs in ascending order, so the arcs come out sorted. Callers who want a
    // random order use renumbered.
    for (const auto& [a, b] : randomPairs(vertexCount, edgeCount, true, random)) {
        addUndirected(list, a, b);
    }
    return list;
}

EdgeList randomDigraph(common::Vertex vertexCount, std::size_t arcCount, std::mt19937_64& random) {
    EdgeList list{vertexCount, {}};
    for (const auto& [a, b] : randomPairs(vertexCount, arcCount, false, random)) {
        list.edges.push_back({a, b});
    }
    return list;
}

EdgeList randomMultigraph(common::Vertex vertexCount, std::size_t arcCount,
                          std::mt19937_64& random) {
    std::uniform_int_distribution<common::Vertex> vertex(0, vertexCount - 1);
    EdgeList list{vertexCount, {}};
    // Endpoints are drawn independently with no rejection, so loops and repeated arcs stay in the
    // list.
    for (std::size_t i = 0; i < arcCount; ++i)
        list.edges.push_back({vertex(random), vertex(random)});
    return list;
}

EdgeList renumbered(const EdgeList& list, std::mt19937_64& random) {
    std::vector<common::Vertex> image(static_cast<std::size_t>(list.vertexCount));
    // image[v] is the new number of vertex v. Shuffling the identity gives a uniformly random
    // permutation. For image {2, 0, 1}, arc (0, 1) becomes (2, 0).
    std::iota(image.begin(), image.end(), common::Vertex{0});
    std::shuffle(image.begin(), image.end(), random);
    EdgeList result{list.vertexCount, {}};
    for (const common::Edge& edge : list.edges) {
        result.edges.push_back({image[static_cast<std::size_t>(edge.source)],
                                image[static_cast<std::size_t>(edge.target)]});
    }
    // The arc order is shuffled too, so the result carries no trace of the original numbering or
    // order.
    std::shuffle(result.edges.begin(), result.edges.end(), random);
    return result;
}

}  // namespace isocheck::testing
