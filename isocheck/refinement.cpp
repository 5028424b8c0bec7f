#include "isocheck/refinement.h"

#include <algorithm>

#include "common/interrupt.h"

namespace isocheck {
namespace {

constexpr std::uint64_t kClosingTag = 0x636c6f7365ULL;

}  // namespace

Refiner::Refiner(const IndexedGraph& graph, Partition& partition)
    : graph_(graph),
      partition_(partition),
      queued_(graph.vertexCount(), 0),
      arcsInto_(graph.vertexCount(), 0),
      arcsFrom_(graph.vertexCount(), 0) {}

void Refiner::queueCell(Index start) {
    if (queued_[start]) return;
    queued_[start] = 1;
    (partition_.cellSize(start) == 1 ? singletonQueue_ : cellQueue_).push_back(start);
}

void Refiner::individualize(Index vertex) {
    const Index start = partition_.cellOf(vertex);
    const Index single = partition_.individualize(vertex);
    noteIfSingleton(start);
    noteIfSingleton(single);
    queueCell(single);
}

// Singleton cells go first: they are cheap and split the most per arc.
Index Refiner::popSplitter() {
    Index start = singletonHead_ < singletonQueue_.size() ? singletonQueue_[singletonHead_++]
                                                          : cellQueue_[cellHead_++];
    queued_[start] = 0;
    return start;
}

void Refiner::clearQueue() {
    for (std::size_t i = singletonHead_; i < singletonQueue_.size(); ++i) {
        queued_[singletonQueue_[i]] = 0;
    }
    for (std::size_t i = cellHead_; i < cellQueue_.size(); ++i) queued_[cellQueue_[i]] = 0;
    singletonQueue_.clear();
    cellQueue_.clear();
    singletonHead_ = 0;
    cellHead_ = 0;
}

bool Refiner::refine(NodeTrace& trace) {
    while (singletonHead_ < singletonQueue_.size() || cellHead_ < cellQueue_.size()) {
        // Every node of the canonical search refines, so each splitter is a
        // step at which a SIGINT ends the search, however long it would run.
        common::throwIfInterrupted();
        const Index splitter = popSplitter();
        std::uint64_t hash = mixTrace(splitter, partition_.cellSize(splitter));
        countArcs(splitter);
        hash = splitTouchedCells(hash);
        hash = recordNewSingletons(hash);
        if (!trace.record(hash)) {
            clearQueue();
            return false;
        }
        if (partition_.isDiscrete()) break;
    }
    clearQueue();
    return trace.record(mixTrace(kClosingTag, partition_.cellCount()));
}

void Refiner::countArcs(Index splitter) {
    touched_.clear();
    const bool symmetric = graph_.isSymmetric();
    for (Index vertex : partition_.cellElements(splitter)) {
        for (const Neighbour& source : graph_.predecessors(vertex)) {
            if (arcsInto_[source.vertex] == 0 && arcsFrom_[source.vertex] == 0) {
                touched_.push_back(source.vertex);
            }
            arcsInto_[source.vertex] += source.multiplicity;
        }
        if (symmetric) continue;
        for (const Neighbour& target : graph_.successors(vertex)) {
            if (arcsInto_[target.vertex] == 0 && arcsFrom_[target.vertex] == 0) {
                touched_.push_back(target.vertex);
            }
            arcsFrom_[target.vertex] += target.multiplicity;
        }
    }
}

std::uint64_t Refiner::splitTouchedCells(std::uint64_t hash) {
    byCell_.clear();
    for (Index vertex : touched_) {
        const Index cell = partition_.cellOf(vertex);
        if (partition_.cellSize(cell) > 1) {
            const std::uint64_t count =
                (static_cast<std::uint64_t>(arcsInto_[vertex]) << 32) | arcsFrom_[vertex];
            byCell_.push_back({cell, vertex, count});
        }
        arcsInto_[vertex] = 0;
        arcsFrom_[vertex] = 0;
    }
    // Cells in place order and, within a cell, vertices by count: the order in
    // which cells split and fragments are queued depends on places only.
    std::sort(byCell_.begin(), byCell_.end(), [](const TouchedVertex& a, const TouchedVertex& b) {
        return a.cell != b.cell ? a.cell < b.cell : a.count < b.count;
    });
    std::size_t begin = 0;
    while (begin < byCell_.size()) {
        std::size_t end = begin + 1;
        while (end < byCell_.size() && byCell_[end].cell == byCell_[begin].cell) ++end;
        hash = splitCell(begin, end, hash);
        begin = end;
    }
    return hash;
}

// Splits the cell of the touched vertices byCell_[begin, end): vertices without
// arcs to or from the splitter stay in front, the touched ones follow in
// ascending order of their counts, one fragment per count.
std::uint64_t Refiner::splitCell(std::size_t begin, std::size_t end, std::uint64_t hash) {
    const Index start = byCell_[begin].cell;
    const Index cellEnd = partition_.cellEnd(start);
    const Index touchedCount = static_cast<Index>(end - begin);
    hash = mixTrace(hash, start);
    if (touchedCount == cellEnd - start && byCell_[begin].count == byCell_[end - 1].count) {
        return mixTrace(hash, byCell_[begin].count);
    }
    const Index firstTouched = cellEnd - touchedCount;
    fragments_.clear();
    if (firstTouched > start) fragments_.push_back(start);
    for (std::size_t i = begin; i < end; ++i) {
        const Index place = firstTouched + static_cast<Index>(i - begin);
        partition_.moveTo(byCell_[i].vertex, place);
        if (i == begin || byCell_[i].count != byCell_[i - 1].count) {
            fragments_.push_back(place);
            hash = mixTrace(hash, byCell_[i].count);
        }
    }
    // Split from the back, so that the cell at start always holds the places
    // still to be cut.
    for (std::size_t f = fragments_.size() - 1; f > 0; --f) {
        partition_.splitAt(start, fragments_[f]);
    }

    std::size_t largest = 0;
    for (std::size_t f = 0; f < fragments_.size(); ++f) {
        const Index size = partition_.cellSize(fragments_[f]);
        hash = mixTrace(hash, size);
        noteIfSingleton(fragments_[f]);
        if (size > partition_.cellSize(fragments_[largest])) largest = f;
    }
    const bool wasQueued = queued_[start] != 0;
    for (std::size_t f = 0; f < fragments_.size(); ++f) {
        if (wasQueued || f != largest) queueCell(fragments_[f]);
    }
    return hash;
}

void Refiner::noteIfSingleton(Index start) {
    if (partition_.cellSize(start) == 1) newSingletons_.push_back(partition_.element(start));
}

// Folds in, for each new singleton in turn, its place and the multiset of its
// arcs to and from vertices that are singletons now, by their places. The
// multiset is summed from mixed entries, so its value does not depend on the
// order of the vertex's lists.
std::uint64_t Refiner::recordNewSingletons(std::uint64_t hash) {
    const bool symmetric = graph_.isSymmetric();
    for (Index vertex : newSingletons_) {
        std::uint64_t arcs = 0;
        for (const Neighbour& target : graph_.successors(vertex)) {
            if (partition_.cellSize(partition_.cellOf(target.vertex)) == 1) {
                arcs += mixTrace(2 * std::uint64_t{partition_.placeOf(target.vertex)},
                                 target.multiplicity);
            }
        }
        if (!symmetric) {
            for (const Neighbour& source : graph_.predecessors(vertex)) {
                if (partition_.cellSize(partition_.cellOf(source.vertex)) == 1) {
                    arcs += mixTrace(2 * std::uint64_t{partition_.placeOf(source.vertex)} + 1,
                                     source.multiplicity);
                }
            }
        }
        hash = mixTrace(hash, mixTrace(partition_.placeOf(vertex), arcs));
    }
    newSingletons_.clear();
    return hash;
}

}  // namespace isocheck
