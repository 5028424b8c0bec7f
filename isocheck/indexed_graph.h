// The form of a graph that the canonical labelling works on: the vertices of
// the range renumbered 0..n-1 by their place in it, and for every vertex its
// successors and its predecessors, each list sorted and with repeated
// neighbours merged into one entry that carries their multiplicity.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/graph.h"

namespace isocheck {

// Index: a vertex's place in its range, 0..n-1.
using Index = std::uint32_t;

// Neighbour: a neighbouring vertex and the number of arcs that lead to it
// (or come from it).
struct Neighbour {
    Index vertex;
    std::uint32_t multiplicity;
    friend bool operator==(const Neighbour&, const Neighbour&) = default;
};

class IndexedGraph {
  public:
    // fromGraph renumbers the graph. Raises the index failure for the first
    // successor outside the Bounds (vertices ascending, each list in its stored
    // order), and Failure when the graph has 2^32 or more vertices or edges.
    static IndexedGraph fromGraph(const common::Graph& graph);

    // induced returns the subgraph on the given vertices, which must be
    // ascending: its vertex i is vertices[i], and arcs that leave the set are
    // dropped. localIndex is working space of vertexCount() entries, whose
    // content does not matter. Never fails.
    IndexedGraph induced(std::span<const Index> vertices, std::vector<Index>& localIndex) const;

    Index vertexCount() const noexcept { return static_cast<Index>(successorStart_.size() - 1); }

    // successors returns the vertex's successors ascending, with multiplicities.
    std::span<const Neighbour> successors(Index vertex) const noexcept {
        return {successors_.data() + successorStart_[vertex],
                successors_.data() + successorStart_[vertex + 1]};
    }

    // predecessors returns the vertices with an arc to the vertex, ascending,
    // with multiplicities.
    std::span<const Neighbour> predecessors(Index vertex) const noexcept {
        return {predecessors_.data() + predecessorStart_[vertex],
                predecessors_.data() + predecessorStart_[vertex + 1]};
    }

    // isSymmetric tells whether every arc has a reverse arc of the same
    // multiplicity, so that successors and predecessors coincide.
    bool isSymmetric() const noexcept { return symmetric_; }

    // hasRepeatedArcs tells whether some arc other than a loop has a
    // multiplicity above 1.
    bool hasRepeatedArcs() const noexcept { return repeatedArcs_; }

  private:
    void deriveProperties();

    std::vector<std::size_t> successorStart_;
    std::vector<Neighbour> successors_;
    std::vector<std::size_t> predecessorStart_;
    std::vector<Neighbour> predecessors_;
    bool symmetric_ = true;
    bool repeatedArcs_ = false;
};

}  // namespace isocheck
