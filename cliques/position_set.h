// PositionSet: an ordered set of positions 0..universe-1, packed 64 to a
// machine word, so that set operations cost one pass over universe/64 words
// and the members are found in ascending order by counting trailing zeros.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace cliques {

// Position: the place of a vertex in the enumerator's vertex list, from 0.
using Position = std::size_t;

// kNoPosition: what the searches return when the set has no such member.
inline constexpr Position kNoPosition = std::numeric_limits<Position>::max();

class PositionSet {
  public:
    // Makes the empty set over the positions 0..universe-1.
    explicit PositionSet(std::size_t universe);

    // allOf returns the set {0, ..., universe-1}.
    static PositionSet allOf(std::size_t universe);

    std::size_t universe() const noexcept { return universe_; }

    // empty tells whether the set has no member.
    bool empty() const noexcept;

    // count returns the number of members.
    std::size_t count() const noexcept;

    // least returns the least member, or kNoPosition when the set is empty.
    Position least() const noexcept { return nextFrom(0); }

    // nextFrom returns the least member >= position, or kNoPosition when
    // there is none (position may be universe()).
    Position nextFrom(Position position) const noexcept;

    // contains, insert and remove take a position below universe().
    bool contains(Position position) const noexcept {
        return (words_[position / kWordBits] >> (position % kWordBits)) & 1U;
    }
    void insert(Position position) noexcept {
        words_[position / kWordBits] |= Word{1} << (position % kWordBits);
    }
    void remove(Position position) noexcept {
        words_[position / kWordBits] &= ~(Word{1} << (position % kWordBits));
    }

    // assignIntersection and assignDifference make this set a ∩ b or a ∖ b,
    // reusing its storage; all three sets have the same universe.
    void assignIntersection(const PositionSet& a, const PositionSet& b) noexcept;
    void assignDifference(const PositionSet& a, const PositionSet& b) noexcept;

    // forEach calls visit with each member, in ascending order.
    template <typename Visit>
    void forEach(Visit visit) const {
        for (std::size_t index = 0; index < words_.size(); ++index) {
            for (Word word = words_[index]; word != 0; word &= word - 1) {
                visit(index * kWordBits + static_cast<Position>(std::countr_zero(word)));
            }
        }
    }

    friend bool operator==(const PositionSet&, const PositionSet&) = default;

  private:
    using Word = std::uint64_t;
    static constexpr std::size_t kWordBits = 64;

    std::size_t universe_;
    std::vector<Word> words_;
};

}  // namespace cliques
