// Refinement of an ordered partition to an equitable one: in the end every two
// vertices of a cell have as many arcs into each cell and as many arcs from
// each cell, counted with multiplicity. Cells wait in a splitter queue; for a
// splitter, the arcs into and from it are counted for the vertices they touch
// only, so a splitter costs its own arcs, not the size of the graph. A split
// cell's fragments follow in ascending order of their counts; all of them but
// one largest are queued (all, when the cell was queued already), so the
// refinement takes O(m log n) steps. Every decision depends on places and
// counts only, never on vertex numbers: renumbering the graph and the
// partition renumbers the result the same way.
//
// Besides the counts, the trace takes the arcs of every vertex that becomes a
// cell of its own, to and from the vertices already alone in their cells, by
// their places. So every arc enters the trace once both its ends have a fixed
// place, and a choice that leads to another relabelled graph shows in the
// trace as soon as the vertices it concerns are placed, not only at a leaf.
#pragma once

#include <cstdint>
#include <vector>

#include "isocheck/indexed_graph.h"
#include "isocheck/node_trace.h"
#include "isocheck/partition.h"

namespace isocheck {

class Refiner {
  public:
    // The refiner works on the partition given, which must outlive it.
    Refiner(const IndexedGraph& graph, Partition& partition);

    // queueCell puts the cell that starts at start in the splitter queue,
    // unless it is queued already.
    void queueCell(Index start);

    // individualize makes the vertex a cell of its own (see
    // Partition::individualize) and queues that cell.
    void individualize(Index vertex);

    // refine splits cells until the queue is empty or the partition is
    // discrete, recording one trace value per splitter and a closing value.
    // Returns false, with the queue emptied, as soon as the trace says the
    // node is pruned. Every split stays in the partition's undo log. Raises
    // Interrupt, before any splitter, when a SIGINT has arrived in the main
    // thread; the refiner is then not to be used again.
    bool refine(NodeTrace& trace);

  private:
    struct TouchedVertex {
        Index cell;
        Index vertex;
        std::uint64_t count;
    };

    Index popSplitter();
    void clearQueue();
    void countArcs(Index splitter);
    std::uint64_t splitTouchedCells(std::uint64_t hash);
    std::uint64_t splitCell(std::size_t begin, std::size_t end, std::uint64_t hash);
    void noteIfSingleton(Index start);
    std::uint64_t recordNewSingletons(std::uint64_t hash);

    const IndexedGraph& graph_;
    Partition& partition_;
    std::vector<Index> singletonQueue_;
    std::vector<Index> cellQueue_;
    std::size_t singletonHead_ = 0;
    std::size_t cellHead_ = 0;
    std::vector<char> queued_;
    // Arcs from each vertex into the splitter and from the splitter to it.
    std::vector<std::uint32_t> arcsInto_;
    std::vector<std::uint32_t> arcsFrom_;
    std::vector<Index> touched_;
    std::vector<TouchedVertex> byCell_;
    std::vector<Index> fragments_;
    // Vertices that became cells of their own and whose arcs are not yet in
    // the trace, in the order they were cut off.
    std::vector<Index> newSingletons_;
};

}  // namespace isocheck
