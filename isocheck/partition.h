// An ordered partition of the vertices 0..n-1 into cells, as the canonical
// labelling refines it. The vertices lie in one array and every cell is a run
// of consecutive places in it, named by its first place. Cells are only split
// in place; every split is logged, so that undoTo can merge cells back when
// the search returns to an earlier node (the order of the vertices inside a
// merged cell is not restored, only its contents).
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "isocheck/indexed_graph.h"

namespace isocheck {

class Partition {
  public:
    // Makes the partition with one cell for each colour, cells in ascending
    // order of colour; colours holds every vertex's colour.
    explicit Partition(std::span<const Index> colours);

    Index vertexCount() const noexcept { return static_cast<Index>(elements_.size()); }
    Index cellCount() const noexcept { return cellCount_; }
    bool isDiscrete() const noexcept { return cellCount_ == vertexCount(); }

    // elements returns the vertices in place order.
    std::span<const Index> elements() const noexcept { return elements_; }
    // places returns every vertex's place, indexed by vertex.
    std::span<const Index> places() const noexcept { return placeOf_; }
    Index element(Index place) const noexcept { return elements_[place]; }
    Index placeOf(Index vertex) const noexcept { return placeOf_[vertex]; }
    // cellOf returns the first place of the vertex's cell.
    Index cellOf(Index vertex) const noexcept { return cellOf_[vertex]; }
    // cellEnd returns one past the last place of the cell that starts at start.
    Index cellEnd(Index start) const noexcept { return cellEnd_[start]; }
    Index cellSize(Index start) const noexcept { return cellEnd_[start] - start; }
    std::span<const Index> cellElements(Index start) const noexcept {
        return {elements_.data() + start, elements_.data() + cellEnd_[start]};
    }

    // moveTo puts the vertex at the place, which must lie in its cell; the
    // vertex that stood there takes the vertex's old place.
    void moveTo(Index vertex, Index place) noexcept;

    // splitAt makes the places [at, cellEnd(start)) of the cell that starts at
    // start a cell of their own and returns its start, at. Requires
    // start < at < cellEnd(start). Costs the size of the new cell.
    Index splitAt(Index start, Index at);

    // individualize moves the vertex to the last place of its cell and makes
    // it a cell of its own; returns that cell's start. Requires a cell of at
    // least two vertices.
    Index individualize(Index vertex);

    // undoMark returns a mark for the current cells, for undoTo.
    std::size_t undoMark() const noexcept { return splitLog_.size(); }
    // undoTo merges back every cell split off since the mark was taken.
    void undoTo(std::size_t mark) noexcept;

  private:
    std::vector<Index> elements_;
    std::vector<Index> placeOf_;
    std::vector<Index> cellOf_;
    std::vector<Index> cellEnd_;
    Index cellCount_;
    // Start of every split-off cell, in the order of the splits; the cell it
    // came from is the one that holds the place just before it.
    std::vector<Index> splitLog_;
};

}  // namespace isocheck
