// canonicalForm against a brute-force check over all renumberings, on random
// directed multigraphs with loops, and the shape of the form it returns.
#include "isocheck/canonical_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>
#include <stdexcept>
#include <vector>

#include "common/value_text.h"
#include "isocheck/isomorphism.h"
#include "tests/isocheck/graph_families.h"
#include "tests/support/interrupted_operation.h"

namespace isocheck {
namespace {

using testing::EdgeList;

// Arc multiplicities as a matrix over the places 0..n-1 of the range.
std::vector<std::vector<int>> arcCounts(const common::Graph& graph) {
    const std::size_t n = graph.vertexCount();
    std::vector<std::vector<int>> counts(n, std::vector<int>(n, 0));
    for (std::size_t source = 0; source < n; ++source) {
        for (common::Vertex target : graph.successorsAt(source)) {
            ++counts[source][static_cast<std::size_t>(target - graph.bounds().lower)];
        }
    }
    return counts;
}

// Tries every renumbering of the range: the answer the test must agree with.
bool bruteForceIsomorphic(const common::Graph& a, const common::Graph& b) {
    if (a.bounds() != b.bounds()) return false;
    const auto countsA = arcCounts(a);
    const auto countsB = arcCounts(b);
    std::vector<std::size_t> image(a.vertexCount());
    std::iota(image.begin(), image.end(), std::size_t{0});
    do {
        bool maps = true;
        for (std::size_t u = 0; maps && u < image.size(); ++u) {
            for (std::size_t v = 0; maps && v < image.size(); ++v) {
                maps = countsA[u][v] == countsB[image[u]][image[v]];
            }
        }
        if (maps) return true;
    } while (std::next_permutation(image.begin(), image.end()));
    return false;
}

// A second graph to test against: a renumbered copy, the copy with one arc
// redirected or reversed, or an unrelated graph with as many arcs.
EdgeList partnerOf(const EdgeList& list, std::mt19937_64& random) {
    EdgeList partner = testing::renumbered(list, random);
    std::uniform_int_distribution<common::Vertex> vertex(0, list.vertexCount - 1);
    switch (random() % 4) {
        case 0:
            break;
        case 1:
            if (!partner.edges.empty()) partner.edges.front().target = vertex(random);
            break;
        case 2:
            if (!partner.edges.empty()) {
                std::swap(partner.edges.front().source, partner.edges.front().target);
            }
            break;
        default:
            partner = testing::randomMultigraph(list.vertexCount, list.edges.size(), random);
    }
    return partner;
}

TEST(CanonicalForm, AgreesWithBruteForceOnSmallMultigraphs) {
    std::mt19937_64 random(20240601);
    int isomorphicPairs = 0;
    int otherPairs = 0;
    for (int round = 0; round < 3000; ++round) {
        const common::Vertex vertexCount = 1 + static_cast<common::Vertex>(random() % 7);
        const std::size_t arcCount = random() % 13;
        const EdgeList list = testing::randomMultigraph(vertexCount, arcCount, random);
        const EdgeList partner = partnerOf(list, random);
        const common::Vertex lower = static_cast<common::Vertex>(random() % 5) - 2;
        const common::Graph a = testing::graphOf(list, lower);
        const common::Graph b = testing::graphOf(partner, lower);
        const bool expected = bruteForceIsomorphic(a, b);
        ASSERT_EQ(graphsIsomorphic(a, b), expected)
            << "round " << round << ": " << common::formatValue(common::graphEdges(a)) << " and "
            << common::formatValue(common::graphEdges(b));
        (expected ? isomorphicPairs : otherPairs) += 1;
    }
    // Both answers must have been exercised for the comparison to mean much.
    EXPECT_GT(isomorphicPairs, 500);
    EXPECT_GT(otherPairs, 500);
}

// A form is valid when it keeps the Bounds, sorts every list, and is an image
// of the graph under a renumbering.
void expectValidForm(const common::Graph& graph, const common::Graph& form) {
    EXPECT_EQ(form.bounds(), graph.bounds());
    ASSERT_EQ(form.vertexCount(), graph.vertexCount());
    for (std::size_t position = 0; position < form.vertexCount(); ++position) {
        const auto list = form.successorsAt(position);
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
    }
    EXPECT_TRUE(bruteForceIsomorphic(graph, form));
}

TEST(CanonicalForm, IsASortedImageWithTheSameBounds) {
    std::mt19937_64 random(7);
    for (int round = 0; round < 300; ++round) {
        const common::Vertex vertexCount = 1 + static_cast<common::Vertex>(random() % 7);
        const EdgeList list = testing::randomMultigraph(vertexCount, random() % 15, random);
        const common::Graph graph = testing::graphOf(list, -3);
        SCOPED_TRACE(common::formatValue(common::graphEdges(graph)));
        expectValidForm(graph, canonicalForm(graph));
    }
}

TEST(CanonicalForm, SigintStopsTheSearchInTheMainThreadOnly) {
    const common::Graph graph = testing::graphOf(testing::petersenGraph());
    const common::Graph form = canonicalForm(graph);
    testsupport::expectStoppedOnlyInTheMainThread([&graph, &form] {
        if (!compareGraphs(canonicalForm(graph), form)) throw std::logic_error("wrong form");
    });
}

TEST(CanonicalForm, KeepsNegativeBounds) {
    const common::Graph graph = common::buildGraph({-2, 0}, {{-2, -1}, {-1, -1}, {0, -2}});
    const common::Graph form = canonicalForm(graph);
    EXPECT_EQ(form.bounds(), (common::Bounds{-2, 0}));
    expectValidForm(graph, form);
}

TEST(CanonicalForm, WorksAtTheEndsOfTheVertexRange) {
    constexpr common::Vertex kMax = std::numeric_limits<common::Vertex>::max();
    constexpr common::Vertex kMin = std::numeric_limits<common::Vertex>::min();
    std::mt19937_64 random(11);
    const EdgeList list = testing::randomMultigraph(4, 7, random);
    for (common::Vertex lower : {kMax - 3, kMin}) {
        SCOPED_TRACE(lower);
        const common::Graph graph = testing::graphOf(list, lower);
        const common::Graph form = canonicalForm(graph);
        expectValidForm(graph, form);
        EXPECT_TRUE(compareGraphs(
            form, canonicalForm(testing::graphOf(testing::renumbered(list, random), lower))));
    }
}

TEST(CanonicalForm, DoesNotDependOnTheOrderOfSuccessors) {
    const common::Graph graph(
        {0, 3}, std::vector<std::vector<common::Vertex>>{{3, 1, 1, 2}, {0, 0}, {2}, {}});
    const common::Graph reordered(
        {0, 3}, std::vector<std::vector<common::Vertex>>{{1, 2, 3, 1}, {0, 0}, {2}, {}});
    EXPECT_TRUE(compareGraphs(canonicalForm(graph), canonicalForm(reordered)));
}

// Vertices 0, 1, 2 each have two arcs to {3, 4}: vertex 0 one to each, 1 and 2
// both to one of them. Counting cannot split them, but the cell is joined to
// {3, 4} unevenly, which only vertices 1 and 2 show.
TEST(CanonicalForm, SeesRepeatedArcsSpreadUnevenlyOverACell) {
    const EdgeList list{5, {{0, 3}, {0, 4}, {1, 3}, {1, 3}, {2, 4}, {2, 4}}};
    const common::Graph form = canonicalForm(testing::graphOf(list));
    std::mt19937_64 random(5);
    for (int copy = 0; copy < 30; ++copy) {
        EXPECT_TRUE(compareGraphs(
            canonicalForm(testing::graphOf(testing::renumbered(list, random))), form));
    }
}

}  // namespace
}  // namespace isocheck
