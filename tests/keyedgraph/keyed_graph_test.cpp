/*
 * Checks how graphFromRecords turns keyed records into a graph and how keyToVertex finds a key:
 * vertices are the records in ascending key order, and each neighbour key becomes an edge to the
 * position keyToVertex reports for it. The tables compare the formatted edge and vertex lists, so
 * edge order, repeated edges and dropped keys all count.
 */
#include "keyedgraph/keyed_graph.h"

#include <gtest/gtest.h>

#include "common/value_text.h"

namespace {

using keyedgraph::NodeRecord;

// Builds a key from decimal text, for keys that no machine integer holds.
mpz_class big(const char* digits) { return mpz_class(digits); }

TEST(GraphFromRecords, ListsEdgesAndVerticesInKeyOrder) {
    struct Row {
        const char* name;
        std::vector<NodeRecord> records;
        std::string edges;
        std::string vertices;
    };
    // Out of order: sorted keys 10, 20, 30 make b vertex 0, c vertex 1 and a vertex 2, so b's
    // neighbours 30 and 20 give (0,2),(0,1) in the order listed. Keys that match no record, such
    // as 9 or 2^64, give no edge; repeated ones give repeated edges.
    const Row rows[] = {
        {"built-in records",
         {{"Node 1", 1, {3, 4}}, {"Node 2", 2, {3, 4}}, {"Node 3", 3, {4}}, {"Node 4", 4, {}}},
         "[(0,2),(0,3),(1,2),(1,3),(2,3)]",
         "[0,1,2,3]"},
        {"no records", {}, "[]", "[]"},
        {"keys out of order",
         {{"a", 30, {10}}, {"b", 10, {30, 20}}, {"c", 20, {}}},
         "[(0,2),(0,1),(2,0)]",
         "[0,1,2]"},
        {"duplicate keys: 1 is found at the first midpoint, position 1",
         {{"a", 1, {1}}, {"b", 1, {}}, {"c", 2, {1}}},
         "[(0,1),(2,1)]",
         "[0,1,2]"},
        {"two equal keys: found at position 0", {{"a", 1, {1}}, {"b", 1, {}}}, "[(0,0)]", "[0,1]"},
        {"three equal keys: found at position 1",
         {{"a", 1, {1}}, {"b", 1, {}}, {"c", 1, {}}},
         "[(0,1)]",
         "[0,1,2]"},
        {"unknown, repeated and own keys",
         {{"a", 1, {9, 2, 2, 1}}, {"b", 2, {}}},
         "[(0,1),(0,1),(0,0)]",
         "[0,1]"},
        {"negative keys and keys beyond 64 bits",
         {{"a", big("100000000000000000000"), {-5}},
          {"b", -5, {big("100000000000000000000"), big("-100000000000000000000")}},
          {"c", big("-100000000000000000000"), {big("18446744073709551616")}}},
         "[(1,2),(1,0),(2,1)]",
         "[0,1,2]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        common::Graph graph = keyedgraph::graphFromRecords(row.records);
        EXPECT_EQ(common::formatValue(common::graphEdges(graph)), row.edges);
        EXPECT_EQ(common::formatValue(common::graphVertices(graph)), row.vertices);
    }
}

// Trace: keys sort to 3, 7, 7, so the unlabelled record is vertex 0, z vertex 1 and y vertex 2;
// key 7 is met at midpoint 1, and y's two 3s give two edges to 0.
TEST(GraphFromRecords, SortIsStableAndLabelsPlayNoPart) {
    // Equal keys keep their input order: the record listed first becomes
    // vertex 0 and carries its own neighbour keys.
    common::Graph graph =
        keyedgraph::graphFromRecords({{"z", 7, {}}, {"", 3, {7}}, {"y", 7, {3, 3}}});
    EXPECT_EQ(common::formatValue(common::graphEdges(graph)), "[(0,1),(2,0),(2,0)]");
}

TEST(KeyToVertex, ReportsTheFirstPositionTheSearchMeets) {
    // Six keys: the first midpoint is (0+5)/2 = 2, so key 2 is reported at 2 although positions 1
    // and 3 hold it too.
    const std::vector<mpz_class> keys{1, 2, 2, 2, 5, 8};
    struct Row {
        mpz_class key;
        std::optional<common::Vertex> vertex;
    };
    const Row rows[] = {
        {1, 0}, {2, 2}, {5, 4}, {8, 5}, {0, std::nullopt}, {3, std::nullopt}, {9, std::nullopt}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key.get_str());
        EXPECT_EQ(keyedgraph::keyToVertex(keys, row.key), row.vertex);
    }
    EXPECT_EQ(keyedgraph::keyToVertex({}, 1), std::nullopt);
}

}  // namespace
