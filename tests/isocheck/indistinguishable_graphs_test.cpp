// Graphs that are not isomorphic although they agree in every degree and in
// every count refinement can make: their canonical forms differ, and each
// keeps its own under renumbering.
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

TEST(IndistinguishableByRefinement, PairsAreToldApart) {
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
TEST(IndistinguishableByRefinement, StronglyRegularGraphsWithEqualParameters) {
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
