/*
 * Tests common's graph: the successor order buildGraph produces, its range checks and failure
 * messages, empty and extreme ranges of the 64-bit Vertex, graphVertices at the ends of the range,
 * and building from successor lists.
 */
#include "common/graph.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/value_text.h"

namespace {

using common::Bounds;
using common::buildGraph;
using common::Edge;
using common::Failure;
using common::Vertex;

// The ends of Vertex's range, for size computations and lookups at the extremes.
constexpr Vertex kMin = std::numeric_limits<Vertex>::min();
constexpr Vertex kMax = std::numeric_limits<Vertex>::max();

std::string successorsText(const common::Graph& graph, Vertex vertex) {
    auto successors = common::graphSuccessors(graph, vertex);
    return common::formatValue(std::vector<Vertex>(successors.begin(), successors.end()));
}

// Runs action and returns the message of the Failure it raised, or "no failure" when it returned;
// exceptions of other types pass through.
std::string failureOf(auto&& action) {
    try {
        action();
    } catch (const Failure& failure) {
        return failure.message();
    }
    return "no failure";
}

// Each target goes to the front of its source's list, so 0's edges (0,1),(0,2),(0,1) read back as
// [1,2,1]; graphEdges lists sources ascending, each with its list in order, duplicates kept.
TEST(BuildGraph, PutsEachTargetAtTheFrontOfItsSourceList) {
    auto graph = buildGraph({0, 3}, {{0, 1}, {0, 2}, {1, 2}, {0, 1}});
    EXPECT_EQ(successorsText(graph, 0), "[1,2,1]");
    EXPECT_EQ(successorsText(graph, 1), "[2]");
    EXPECT_EQ(successorsText(graph, 2), "[]");
    EXPECT_EQ(successorsText(graph, 3), "[]");
    EXPECT_EQ(common::formatValue(common::graphEdges(graph)), "[(0,1),(0,2),(0,1),(1,2)]");
    EXPECT_EQ(common::graphBounds(graph), (Bounds{0, 3}));
}

// Only sources are range-checked: target 9 is stored although it lies outside (0,3), yet looking 9
// up as a vertex fails.
TEST(BuildGraph, KeepsLoopsRepeatsAndOutsideTargets) {
    auto graph = buildGraph({0, 3}, {{2, 2}, {1, 3}, {1, 3}, {0, 9}});
    EXPECT_EQ(common::formatValue(common::graphEdges(graph)), "[(0,9),(1,3),(1,3),(2,2)]");
    EXPECT_EQ(failureOf([&] { common::graphSuccessors(graph, 9); }),
              "Graph vertex lookup: Index (9) out of range ((0,3))");
}

// lower above upper makes an empty range: no vertices, no edges, and every lookup fails, even at
// the ends of Vertex; an edge from a source of an empty range fails when built.
TEST(BuildGraph, EmptyRanges) {
    auto empty = buildGraph({0, -1}, {});
    EXPECT_EQ(common::formatValue(common::graphVertices(empty)), "[]");
    EXPECT_EQ(common::formatValue(common::graphEdges(empty)), "[]");
    const std::pair<Vertex, const char*> lookups[] = {
        {0, "Graph vertex lookup: Index (0) out of range ((0,-1))"},
        {-1, "Graph vertex lookup: Index (-1) out of range ((0,-1))"},
        {kMin, "Graph vertex lookup: Index (-9223372036854775808) out of range ((0,-1))"},
        {kMax, "Graph vertex lookup: Index (9223372036854775807) out of range ((0,-1))"},
    };
    for (const auto& [vertex, message] : lookups) {
        EXPECT_EQ(failureOf([&] { common::graphSuccessors(empty, vertex); }), message);
    }
    EXPECT_EQ(failureOf([] {
                  buildGraph({5, 1}, {{5, 5}});
              }),
              "Graph vertex lookup: Index (5) out of range ((5,1))");
}

TEST(BuildGraph, Failures) {
    struct Row {
        Bounds bounds;
        std::vector<Edge> edges;
        std::string message;
    };
    // The first failing edge in list order is the one reported, (7,0) before (8,0); ranges of 2^63
    // and 2^63 + 1 vertices are reported as a negative size, while 2^64 and 2^61 + 1 are refused
    // as too large to allocate.
    const Row rows[] = {
        {{0, 3}, {{0, 1}, {7, 0}, {8, 0}}, "Graph vertex lookup: Index (7) out of range ((0,3))"},
        {{-2, 2}, {{-3, 0}}, "Graph vertex lookup: Index (-3) out of range ((-2,2))"},
        {{0, kMax}, {}, "Negative range size"},
        {{-1, kMax}, {}, "Negative range size"},
        {{kMin, kMax},
         {},
         "Vertex range too large: cannot allocate a table of 18446744073709551616 vertices"},
        {{kMin, kMin + (Vertex{1} << 61)},
         {},
         "Vertex range too large: cannot allocate a table of 2305843009213693953 vertices"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        EXPECT_EQ(failureOf([&] { buildGraph(row.bounds, row.edges); }), row.message);
    }
}

// The vertex list stops at kMax without wrapping; a source at kMax may target kMin, and a
// one-vertex range at kMin stores target kMax though a lookup of kMax fails.
TEST(GraphVertices, CoversTheRangeUpToItsEnds) {
    EXPECT_EQ(common::formatValue(common::graphVertices(buildGraph({-2, 2}, {}))), "[-2,-1,0,1,2]");
    EXPECT_EQ(
        common::formatValue(common::graphVertices(buildGraph({kMax - 1, kMax}, {{kMax, kMin}}))),
        "[9223372036854775806,9223372036854775807]");
    auto single = buildGraph({kMin, kMin}, {{kMin, kMax}});
    EXPECT_EQ(common::formatValue(common::graphEdges(single)),
              "[(-9223372036854775808,9223372036854775807)]");
    EXPECT_EQ(failureOf([&] { common::graphSuccessors(single, kMax); }),
              "Graph vertex lookup: Index (9223372036854775807) out of range "
              "((-9223372036854775808,-9223372036854775808))");
}

TEST(Graph, MadeFromSuccessorListsOfTheRange) {
    // The table gives one successor list per vertex of the range from lower up, so {1,1} belongs
    // to -1 and {-1} to 1; a table of the wrong length fails.
    common::Graph graph({-1, 1}, std::vector<std::vector<Vertex>>{{1, 1}, {}, {-1}});
    EXPECT_EQ(common::formatValue(common::graphEdges(graph)), "[(-1,1),(-1,1),(1,-1)]");
    EXPECT_EQ(failureOf([] {
                  common::Graph({0, 1}, std::vector<std::vector<Vertex>>{{}});
              }),
              "Successor table has 1 entries for 2 vertices");
}

}  // namespace
