/*
 * Implements the word-level operations of PositionSet; each keeps the bits at and above universe
 * zero, which empty, count and the searches depend on.
 */
#include "cliques/position_set.h"

#include <algorithm>

namespace cliques {

// The word count rounds up: universe 130 needs (130 + 63) / 64 = 3 words, and universe 0 needs
// none.
PositionSet::PositionSet(std::size_t universe)
    : universe_(universe), words_((universe + kWordBits - 1) / kWordBits, 0) {}

PositionSet PositionSet::allOf(std::size_t universe) {
    PositionSet set(universe);
    std::fill(set.words_.begin(), set.words_.end(), ~Word{0});
    // Positions at and above universe in the last word are never members.
    if (const std::size_t used = universe % kWordBits; used != 0) {
        // For universe 130, used is 2 and the last word becomes binary 11, which holds positions
        // 128 and 129 only.
        set.words_.back() = (Word{1} << used) - 1;
    }
    return set;
}

bool PositionSet::empty() const noexcept {
    return std::all_of(words_.begin(), words_.end(), [](Word word) { return word == 0; });
}

std::size_t PositionSet::count() const noexcept {
    std::size_t members = 0;
    for (Word word : words_) members += static_cast<std::size_t>(std::popcount(word));
    return members;
}

Position PositionSet::nextFrom(Position position) const noexcept {
    std::size_t index = position / kWordBits;
    if (index >= words_.size()) return kNoPosition;
    // Members below position in its own word are masked off.
    Word word = words_[index] & (~Word{0} << (position % kWordBits));
    while (word == 0) {
        if (++index == words_.size()) return kNoPosition;
        word = words_[index];
    }
    // countr_zero locates the least set bit; the word is nonzero once the loop ends.
    return index * kWordBits + static_cast<Position>(std::countr_zero(word));
}

void PositionSet::assignIntersection(const PositionSet& a, const PositionSet& b) noexcept {
    for (std::size_t index = 0; index < words_.size(); ++index) {
        words_[index] = a.words_[index] & b.words_[index];
    }
}

void PositionSet::assignDifference(const PositionSet& a, const PositionSet& b) noexcept {
    for (std::size_t index = 0; index < words_.size(); ++index) {
        words_[index] = a.words_[index] & ~b.words_[index];
    }
}

}  // namespace cliques
