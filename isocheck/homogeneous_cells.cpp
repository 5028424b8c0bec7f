/*
 * Checks whether every non-singleton cell of an equitable partition is joined all-or-nothing.
 * holds walks the cells from a given place and compares each vertex's loops with those of the
 * cell's first vertex. It then hands the vertex to vertexJoinsAllOrNothing, which tallies its arcs
 * by target cell in arrays indexed by a cell's starting place, reused for every vertex through
 * stamps.
 */
#include "isocheck/homogeneous_cells.h"

#include <algorithm>

namespace isocheck {
namespace {

// Scans the whole successor list for the vertex itself; 0 means the vertex has no loop.
std::uint32_t loopMultiplicity(const IndexedGraph& graph, Index vertex) {
    for (const Neighbour& arc : graph.successors(vertex)) {
        if (arc.vertex == vertex) return arc.multiplicity;
    }
    return 0;
}

}  // namespace

HomogeneityTest::HomogeneityTest(const IndexedGraph& graph)
    : graph_(graph),
      stamp_(graph.vertexCount(), 0),
      count_(graph.vertexCount(), 0),
      multiplicity_(graph.vertexCount(), 0) {}

bool HomogeneityTest::holds(const Partition& partition, Index from) {
    const Index vertexCount = partition.vertexCount();
    for (Index start = from; start < vertexCount; start = partition.cellEnd(start)) {
        if (partition.cellSize(start) == 1) continue;
        const auto cell = partition.cellElements(start);
        const std::uint32_t loops = loopMultiplicity(graph_, cell.front());
        for (Index vertex : cell) {
            if (loopMultiplicity(graph_, vertex) != loops) return false;
            if (!vertexJoinsAllOrNothing(partition, vertex, start)) return false;
        }
    }
    return true;
}

// Arcs into singleton cells need no look: the partition is equitable, so every
// vertex of a cell has the same multiplicity towards a singleton.
bool HomogeneityTest::vertexJoinsAllOrNothing(const Partition& partition, Index vertex,
                                              Index ownCell) {
    // When the stamp wraps to 0, all stamps are cleared, since an old stamp equal to the new one
    // would make a cell look already met for this vertex.
    if (++currentStamp_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0);
        currentStamp_ = 1;
    }
    touchedCells_.clear();
    for (const Neighbour& arc : graph_.successors(vertex)) {
        const Index cell = partition.cellOf(arc.vertex);
        if (arc.vertex == vertex || partition.cellSize(cell) == 1) continue;
        if (stamp_[cell] != currentStamp_) {
            stamp_[cell] = currentStamp_;
            count_[cell] = 0;
            multiplicity_[cell] = arc.multiplicity;
            touchedCells_.push_back(cell);
        } else if (multiplicity_[cell] != arc.multiplicity) {
            return false;
        }
        ++count_[cell];
    }
    for (Index cell : touchedCells_) {
        // Cells the vertex never reaches are joined to none and never appear here. A reached cell
        // of 4 vertices needs a count of 4, or 3 when it is the vertex's own cell.
        const Index others = partition.cellSize(cell) - (cell == ownCell ? 1 : 0);
        if (count_[cell] != others) return false;
    }
    return true;
}

}  // namespace isocheck
