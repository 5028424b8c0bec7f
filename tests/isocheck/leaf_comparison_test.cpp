// LeafComparer: leaves are told apart by multiplicities as well as by arcs.
// The search's traces usually settle the order of leaves first, so these
// cases check the comparer itself.
#include "isocheck/leaf_comparison.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/graph.h"
#include "isocheck/indexed_graph.h"

namespace isocheck {
namespace {

// The labelling that gives vertex elements[i] the label i.
struct Labelling {
    std::vector<Index> elements;
    std::vector<Index> labels;

    explicit Labelling(std::vector<Index> order)
        : elements(std::move(order)), labels(elements.size()) {
        for (Index label = 0; label < elements.size(); ++label) labels[elements[label]] = label;
    }
    LeafLabelling view() const { return {elements, labels}; }
};

TEST(LeafComparer, TellsLabellingsApartByMultiplicity) {
    // 0 -> 1 twice, 2 -> 3 once, 1 <-> 3.
    const IndexedGraph graph = IndexedGraph::fromGraph(
        common::buildGraph({0, 3}, {{0, 1}, {0, 1}, {2, 3}, {1, 3}, {3, 1}}));
    LeafComparer comparer(graph);
    const Labelling identity({0, 1, 2, 3});
    const Labelling swapped({2, 3, 0, 1});  // maps the double arc onto the single one
    EXPECT_FALSE(comparer.isAutomorphism(identity.view(), swapped.view()));
    const int order = comparer.compare(identity.view(), swapped.view());
    EXPECT_NE(order, 0);
    EXPECT_EQ(comparer.compare(swapped.view(), identity.view()), -order);
    EXPECT_TRUE(comparer.isAutomorphism(identity.view(), identity.view()));
    EXPECT_EQ(comparer.compare(swapped.view(), swapped.view()), 0);
}

TEST(LeafComparer, FindsAutomorphismsOfAMultigraph) {
    // Two copies of 0 -> 1 twice with a loop on 1.
    const IndexedGraph graph = IndexedGraph::fromGraph(
        common::buildGraph({0, 3}, {{0, 1}, {0, 1}, {1, 1}, {2, 3}, {2, 3}, {3, 3}}));
    LeafComparer comparer(graph);
    const Labelling identity({0, 1, 2, 3});
    const Labelling copiesSwapped({2, 3, 0, 1});
    const Labelling endsSwapped({1, 0, 2, 3});
    EXPECT_TRUE(comparer.isAutomorphism(identity.view(), copiesSwapped.view()));
    EXPECT_EQ(comparer.compare(identity.view(), copiesSwapped.view()), 0);
    EXPECT_FALSE(comparer.isAutomorphism(identity.view(), endsSwapped.view()));
}

}  // namespace
}  // namespace isocheck
