// NeighbourTable: for every position k of the enumerator's vertex list, the
// neighbour set N(k): the positions j != k to which the relation leads from
// k. The relation is taken in the one direction it is given and never made
// symmetric: j in N(k) says nothing about k in N(j).
#pragma once

#include <cstddef>
#include <vector>

#include "cliques/position_set.h"
#include "common/interrupt.h"

namespace cliques {

class NeighbourTable {
  public:
    // Builds the table for the positions 0..size-1 in one pass: for each k
    // ascending, relates(k, j) is asked for every j = 0..size-1 ascending,
    // j = k included, and j joins N(k) when the answer is true and j != k.
    // A failure raised by relates is not caught. Raises Interrupt when a
    // SIGINT arrives in the main thread during the build.
    template <typename Relates>
    NeighbourTable(std::size_t size, Relates relates) {
        neighbours_.reserve(size);
        for (Position k = 0; k < size; ++k) {
            common::throwIfInterrupted();
            PositionSet set(size);
            for (Position j = 0; j < size; ++j) {
                if (relates(k, j) && j != k) set.insert(j);
            }
            neighbours_.push_back(std::move(set));
        }
    }

    // size returns the number of positions.
    std::size_t size() const noexcept { return neighbours_.size(); }

    // neighbours returns N(k). Raises std::out_of_range when k >= size(), an
    // internal error that the enumerator never commits.
    const PositionSet& neighbours(Position k) const;

  private:
    std::vector<PositionSet> neighbours_;
};

}  // namespace cliques
