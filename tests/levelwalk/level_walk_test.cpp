/*
 * Tests levelWalk, which lists a start level and then each next level of successors, together with
 * expandVertex and VisitedVertices that it works with. Cases fix the output on the program's graph
 * and on small graphs, the failure when a vertex outside the graph's bounds is expanded, and the
 * stop on SIGINT. A reference walk written straight from the definition is run against levelWalk
 * on random graphs, and both must give the same walk or the same failure message.
 */
#include "levelwalk/level_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/failure.h"
#include "common/value_text.h"
#include "levelwalk/walk_graph.h"
#include "tests/support/interrupted_operation.h"

namespace levelwalk {
namespace {

using common::Bounds;
using common::Edge;
using common::Vertex;

struct WalkCase {
    const char* name;
    std::optional<common::Graph> graph;  // the program's graph when empty
    std::vector<Vertex> startLevel;
    std::string expected;
};

TEST(LevelWalk, WalksLevelByLevel) {
    // A vertex twice in one level is expanded twice, since a level joins the visited ones only
    // after all of it is expanded; with edges 1→2, 2→3 and start level {1, 3}, 3 is listed again
    // in the third level but, already visited, not expanded.
    const std::vector<WalkCase> cases{
        {"program data", {}, {1}, "[1,5,2,7,6,4,3,1]"},
        {"empty start level", {}, {}, "[]"},
        {"start vertex twice", {}, {1, 1}, "[1,1,5,2,5,2,7,6,4,3,7,6,4,3,1,1]"},
        {"start vertex without successors", {}, {4}, "[4]"},
        {"self-loop listed again, not expanded",
         common::buildGraph({1, 1}, {{1, 1}}),
         {1},
         "[1,1]"},
        {"vertex reached twice in one level",
         common::buildGraph({1, 5}, {{1, 2}, {1, 3}, {2, 4}, {3, 4}, {4, 5}}),
         {1},
         "[1,3,2,4,4,5,5]"},
        {"start level holds a vertex met again later",
         common::buildGraph({1, 3}, {{1, 2}, {2, 3}}),
         {1, 3},
         "[1,3,2,3]"},
    };
    for (const WalkCase& walkCase : cases) {
        SCOPED_TRACE(walkCase.name);
        const common::Graph graph = walkCase.graph ? *walkCase.graph : walkGraph();
        EXPECT_EQ(common::formatValue(levelWalk(graph, walkCase.startLevel)), walkCase.expected);
    }
}

TEST(LevelWalk, SigintStopsTheWalkInTheMainThreadOnly) {
    const common::Graph graph = walkGraph();
    // The work returns nothing, so a wrong walk is reported by throwing.
    testsupport::expectStoppedOnlyInTheMainThread([&graph] {
        const std::vector<Vertex> start{1};
        if (common::formatValue(levelWalk(graph, start)) != "[1,5,2,7,6,4,3,1]") {
            throw std::logic_error("wrong walk");
        }
    });
}

TEST(LevelWalk, ExpandingAVertexOutsideTheBoundsRaisesTheIndexFailure) {
    struct FailureCase {
        const char* name;
        std::vector<Edge> edges;
        std::vector<Vertex> startLevel;
        std::string message;
    };
    // In both cases the bad vertex is listed in a level and the failure comes when it is expanded;
    // only the end of the message is checked.
    const std::vector<FailureCase> cases{
        {"successor outside", {{1, 2}, {2, 9}}, {1}, "Index (9) out of range ((1,2))"},
        {"start vertex outside", {{1, 2}}, {1, -4}, "Index (-4) out of range ((1,2))"},
    };
    for (const FailureCase& failureCase : cases) {
        SCOPED_TRACE(failureCase.name);
        const common::Graph graph = common::buildGraph({1, 2}, failureCase.edges);
        try {
            levelWalk(graph, failureCase.startLevel);
            ADD_FAILURE() << "the walk did not fail";
        } catch (const common::Failure& failure) {
            EXPECT_TRUE(failure.message().ends_with(failureCase.message)) << failure.message();
        }
    }
}

TEST(ExpandVertex, GivesSuccessorsUnlessTheVertexStoodInAnEarlierLevel) {
    const common::Graph graph = walkGraph();
    // Bounds are taken from the walk graph, so vertex 2 lies within them.
    VisitedVertices visited(common::graphBounds(graph));
    visited.add(2);
    const std::span<const Vertex> successors = expandVertex(graph, visited, 1);
    EXPECT_EQ(common::formatValue(std::vector(successors.begin(), successors.end())), "[5,2]");
    EXPECT_TRUE(expandVertex(graph, visited, 2).empty());
}

TEST(VisitedVertices, KnowsOnlyVerticesWithinItsBounds) {
    // Bounds are inclusive: -2 and 2 are both accepted.
    VisitedVertices visited({-2, 2});
    visited.add(-2);
    visited.add(2);
    EXPECT_TRUE(visited.contains(-2));
    EXPECT_TRUE(visited.contains(2));
    EXPECT_FALSE(visited.contains(0));
    EXPECT_FALSE(visited.contains(3));
    // contains answers false for a vertex outside the bounds, but add raises the lookup failure.
    try {
        visited.add(3);
        ADD_FAILURE() << "no failure";
    } catch (const common::Failure& failure) {
        EXPECT_EQ(failure.message(), "Graph vertex lookup: Index (3) out of range ((-2,2))");
    }
}

// The walk as literally defined: the visited list is scanned from its front,
// and levels are kept as separate lists.
std::vector<Vertex> literalLevelWalk(const common::Graph& graph, std::vector<Vertex> level) {
    // visited only grows after a whole level has been handled, so a vertex repeated within one
    // level is expanded each time.
    std::vector<Vertex> visited;
    std::vector<Vertex> result;
    while (!level.empty()) {
        result.insert(result.end(), level.begin(), level.end());
        std::vector<Vertex> next;
        for (Vertex x : level) {
            if (std::find(visited.begin(), visited.end(), x) != visited.end()) continue;
            const auto successors = common::graphSuccessors(graph, x);
            next.insert(next.end(), successors.begin(), successors.end());
        }
        // Prepending keeps the definition's order; for the membership test only the contents
        // matter.
        visited.insert(visited.begin(), level.begin(), level.end());
        level = std::move(next);
    }
    return result;
}

// Turns a walk into comparable text, its formatted vertices or its failure message, so a failing
// walk is matched only by one failing the same way.
std::string outcome(const std::function<std::vector<Vertex>()>& walk) {
    try {
        return common::formatValue(walk());
    } catch (const common::Failure& failure) {
        return "failure: " + failure.message();
    }
}

TEST(LevelWalk, AgreesWithTheLiteralDefinitionOnRandomGraphs) {
    constexpr Bounds kBounds{-2, 5};
    // A fixed seed makes every round reproducible; SCOPED_TRACE names the round that differed.
    std::mt19937 random(20240611);
    // Targets now and then fall outside the Bounds, so walks can fail too.
    std::uniform_int_distribution<Vertex> anyVertex(kBounds.lower - 1, kBounds.upper + 1);
    std::uniform_int_distribution<Vertex> source(kBounds.lower, kBounds.upper);
    // Up to 14 edges, and count % 4 gives start levels of 0 to 3 vertices.
    std::uniform_int_distribution<int> count(0, 14);
    for (int round = 0; round < 500; ++round) {
        SCOPED_TRACE(round);
        std::vector<Edge> edges(static_cast<std::size_t>(count(random)));
        for (Edge& edge : edges) edge = {source(random), anyVertex(random)};
        std::vector<Vertex> startLevel(static_cast<std::size_t>(count(random) % 4));
        for (Vertex& vertex : startLevel) vertex = source(random);
        const common::Graph graph = common::buildGraph(kBounds, edges);
        EXPECT_EQ(outcome([&] { return levelWalk(graph, startLevel); }),
                  outcome([&] { return literalLevelWalk(graph, startLevel); }));
    }
}

}  // namespace
}  // namespace levelwalk
