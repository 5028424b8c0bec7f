/*
 * Tests buildDotDescription, which turns labelled nodes and edges into a DotDescription, and
 * renderDotCompact, which prints that description as one line of DOT. In the expected text, node
 * statements come first and edge statements second, each in input order and with repeats kept.
 * Labels never appear in the text. An undirected build drops each edge whose first vertex is
 * greater than its second.
 */
#include "drawgraph/dot_description.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace drawgraph {
namespace {

struct TextCase {
    const char* name;
    std::vector<Vertex> nodes;
    std::vector<std::pair<Vertex, Vertex>> edges;
    bool directed;
    const char* text;
};

// In the undirected rows, {3, 1} is dropped because 3 > 1, while the self-loop {3, 3} stays. {-5,
// 2} stays and {2, -5} is dropped, which shows the comparison uses signed values. Edge vertices
// need no node statement, as "a node named only by an edge" shows.
const TextCase kTextCases[] = {
    {"empty lists", {}, {}, true, "digraph {}"},
    {"the drawn graph",
     {1, 2, 3, 4},
     {{1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}},
     true,
     "digraph {1;2;3;4;1 -> 3;1 -> 4;2 -> 3;2 -> 4;3 -> 4;}"},
    {"a repeated node keeps both statements", {1, 1}, {}, true, "digraph {1;1;}"},
    {"a node named only by an edge", {1}, {{1, 2}}, true, "digraph {1;1 -> 2;}"},
    {"negative and zero", {-2, 0}, {{-2, 0}}, true, "digraph {-2;0;-2 -> 0;}"},
    {"a self-loop", {3}, {{3, 3}}, true, "digraph {3;3 -> 3;}"},
    {"directed keeps every edge",
     {1, 3},
     {{3, 1}, {1, 3}, {1, 3}},
     true,
     "digraph {1;3;3 -> 1;1 -> 3;1 -> 3;}"},
    {"undirected drops edges going down",
     {1, 3},
     {{1, 3}, {3, 1}, {3, 3}},
     false,
     "graph {1;3;1 -- 3;3 -- 3;}"},
    {"undirected compares signed values", {}, {{-5, 2}, {2, -5}}, false, "graph {-5 -- 2;}"},
    {"extreme vertices",
     {INT64_MIN, INT64_MAX},
     {},
     true,
     "digraph {-9223372036854775808;9223372036854775807;}"},
};

TEST(DotDescriptionTest, RendersOneLineForEachCase) {
    for (const TextCase& testCase : kTextCases) {
        SCOPED_TRACE(testCase.name);
        // Labels are set to 0 throughout because only the vertices and the directed flag can
        // affect the text.
        std::vector<LabelledNode<int>> nodes;
        for (Vertex node : testCase.nodes) nodes.push_back({node, 0});
        std::vector<LabelledEdge<int>> edges;
        for (auto [from, to] : testCase.edges) edges.push_back({from, to, 0});
        EXPECT_EQ(renderDotCompact(buildDotDescription(nodes, edges, testCase.directed)),
                  testCase.text);
    }
}

// Without the third argument, the description is directed and not strict. A downward edge such as
// 2 -> 1 is therefore kept, and label types other than int are accepted.
TEST(DotDescriptionTest, BuildsDirectedUnstrictDescriptionByDefault) {
    const DotDescription description =
        buildDotDescription(std::vector<LabelledNode<std::string>>{{2, ""}},
                            std::vector<LabelledEdge<bool>>{{2, 1, true}});
    EXPECT_TRUE(description.directed);
    EXPECT_FALSE(description.strict);
    EXPECT_EQ(description.nodes, std::vector<NodeStatement>{{2}});
    EXPECT_EQ(description.edges, (std::vector<EdgeStatement>{{2, 1}}));
}

// Labels containing a semicolon, quotes and a newline, and a double edge label, still give the
// same text as empty labels.
TEST(DotDescriptionTest, LabelsNeverReachTheText) {
    const std::string plain = renderDotCompact(
        buildDotDescription(std::vector<LabelledNode<std::string>>{{1, ""}, {2, ""}},
                            std::vector<LabelledEdge<bool>>{{1, 2, true}}));
    const std::string labelled = renderDotCompact(
        buildDotDescription(std::vector<LabelledNode<std::string>>{{1, "one; two"}, {2, "\"x\"\n"}},
                            std::vector<LabelledEdge<double>>{{1, 2, 2.5}}));
    EXPECT_EQ(plain, "digraph {1;2;1 -> 2;}");
    EXPECT_EQ(labelled, plain);
}

// A description built by hand is rendered as it stands. The edge {2, 1} is printed in an
// undirected graph, because the dropping happens in buildDotDescription and not in
// renderDotCompact.
TEST(DotDescriptionTest, WritesStrictBeforeTheKeyword) {
    DotDescription description;
    description.strict = true;
    EXPECT_EQ(renderDotCompact(description), "strict digraph {}");
    description.directed = false;
    description.edges = {{2, 1}};
    EXPECT_EQ(renderDotCompact(description), "strict graph {2 -- 1;}");
}

}  // namespace
}  // namespace drawgraph
