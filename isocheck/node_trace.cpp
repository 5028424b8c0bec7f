/*
 * Holds a node's trace values. Once compareWith has supplied the first and best leaf traces, each
 * record also updates whether the trace still matches the first one and how it orders against the
 * best one. recordFirstPath and compareWith set the mode, state and restore let the search return
 * to an earlier node, and finishLeaf settles the length cases at a leaf.
 */
#include "isocheck/node_trace.h"

namespace isocheck {

std::uint64_t mixTrace(std::uint64_t hash, std::uint64_t value) noexcept {
    // The finaliser of splitmix64 applied to the sum: every bit of the value
    // reaches every bit of the result.
    std::uint64_t mixed = hash + 0x9e3779b97f4a7c15ULL + value * 0xbf58476d1ce4e5b9ULL;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ULL;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebULL;
    return mixed ^ (mixed >> 31);
}

void NodeTrace::recordFirstPath() {
    values_.clear();
    state_ = State{};
    first_ = nullptr;
    best_ = nullptr;
}

void NodeTrace::compareWith(const std::vector<std::uint64_t>& first,
                            const std::vector<std::uint64_t>& best) {
    first_ = &first;
    best_ = &best;
}

void NodeTrace::restore(const State& state) {
    values_.resize(state.length);
    state_ = state;
}

bool NodeTrace::record(std::uint64_t value) {
    const std::size_t index = values_.size();
    values_.push_back(value);
    state_.length = values_.size();
    if (first_ == nullptr) return true;
    if (state_.equalToFirst && (index >= first_->size() || (*first_)[index] != value)) {
        state_.equalToFirst = false;
    }
    // orderToBest is fixed only once: at the first differing value, or when the trace runs past
    // the end of the best trace. Later values never change it.
    if (state_.orderToBest == 0) {
        if (index >= best_->size()) {
            state_.orderToBest = 1;
        } else if (value != (*best_)[index]) {
            state_.orderToBest = value < (*best_)[index] ? -1 : 1;
        }
    }
    return state_.equalToFirst || state_.orderToBest <= 0;
}

void NodeTrace::finishLeaf() noexcept {
    if (first_ == nullptr) return;
    // A trace equal so far but of another length still differs from the first one.
    if (values_.size() != first_->size()) state_.equalToFirst = false;
    if (state_.orderToBest == 0 && values_.size() < best_->size()) state_.orderToBest = -1;
}

}  // namespace isocheck
