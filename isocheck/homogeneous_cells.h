// A test that lets the search stop early below a node: an equitable partition
// whose non-singleton cells are joined all-or-nothing (every vertex of a cell
// has arcs of one multiplicity to all other vertices of each non-singleton
// cell or to none, and the vertices of a cell have equally many loops) is kept
// by every permutation that maps each cell onto itself. All leaves below such a
// node are then images of each other, and any one of them serves for all.
// Stars, edgeless and complete graphs and their like are settled at once.
#pragma once

#include <cstdint>
#include <vector>

#include "isocheck/indexed_graph.h"
#include "isocheck/partition.h"

namespace isocheck {

class HomogeneityTest {
  public:
    // The test reads the graph given, which must outlive it.
    explicit HomogeneityTest(const IndexedGraph& graph);

    // holds tells whether the equitable partition's non-singleton cells are
    // joined all-or-nothing; every cell before place from must be a singleton.
    // Stops at the first vertex that breaks the rule.
    bool holds(const Partition& partition, Index from);

  private:
    bool vertexJoinsAllOrNothing(const Partition& partition, Index vertex, Index ownCell);

    const IndexedGraph& graph_;
    std::vector<std::uint32_t> stamp_;
    std::vector<Index> count_;
    std::vector<std::uint32_t> multiplicity_;
    std::vector<Index> touchedCells_;
    std::uint32_t currentStamp_ = 0;
};

}  // namespace isocheck
