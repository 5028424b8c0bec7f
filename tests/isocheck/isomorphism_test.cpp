// graphsIsomorphic and compareGraphs on the small cases that show the contract:
// Bounds first, directed edges, repeated edges, self-loops, vertices without
// edges, successors outside the Bounds and empty ranges.
#include "isocheck/isomorphism.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/failure.h"
#include "common/graph.h"
#include "isocheck/canonical_form.h"

namespace isocheck {
namespace {

using common::Bounds;
using common::buildGraph;
using common::Edge;

// One table row: two graphs, each given as Bounds plus an edge list, and the answer expected from
// graphsIsomorphic in either argument order.
struct IsomorphismCase {
    std::string name;
    Bounds firstBounds;
    std::vector<Edge> firstEdges;
    Bounds secondBounds;
    std::vector<Edge> secondEdges;
    bool isomorphic;
};

// The built-in graphs of the isocheck program and their variants.
const std::vector<Edge> kFirstProgramEdges = {{1, 3}, {1, 4}, {1, 2}, {2, 3}, {2, 4}, {3, 4}};
// This is the first graph relabelled by 1→3, 2→4, 3→1, 4→2; for example, arc (1, 4) maps to (3,
// 2). Both graphs are transitive tournaments on 1..4, with vertex 0 left without edges.
const std::vector<Edge> kSecondProgramEdges = {{3, 1}, {3, 2}, {3, 4}, {4, 1}, {4, 2}, {1, 2}};

TEST(GraphsIsomorphic, AnswersEachCase) {
    const std::vector<IsomorphismCase> cases = {
        {"same shape, other Bounds", {0, 4}, {{0, 1}, {1, 2}}, {1, 5}, {{1, 2}, {2, 3}}, false},
        {"same edges in another order",
         {0, 3},
         {{0, 1}, {1, 2}, {2, 3}, {0, 0}},
         {0, 3},
         {{2, 3}, {0, 0}, {0, 1}, {1, 2}},
         true},
        {"same graph twice", {0, 2}, {{0, 1}, {2, 1}}, {0, 2}, {{0, 1}, {2, 1}}, true},
        {"a repeated edge against a single one", {0, 1}, {{0, 1}, {0, 1}}, {0, 1}, {{0, 1}}, false},
        {"a repeated edge against a repeated one",
         {0, 1},
         {{0, 1}, {0, 1}},
         {0, 1},
         {{1, 0}, {1, 0}},
         true},
        {"a path against converging edges",
         {0, 2},
         {{0, 1}, {1, 2}},
         {0, 2},
         {{0, 1}, {2, 1}},
         false},
        {"a directed triangle against a transitive one",
         {0, 2},
         {{0, 1}, {1, 2}, {2, 0}},
         {0, 2},
         {{0, 1}, {1, 2}, {0, 2}},
         false},
        {"vertices without edges are matched", {0, 2}, {{0, 1}}, {0, 2}, {{1, 2}}, true},
        {"an extra vertex without edges", {0, 1}, {{0, 1}}, {0, 2}, {{0, 1}}, false},
        {"a self-loop against a self-loop", {0, 1}, {{0, 0}}, {0, 1}, {{1, 1}}, true},
        {"a self-loop against an edge", {0, 1}, {{0, 0}}, {0, 1}, {{0, 1}}, false},
        {"two loops on one vertex against loops on two",
         {0, 1},
         {{0, 0}, {0, 0}},
         {0, 1},
         {{0, 0}, {1, 1}},
         false},
        {"equal degrees, a 4-cycle against two 2-cycles",
         {0, 3},
         {{0, 1}, {1, 2}, {2, 3}, {3, 0}},
         {0, 3},
         {{0, 1}, {1, 0}, {2, 3}, {3, 2}},
         false},
        {"negative vertex numbers",
         {-3, -1},
         {{-3, -2}, {-2, -1}},
         {-3, -1},
         {{-1, -3}, {-3, -2}},
         true},
        {"the program's graphs", {0, 4}, kFirstProgramEdges, {0, 4}, kSecondProgramEdges, true},
        {"the program's graphs swapped",
         {0, 4},
         kSecondProgramEdges,
         {0, 4},
         kFirstProgramEdges,
         true},
        {"every edge of the second graph reversed",
         {0, 4},
         kFirstProgramEdges,
         {0, 4},
         {{1, 3}, {2, 3}, {4, 3}, {1, 4}, {2, 4}, {2, 1}},
         true},
        {"only the first edge of the second graph reversed",
         {0, 4},
         kFirstProgramEdges,
         {0, 4},
         {{1, 3}, {3, 2}, {3, 4}, {4, 1}, {4, 2}, {1, 2}},
         false},
        {"the last edge of the second graph left out",
         {0, 4},
         kFirstProgramEdges,
         {0, 4},
         {{3, 1}, {3, 2}, {3, 4}, {4, 1}, {4, 2}},
         false},
    };
    // Each row runs with the arguments in both orders, so an answer that depended on which graph
    // came first would fail. The first row shows that matching shapes are not enough when the
    // Bounds differ.
    for (const IsomorphismCase& row : cases) {
        SCOPED_TRACE(row.name);
        const common::Graph first = buildGraph(row.firstBounds, row.firstEdges);
        const common::Graph second = buildGraph(row.secondBounds, row.secondEdges);
        EXPECT_EQ(graphsIsomorphic(first, second), row.isomorphic);
        EXPECT_EQ(graphsIsomorphic(second, first), row.isomorphic);
    }
}

// Isomorphic graphs must reach the same canonical form. compareGraphs then checks the Bounds and
// every list, position by position.
TEST(GraphsIsomorphic, ProgramGraphsHaveEqualCanonicalForms) {
    const common::Graph first = buildGraph({0, 4}, kFirstProgramEdges);
    const common::Graph second = buildGraph({0, 4}, kSecondProgramEdges);
    EXPECT_TRUE(compareGraphs(canonicalForm(first), canonicalForm(second)));
}

// Returns the message of the common::Failure that the action throws, or "no failure" if it returns
// normally. Other exception types pass through to the test.
std::string failureMessage(const std::function<void()>& action) {
    try {
        action();
    } catch (const common::Failure& failure) {
        return failure.message();
    }
    return "no failure";
}

// Successor 5 lies outside Bounds {0, 1}. Every entry point must fail with the exact indexFailure
// message, whichever side holds the bad graph, and even when both sides do.
TEST(GraphsIsomorphic, SuccessorOutsideBoundsIsTheIndexFailure) {
    const common::Graph outside = buildGraph({0, 1}, {{0, 5}});
    const common::Graph inside = buildGraph({0, 1}, {{0, 1}});
    const std::string expected = common::indexFailure(5, {0, 1}).message();
    EXPECT_EQ(failureMessage([&] { canonicalForm(outside); }), expected);
    EXPECT_EQ(failureMessage([&] { graphsIsomorphic(outside, inside); }), expected);
    EXPECT_EQ(failureMessage([&] { graphsIsomorphic(inside, outside); }), expected);
    EXPECT_EQ(failureMessage([&] { graphsIsomorphic(outside, outside); }), expected);
}

// With several successors outside the Bounds, the failure names the first one
// met: vertices ascending, each list in its stored order.
TEST(GraphsIsomorphic, FailureNamesTheFirstSuccessorOutsideTheBounds) {
    // Vertex 0's list is [6,5]: buildGraph puts later edges in front.
    const common::Graph graph = buildGraph({0, 1}, {{1, 9}, {0, 5}, {0, 6}});
    // Vertex 0 is scanned before vertex 1, and its list is [6, 5], so 6 is met before 5 and before
    // vertex 1's 9.
    EXPECT_EQ(failureMessage([&] { canonicalForm(graph); }),
              common::indexFailure(6, {0, 1}).message());
}

// Both graphs are bad. Vertex 1 of toMinusSeven holds [-7, 0], so its first outside successor is
// -7. The expected messages show that the first argument is the one checked first.
TEST(GraphsIsomorphic, FailureComesFromTheFirstGraph) {
    const common::Graph toFive = buildGraph({0, 1}, {{0, 5}});
    const common::Graph toMinusSeven = buildGraph({0, 1}, {{1, 0}, {1, -7}});
    EXPECT_EQ(failureMessage([&] { graphsIsomorphic(toFive, toMinusSeven); }),
              common::indexFailure(5, {0, 1}).message());
    EXPECT_EQ(failureMessage([&] { graphsIsomorphic(toMinusSeven, toFive); }),
              common::indexFailure(-7, {0, 1}).message());
}

// The Bounds differ, so the answer is false with no failure, even though 5 and 9 lie outside the
// Bounds. The Bounds are compared before any successor is read.
TEST(GraphsIsomorphic, OtherBoundsAnswerFalseWithoutLookingAtSuccessors) {
    const common::Graph outside = buildGraph({0, 1}, {{0, 5}});
    EXPECT_FALSE(graphsIsomorphic(outside, buildGraph({0, 2}, {})));
    EXPECT_FALSE(graphsIsomorphic(buildGraph({1, 2}, {{1, 9}}), outside));
}

// Bounds with upper below lower are empty ranges. Equal empty Bounds are isomorphic, but {0, -1}
// against {5, 2} is not, even though compareGraphs treats two vertexless graphs as equal.
// canonicalForm keeps the empty Bounds unchanged.
TEST(GraphsIsomorphic, EmptyRangesWithEqualBoundsAreIsomorphic) {
    EXPECT_TRUE(graphsIsomorphic(buildGraph({0, -1}, {}), buildGraph({0, -1}, {})));
    EXPECT_TRUE(graphsIsomorphic(buildGraph({5, 2}, {}), buildGraph({5, 2}, {})));
    EXPECT_FALSE(graphsIsomorphic(buildGraph({0, -1}, {}), buildGraph({5, 2}, {})));
    const common::Graph form = canonicalForm(buildGraph({5, 2}, {}));
    EXPECT_EQ(form.bounds(), (Bounds{5, 2}));
    EXPECT_EQ(form.vertexCount(), 0u);
}

// Graphs here are built straight from per-vertex successor lists, in Bounds order, so the stored
// list order is exactly as written.
struct ComparisonCase {
    std::string name;
    Bounds aBounds;
    std::vector<std::vector<common::Vertex>> aLists;
    Bounds bBounds;
    std::vector<std::vector<common::Vertex>> bLists;
    bool equal;
};

TEST(CompareGraphs, ComparesBoundsAndListsPositionByPosition) {
    const std::vector<ComparisonCase> cases = {
        {"both without vertices, other Bounds", {0, -1}, {}, {7, 3}, {}, true},
        {"equal lists", {0, 2}, {{1, 2}, {}, {0}}, {0, 2}, {{1, 2}, {}, {0}}, true},
        {"same elements in another order",
         {0, 2},
         {{1, 2}, {}, {}},
         {0, 2},
         {{2, 1}, {}, {}},
         false},
        {"a longer list", {0, 1}, {{1}, {}}, {0, 1}, {{1, 1}, {}}, false},
        {"other lower bound", {0, 1}, {{}, {}}, {1, 2}, {{}, {}}, false},
        {"one without vertices", {0, -1}, {}, {0, 0}, {{}}, false},
    };
    // Rows show that lists are compared as sequences, so {1, 2} differs from {2, 1}. Two graphs
    // without vertices compare equal whatever their Bounds. Each row is checked both ways.
    for (const ComparisonCase& row : cases) {
        SCOPED_TRACE(row.name);
        const common::Graph a(row.aBounds, row.aLists);
        const common::Graph b(row.bBounds, row.bLists);
        EXPECT_EQ(compareGraphs(a, b), row.equal);
        EXPECT_EQ(compareGraphs(b, a), row.equal);
    }
}

}  // namespace
}  // namespace isocheck
