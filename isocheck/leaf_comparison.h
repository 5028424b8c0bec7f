// Comparison of search leaves by their relabelled graphs. A leaf is a
// labelling: every vertex gets as label its place in the leaf's vertex order,
// and the relabelled graph lists, for each label in turn, the labels of the
// vertex's successors in ascending order with their multiplicities. Two leaves
// with equal relabelled graphs differ by an automorphism.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "isocheck/indexed_graph.h"

namespace isocheck {

// LeafLabelling: a leaf's vertices in label order, and every vertex's label.
struct LeafLabelling {
    std::span<const Index> elements;
    std::span<const Index> labels;
};

class LeafComparer {
  public:
    // The comparer reads the graph given, which must outlive it.
    explicit LeafComparer(const IndexedGraph& graph);

    // isAutomorphism tells whether mapping the vertex labelled i in from to the
    // vertex labelled i in to, for every i, maps the graph onto itself, that
    // is whether the two relabelled graphs are equal. Costs O(n + m).
    bool isAutomorphism(const LeafLabelling& from, const LeafLabelling& to);

    // compare orders the relabelled graphs of two leaves: label by label, a
    // shorter successor list first, then the first differing (label,
    // multiplicity) entry. Returns -1, 0 or 1 as a's graph is less, equal or
    // greater.
    int compare(const LeafLabelling& a, const LeafLabelling& b);

  private:
    void relabelRow(const LeafLabelling& leaf, Index label, std::vector<Neighbour>& row) const;

    const IndexedGraph& graph_;
    std::vector<std::uint32_t> stamp_;
    std::vector<std::uint32_t> multiplicity_;
    std::uint32_t currentStamp_ = 0;
    std::vector<Neighbour> rowA_;
    std::vector<Neighbour> rowB_;
};

}  // namespace isocheck
