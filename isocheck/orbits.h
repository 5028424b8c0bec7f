// The orbits of the automorphisms the search has found, kept as disjoint sets
// whose representative is always the least vertex of its orbit.
#pragma once

#include <span>
#include <vector>

#include "isocheck/indexed_graph.h"

namespace isocheck {

class Orbits {
  public:
    // Starts with every vertex in an orbit of its own.
    explicit Orbits(Index vertexCount);

    // representative returns the least vertex of the vertex's orbit.
    Index representative(Index vertex);

    // join merges the orbits of every vertex v and image[v] for the
    // automorphism given as its list of images.
    void join(std::span<const Index> image);

  private:
    std::vector<Index> parent_;
};

}  // namespace isocheck
