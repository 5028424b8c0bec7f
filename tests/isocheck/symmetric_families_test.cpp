// canonicalForm on larger graphs: symmetric families and random graphs keep
// their form under renumbering, and a graph with one edge moved is told apart.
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

}  // namespace
}  // namespace isocheck
