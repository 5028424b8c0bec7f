#include "cliques/clique_enumerator.h"

#include <stdexcept>

#include "common/interrupt.h"

namespace cliques {
namespace {

// Frame: the sets of one recursion level. candidates and excluded start as
// the call's P and X and become the running P' and X' as the loop advances;
// loop is D; current is the loop's position now being recursed into.
struct Frame {
    explicit Frame(std::size_t universe)
        : candidates(universe), excluded(universe), loop(universe) {}

    PositionSet candidates;
    PositionSet excluded;
    PositionSet loop;
    Position current = kNoPosition;
};

// CliqueSearch: the recursion of extendClique on an explicit stack of
// frames. A frame's storage is made when its depth is first reached and
// reused by every later call at that depth, so a call allocates nothing.
class CliqueSearch {
  public:
    CliqueSearch(const NeighbourTable& table, const PositionSet& clique, const CliqueReport& report)
        : table_(table), clique_(clique), report_(report) {}

    void run(const PositionSet& candidates, const PositionSet& excluded) {
        frames_.emplace_back(table_.size());
        frames_[0].candidates = candidates;
        frames_[0].excluded = excluded;
        if (!open(frames_[0])) return;
        std::size_t depth = 0;
        for (;;) {
            // Each branch of the search is a step at which a SIGINT ends it.
            common::throwIfInterrupted();
            if (frames_[depth].current == kNoPosition) {
                // The call at this depth is done: back to its caller's loop.
                if (depth == 0) return;
                --depth;
                advance(frames_[depth]);
                continue;
            }
            if (depth + 1 == frames_.size()) frames_.emplace_back(table_.size());
            Frame& frame = frames_[depth];
            Frame& next = frames_[depth + 1];
            const Position v = frame.current;
            const PositionSet& neighbours = table_.neighbours(v);
            next.candidates.assignIntersection(neighbours, frame.candidates);
            next.excluded.assignIntersection(neighbours, frame.excluded);
            clique_.insert(v);
            if (open(next)) {
                ++depth;
            } else {
                advance(frame);
            }
        }
    }

  private:
    // open starts the call whose P and X the frame holds: it reports R when
    // both are empty, otherwise computes D and its first position. Returns
    // whether the call has a candidate to recurse into.
    bool open(Frame& frame) {
        if (frame.candidates.empty()) {
            // D = P ∖ N(u) is empty whatever the pivot u.
            if (frame.excluded.empty()) report_(clique_);
            frame.current = kNoPosition;
            return false;
        }
        const Position pivot = choosePivot(frame.candidates, frame.excluded);
        frame.loop.assignDifference(frame.candidates, table_.neighbours(pivot));
        frame.current = frame.loop.least();
        return frame.current != kNoPosition;
    }

    // advance ends the loop step of the frame's current position v: v leaves
    // R and P' and joins X', and the loop moves to the next position of D.
    void advance(Frame& frame) {
        const Position v = frame.current;
        clique_.remove(v);
        frame.candidates.remove(v);
        frame.excluded.insert(v);
        frame.current = frame.loop.nextFrom(v + 1);
    }

    const NeighbourTable& table_;
    PositionSet clique_;
    const CliqueReport& report_;
    std::vector<Frame> frames_;
};

}  // namespace

Position choosePivot(const PositionSet& candidates, const PositionSet& excluded) {
    if (const Position least = candidates.least(); least != kNoPosition) return least;
    if (const Position least = excluded.least(); least != kNoPosition) return least;
    throw std::invalid_argument("choosePivot: candidate and excluded sets are both empty");
}

void extendClique(const NeighbourTable& table, const PositionSet& clique,
                  const PositionSet& candidates, const PositionSet& excluded,
                  const CliqueReport& report) {
    const std::size_t size = table.size();
    if (clique.universe() != size || candidates.universe() != size || excluded.universe() != size) {
        throw std::invalid_argument("extendClique: sets and neighbour table differ in size");
    }
    CliqueSearch(table, clique, report).run(candidates, excluded);
}

}  // namespace cliques
