// Splitting a search node into independent parts. A non-singleton cell is
// joined evenly to another (or to itself) when each of its vertices has arcs
// of one multiplicity to every other vertex of that cell, or to none. Arcs
// between cells joined unevenly tie their ends together (missing arcs do, when
// such a join has arcs between most of its pairs), and the vertices of
// non-singleton cells fall into parts by these ties, so that between two parts
// every pair of cells is joined evenly. Every permutation that keeps each cell
// and carries parts onto parts of the same form is then an automorphism. So
// each part can be labelled on its own, as a graph coloured by its cells, and
// the node's leaf laid out from those labels: in every cell, the vertices of
// the parts in order of their forms, and within a part in order of its labels.
// Disjoint unions and their complements, trees, stars, edgeless and complete
// graphs and their like are settled this way without branching among their
// identical pieces.
//
// Relies on the partition being equitable and on the vertices of a cell
// having equally many loops (the search colours vertices by their loops).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "isocheck/indexed_graph.h"
#include "isocheck/partition.h"

namespace isocheck {

class IndependentParts {
  public:
    // The parts of nodes of a search nested this deep in the labelling of
    // parts (0 for the graph itself) are labelled by searches one deeper.
    IndependentParts(const IndexedGraph& graph, unsigned nesting);

    // arrange, when the non-singleton vertices of the equitable partition fall
    // into two or more parts, puts the vertices of every cell in the order
    // described above and returns a value identifying the forms of the parts,
    // for the trace. Otherwise it returns nothing and changes nothing; so it
    // does, too, beyond a fixed nesting depth unless every part is a single
    // vertex. Every cell before place first must be a singleton.
    std::optional<std::uint64_t> arrange(Partition& partition, Index first);

  private:
    bool tieParts(const Partition& partition, Index first);
    bool tie(Index a, Index b);
    void markUnevenTargets(const Partition& partition, Index vertex, Index cell);
    Index root(Index vertex);
    void groupParts(const Partition& partition);
    void labelPart(const Partition& partition, std::size_t part);

    const IndexedGraph& graph_;
    unsigned nesting_;
    // Ties: a disjoint-set forest over the vertices of non-singleton cells.
    std::vector<Index> parent_;
    std::size_t partCount_ = 0;
    // Uneven targets of the cell being tied, found through per-cell stamps.
    std::vector<std::uint64_t> seen_;
    std::vector<std::uint64_t> unevenFrom_;
    std::vector<std::uint64_t> denseFrom_;  // by cell: last cell pass that found it dense
    std::vector<Index> denseTargets_;
    std::vector<std::uint64_t> adjacent_;  // by vertex: last vertex pass that met it
    std::vector<Index> count_;
    std::vector<std::uint32_t> multiplicity_;
    std::vector<char> even_;
    std::vector<Index> touchedCells_;
    std::uint64_t vertexPass_ = 0;
    std::uint64_t cellPass_ = 0;
    // Parts: their vertices ascending, then in label order, and their forms.
    std::vector<Index> partNumber_;
    std::vector<std::size_t> partStart_;
    std::vector<Index> byPart_;
    std::vector<Index> ordered_;
    std::vector<std::uint64_t> forms_;
    std::vector<std::size_t> formStart_;
    std::vector<std::uint64_t> row_;
    std::vector<Index> nextPlace_;
    std::vector<Index> localIndex_;
};

}  // namespace isocheck
