/*
 * Stores the partition as a vertex array, with each vertex's place and cell start and each cell's
 * end. moveTo swaps two vertices so that elements_ and placeOf_ stay inverse to each other.
 * splitAt and individualize cut cells and log each cut, and undoTo undoes the cuts from the newest
 * back.
 */
#include "isocheck/partition.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace isocheck {

Partition::Partition(std::span<const Index> colours)
    : elements_(colours.size()),
      placeOf_(colours.size()),
      cellOf_(colours.size()),
      cellEnd_(colours.size()),
      cellCount_(0) {
    std::iota(elements_.begin(), elements_.end(), Index{0});
    // The stable sort keeps equal colours in vertex order. For example, colours {1,0,1} give
    // elements {1,0,2}, with cells starting at places 0 and 1.
    std::stable_sort(elements_.begin(), elements_.end(),
                     [&](Index a, Index b) { return colours[a] < colours[b]; });
    const Index count = vertexCount();
    Index start = 0;
    for (Index place = 0; place < count; ++place) {
        const Index vertex = elements_[place];
        if (colours[vertex] != colours[elements_[start]]) {
            cellEnd_[start] = place;
            start = place;
        }
        if (place == start) ++cellCount_;
        placeOf_[vertex] = place;
        cellOf_[vertex] = start;
    }
    if (count > 0) cellEnd_[start] = count;
    splitLog_.reserve(count);
}

void Partition::moveTo(Index vertex, Index place) noexcept {
    const Index oldPlace = placeOf_[vertex];
    const Index displaced = elements_[place];
    elements_[oldPlace] = displaced;
    placeOf_[displaced] = oldPlace;
    elements_[place] = vertex;
    placeOf_[vertex] = place;
}

Index Partition::splitAt(Index start, Index at) {
    const Index end = cellEnd_[start];
    cellEnd_[at] = end;
    cellEnd_[start] = at;
    for (Index place = at; place < end; ++place) cellOf_[elements_[place]] = at;
    ++cellCount_;
    splitLog_.push_back(at);
    return at;
}

Index Partition::individualize(Index vertex) {
    const Index start = cellOf_[vertex];
    const Index last = cellEnd_[start] - 1;
    moveTo(vertex, last);
    return splitAt(start, last);
}

void Partition::undoTo(std::size_t mark) noexcept {
    while (splitLog_.size() > mark) {
        const Index at = splitLog_.back();
        splitLog_.pop_back();
        // The place before at still lies in the cell this split came from, because later splits of
        // that cell were undone first. So that place's cell start names the parent.
        const Index parent = cellOf_[elements_[at - 1]];
        const Index end = cellEnd_[at];
        for (Index place = at; place < end; ++place) cellOf_[elements_[place]] = parent;
        cellEnd_[parent] = end;
        --cellCount_;
    }
}

}  // namespace isocheck
