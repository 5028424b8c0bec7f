// canonicalForm on larger graphs: symmetric families and random graphs keep
// their form under renumbering, and graphs that are not isomorphic (some of
// them alike in every degree and in every count refinement can make) get
// different forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "isocheck/canonical_form.h"
#include "isocheck/isomorphism.h"
#include "tests/isocheck/graph_families.h"

namespace isocheck {
namespace {

using testing::EdgeList;

struct Family {
    std::string name;
    EdgeList graph;
    bool undirected;
};

// A new vertex joined both ways to every vertex of the graph.
EdgeList cone(EdgeList list) {
    for (common::Vertex v = 0; v < list.vertexCount; ++v)
        testing::addUndirected(list, v, list.vertexCount);
    ++list.vertexCount;
    return list;
}

// The join of the graphs: each keeps its own arcs, and every vertex is joined
// both ways to every vertex of the others.
EdgeList join(const std::vector<EdgeList>& graphs) {
    EdgeList list = testing::disjointUnion(graphs);
    common::Vertex start = 0;
    for (const EdgeList& graph : graphs) {
        for (common::Vertex v = start; v < start + graph.vertexCount; ++v) {
            for (common::Vertex w = 0; w < list.vertexCount; ++w) {
                if (w < start || w >= start + graph.vertexCount) list.edges.push_back({v, w});
            }
        }
        start += graph.vertexCount;
    }
    return list;
}

// Copies of a directed 6-cycle of alternating sources and sinks (a, b, a, b,
// ...), each source also with arcs to every sink of the other copies, none
// back: sources are joined densely to sinks, which are joined to nothing.
EdgeList directedJoin(common::Vertex copies) {
    EdgeList list{6 * copies, {}};
    for (common::Vertex v = 0; v < list.vertexCount; v += 2) {
        for (common::Vertex w = 1; w < list.vertexCount; w += 2) {
            const bool sameCopy = v / 6 == w / 6;
            const bool inCycle = w % 6 == (v + 1) % 6 || w % 6 == (v + 5) % 6;
            if (!sameCopy || inCycle) list.edges.push_back({v, w});
        }
    }
    return list;
}

// The complete binary tree of the given depth, edges directed away from the root.
EdgeList binaryTree(int depth) {
    EdgeList list{(common::Vertex{1} << (depth + 1)) - 1, {}};
    for (common::Vertex v = 1; v < list.vertexCount; ++v) list.edges.push_back({(v - 1) / 2, v});
    return list;
}

std::vector<Family> families() {
    std::mt19937_64 random(99);
    std::vector<EdgeList> petersens(30, testing::petersenGraph());
    std::vector<EdgeList> triangles(40, testing::completeGraph(3));
    std::vector<EdgeList> shrikhandes(12, testing::shrikhandeGraph());
    // Cubic graphs on 10 vertices of three kinds: one cell after refinement,
    // so the pieces must be ordered by their own forms.
    std::vector<EdgeList> cubics;
    for (int copy = 0; copy < 4; ++copy) {
        cubics.push_back(testing::petersenGraph());
        cubics.push_back(testing::moebiusLadder10());
        cubics.push_back(testing::pentagonalPrism());
    }
    EdgeList star{1000, {}};
    for (common::Vertex leaf = 1; leaf < 1000; ++leaf) testing::addUndirected(star, 0, leaf);
    return {
        {"cycle of 1000", testing::cycleGraph(1000), true},
        {"grid 40x40", testing::gridGraph(40, 40), true},
        {"grid 17x30", testing::gridGraph(17, 30), true},
        {"30 Petersen graphs", testing::disjointUnion(petersens), true},
        {"40 triangles", testing::disjointUnion(triangles), true},
        {"Petersen graphs, prisms and Moebius ladders", testing::disjointUnion(cubics), true},
        {"cone over 12 Shrikhande graphs", cone(testing::disjointUnion(shrikhandes)), true},
        {"join of 8 Shrikhande graphs", join(std::vector<EdgeList>(8, testing::shrikhandeGraph())),
         true},
        {"binary tree of depth 10, directed", binaryTree(10), false},
        {"sources joined densely to sinks", directedJoin(8), false},
        {"complete graph on 60", testing::completeGraph(60), true},
        {"Paley graph on 101", testing::paleyGraph(101), true},
        {"Shrikhande graph", testing::shrikhandeGraph(), true},
        {"star with 999 leaves", star, true},
        {"500 vertices without edges", EdgeList{500, {}}, true},
        {"random graph, 400 vertices, p = 0.1", testing::randomGraph(400, 0.1, random), true},
        {"random graph, 3000 vertices, 12000 edges",
         testing::randomGraphWithEdges(3000, 12000, random), true},
        {"random digraph, 500 vertices, 2500 arcs", testing::randomDigraph(500, 2500, random),
         false},
        {"random multigraph, 300 vertices, 900 arcs", testing::randomMultigraph(300, 900, random),
         false},
    };
}

TEST(SymmetricFamilies, RenumberedCopiesHaveTheSameForm) {
    std::mt19937_64 random(5);
    for (const Family& family : families()) {
        SCOPED_TRACE(family.name);
        const common::Graph form = canonicalForm(testing::graphOf(family.graph));
        for (int copy = 0; copy < 3; ++copy) {
            const common::Graph renumbered =
                testing::graphOf(testing::renumbered(family.graph, random));
            EXPECT_TRUE(compareGraphs(canonicalForm(renumbered), form)) << "copy " << copy;
        }
    }
}

// For each vertex its out- and in-degree and the degrees of its successors,
// sorted: equal for isomorphic graphs, so a difference proves they are not.
std::multiset<std::vector<std::size_t>> degreeProfile(const EdgeList& list) {
    const auto n = static_cast<std::size_t>(list.vertexCount);
    std::vector<std::size_t> out(n, 0);
    std::vector<std::size_t> in(n, 0);
    std::vector<std::vector<std::size_t>> successors(n);
    for (const common::Edge& edge : list.edges) {
        ++out[static_cast<std::size_t>(edge.source)];
        ++in[static_cast<std::size_t>(edge.target)];
        successors[static_cast<std::size_t>(edge.source)].push_back(
            static_cast<std::size_t>(edge.target));
    }
    std::multiset<std::vector<std::size_t>> profile;
    for (std::size_t v = 0; v < n; ++v) {
        std::vector<std::size_t> row = {out[v], in[v]};
        std::vector<std::size_t> around;
        for (std::size_t w : successors[v]) around.push_back(out[w] * n + in[w]);
        std::sort(around.begin(), around.end());
        row.insert(row.end(), around.begin(), around.end());
        profile.insert(row);
    }
    return profile;
}

// Moves one edge (both arcs of it when undirected) to a new end vertex.
EdgeList withOneEdgeMoved(const EdgeList& list, bool undirected, std::mt19937_64& random) {
    std::set<std::pair<common::Vertex, common::Vertex>> arcs;
    for (const common::Edge& edge : list.edges) arcs.insert({edge.source, edge.target});
    std::uniform_int_distribution<std::size_t> pick(0, list.edges.size() - 1);
    std::uniform_int_distribution<common::Vertex> vertex(0, list.vertexCount - 1);
    std::vector<std::size_t> outDegree(static_cast<std::size_t>(list.vertexCount), 0);
    for (const common::Edge& edge : list.edges) ++outDegree[static_cast<std::size_t>(edge.source)];
    // The moved edge's source must have a vertex left to move it to.
    common::Edge moved = list.edges[pick(random)];
    while (outDegree[static_cast<std::size_t>(moved.source)] + 1 >=
           static_cast<std::size_t>(list.vertexCount)) {
        moved = list.edges[pick(random)];
    }
    common::Vertex target = vertex(random);
    while (target == moved.source || arcs.contains({moved.source, target})) target = vertex(random);
    EdgeList result{list.vertexCount, {}};
    for (const common::Edge& edge : list.edges) {
        const bool isMoved = edge == moved || (undirected && edge.source == moved.target &&
                                               edge.target == moved.source);
        if (!isMoved) result.edges.push_back(edge);
    }
    result.edges.push_back({moved.source, target});
    if (undirected) result.edges.push_back({target, moved.source});
    return result;
}

TEST(SymmetricFamilies, AGraphWithOneEdgeMovedIsToldApart) {
    std::mt19937_64 random(17);
    for (const Family& family : families()) {
        if (family.graph.edges.empty() || family.name.starts_with("complete")) continue;
        SCOPED_TRACE(family.name);
        const auto profile = degreeProfile(family.graph);
        const common::Graph graph = testing::graphOf(family.graph);
        int toldApart = 0;
        for (int attempt = 0; attempt < 20 && toldApart < 2; ++attempt) {
            const EdgeList moved = withOneEdgeMoved(family.graph, family.undirected, random);
            if (degreeProfile(moved) == profile) continue;  // not provably different
            EXPECT_FALSE(
                graphsIsomorphic(graph, testing::graphOf(testing::renumbered(moved, random))));
            ++toldApart;
        }
        EXPECT_EQ(toldApart, 2);
    }
}

// Paley graph with two edges {a,b}, {c,d} switched to {a,d}, {c,b}: degrees
// stay, but adjacent pairs no longer all have the same number of common
// neighbours, which the test checks before relying on it.
EdgeList switchedPaley(common::Vertex prime) {
    const EdgeList paley = testing::paleyGraph(prime);
    std::set<std::pair<common::Vertex, common::Vertex>> arcs;
    for (const common::Edge& edge : paley.edges) arcs.insert({edge.source, edge.target});
    for (common::Vertex c = 2; c < prime; ++c) {
        for (common::Vertex d = 2; d < prime; ++d) {
            // {0,1} is an edge (1 is a square); need {c,d} an edge and {0,d},
            // {c,1} absent.
            if (c == d || !arcs.contains({c, d}) || arcs.contains({0, d}) ||
                arcs.contains({c, 1})) {
                continue;
            }
            EdgeList result{prime, {}};
            for (const common::Edge& edge : paley.edges) {
                const std::pair<common::Vertex, common::Vertex> key =
                    std::minmax(edge.source, edge.target);
                const std::pair<common::Vertex, common::Vertex> switchedPair = std::minmax(c, d);
                if (key != std::pair<common::Vertex, common::Vertex>{0, 1} && key != switchedPair) {
                    result.edges.push_back(edge);
                }
            }
            testing::addUndirected(result, 0, d);
            testing::addUndirected(result, c, 1);
            return result;
        }
    }
    return paley;
}

std::multiset<std::size_t> commonNeighbourCounts(const EdgeList& list) {
    std::vector<std::set<common::Vertex>> around(static_cast<std::size_t>(list.vertexCount));
    for (const common::Edge& edge : list.edges) {
        around[static_cast<std::size_t>(edge.source)].insert(edge.target);
    }
    std::multiset<std::size_t> counts;
    for (const common::Edge& edge : list.edges) {
        const auto& a = around[static_cast<std::size_t>(edge.source)];
        const auto& b = around[static_cast<std::size_t>(edge.target)];
        counts.insert(static_cast<std::size_t>(
            std::count_if(a.begin(), a.end(), [&](common::Vertex v) { return b.contains(v); })));
    }
    return counts;
}

TEST(SymmetricFamilies, GraphsThatRefinementCannotSeparateAreToldApart) {
    std::mt19937_64 random(3);
    std::vector<EdgeList> tenPetersen(10, testing::petersenGraph());
    std::vector<EdgeList> ninePetersenAndPrism(9, testing::petersenGraph());
    ninePetersenAndPrism.push_back(testing::pentagonalPrism());
    EdgeList directedCycle{20, {}};
    EdgeList twoDirectedCycles{20, {}};
    for (common::Vertex v = 0; v < 20; ++v) {
        directedCycle.edges.push_back({v, (v + 1) % 20});
        twoDirectedCycles.edges.push_back({v, v / 10 * 10 + (v + 1) % 10});
    }
    const EdgeList switched = switchedPaley(29);
    ASSERT_NE(commonNeighbourCounts(switched), commonNeighbourCounts(testing::paleyGraph(29)));

    struct Pair {
        std::string name;
        EdgeList a;
        EdgeList b;
    };
    const std::vector<Pair> pairs = {
        {"rook's graph and Shrikhande graph", testing::rookGraph4x4(), testing::shrikhandeGraph()},
        {"Petersen graphs and one prism", testing::disjointUnion(tenPetersen),
         testing::disjointUnion(ninePetersenAndPrism)},
        {"cycle of 60 and two of 30", testing::cycleGraph(60),
         testing::disjointUnion({testing::cycleGraph(30), testing::cycleGraph(30)})},
        {"cycle of 12 and cycles of 5 and 7", testing::cycleGraph(12),
         testing::disjointUnion({testing::cycleGraph(5), testing::cycleGraph(7)})},
        {"directed cycle of 20 and two of 10", directedCycle, twoDirectedCycles},
        {"Paley graph on 29 and a switched copy", testing::paleyGraph(29), switched},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        const common::Graph a = testing::graphOf(pair.a);
        const common::Graph b = testing::graphOf(testing::renumbered(pair.b, random));
        EXPECT_FALSE(graphsIsomorphic(a, b));
        EXPECT_TRUE(graphsIsomorphic(b, testing::graphOf(testing::renumbered(pair.b, random))));
    }
}

// T(8) and the three Chang graphs share their degrees and their numbers of
// common neighbours, so refinement never splits their vertices; each keeps
// its form under renumbering, and no two are isomorphic.
TEST(SymmetricFamilies, StronglyRegularGraphsWithEqualParameters) {
    std::mt19937_64 random(28);
    const std::vector<EdgeList> graphs = {testing::triangularGraph8(), testing::changGraph(0),
                                          testing::changGraph(1), testing::changGraph(2)};
    std::vector<common::Graph> forms;
    for (std::size_t i = 0; i < graphs.size(); ++i) {
        SCOPED_TRACE(i);
        forms.push_back(canonicalForm(testing::graphOf(graphs[i])));
        for (int copy = 0; copy < 30; ++copy) {
            EXPECT_TRUE(compareGraphs(
                canonicalForm(testing::graphOf(testing::renumbered(graphs[i], random))),
                forms.back()));
        }
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(compareGraphs(forms[i], forms[j])) << j;
    }
}

}  // namespace
}  // namespace isocheck
