// The trace of a search node: one value for every splitter the refinement
// used on the way from the root to the node, one closing value after each
// refinement, and one for a node laid out from independent parts. A trace depends only on the graph
// and the individualised vertices up to renumbering, so two nodes that an automorphism maps onto
// each other have equal traces. Leaves are ordered by their traces (lexicographic, a proper prefix
// first) before their relabelled graphs; the trace of the node being refined is compared on the fly
// with the first leaf's and the best leaf's, so that a subtree that can neither hold an automorphic
// image of the first leaf nor a leaf below the best one is dropped as soon as that shows.
#pragma once

#include <cstdint>
#include <vector>

namespace isocheck {

// mixTrace folds a value into a running hash; the hash orders nothing, it only
// has to be the same for the same values in the same order.
std::uint64_t mixTrace(std::uint64_t hash, std::uint64_t value) noexcept;

class NodeTrace {
  public:
    // Where a node's trace stands: its length, whether it is still a prefix of
    // the first leaf's trace, and its order against the best leaf's trace so
    // far (-1 less, 0 a prefix of it, +1 greater).
    struct State {
        std::size_t length = 0;
        bool equalToFirst = true;
        int orderToBest = 0;
    };

    // recordFirstPath starts an empty trace that is not compared with anything.
    void recordFirstPath();
    // compareWith makes later records compare against the given traces, which
    // must outlive this object; the current trace is taken as equal to both.
    void compareWith(const std::vector<std::uint64_t>& first,
                     const std::vector<std::uint64_t>& best);

    State state() const noexcept { return state_; }
    // restore cuts the trace back to a node's earlier state.
    void restore(const State& state);

    // record appends a value. Returns false when the node can be pruned: its
    // trace already differs from the first leaf's and is greater than the best
    // leaf's.
    bool record(std::uint64_t value);

    // finishLeaf settles the comparisons of a complete trace: a trace shorter
    // than the other but equal as far as it goes is the lesser.
    void finishLeaf() noexcept;

    // markEqualToBest is called when the current node's leaf became the best.
    void markEqualToBest() noexcept { state_.orderToBest = 0; }

    const std::vector<std::uint64_t>& values() const noexcept { return values_; }

  private:
    std::vector<std::uint64_t> values_;
    State state_;
    const std::vector<std::uint64_t>* first_ = nullptr;
    const std::vector<std::uint64_t>* best_ = nullptr;
};

}  // namespace isocheck
