/*
 * Decides whether two leaf labellings differ by an automorphism, and orders their relabelled
 * graphs. isAutomorphism maps each vertex to the vertex that holds the same label in the other
 * leaf. It then checks that vertex's successors against its image's through a stamp array, so each
 * vertex costs only its own arcs and nothing is cleared between vertices. compare rebuilds each
 * label's row for both leaves with relabelRow, into the reused rowA_ and rowB_, and stops at the
 * first difference.
 */
#include "isocheck/leaf_comparison.h"

#include <algorithm>

namespace isocheck {

LeafComparer::LeafComparer(const IndexedGraph& graph)
    : graph_(graph), stamp_(graph.vertexCount(), 0), multiplicity_(graph.vertexCount(), 0) {}

bool LeafComparer::isAutomorphism(const LeafLabelling& from, const LeafLabelling& to) {
    const Index vertexCount = graph_.vertexCount();
    for (Index vertex = 0; vertex < vertexCount; ++vertex) {
        const Index image = to.elements[from.labels[vertex]];
        const auto successors = graph_.successors(vertex);
        const auto imageSuccessors = graph_.successors(image);
        if (successors.size() != imageSuccessors.size()) return false;
        // The stamp grows by one for each vertex, so stale entries never match. When it wraps to
        // 0, the stamps are all cleared and counting restarts at 1, so an old stamp can't equal
        // the current one.
        if (++currentStamp_ == 0) {
            std::fill(stamp_.begin(), stamp_.end(), 0);
            currentStamp_ = 1;
        }
        for (const Neighbour& arc : imageSuccessors) {
            stamp_[arc.vertex] = currentStamp_;
            multiplicity_[arc.vertex] = arc.multiplicity;
        }
        // Both lists hold distinct vertices and are equally long, so every
        // mapped successor found with its multiplicity makes them equal.
        for (const Neighbour& arc : successors) {
            const Index mapped = to.elements[from.labels[arc.vertex]];
            if (stamp_[mapped] != currentStamp_ || multiplicity_[mapped] != arc.multiplicity) {
                return false;
            }
        }
    }
    return true;
}

void LeafComparer::relabelRow(const LeafLabelling& leaf, Index label,
                              std::vector<Neighbour>& row) const {
    row.clear();
    for (const Neighbour& arc : graph_.successors(leaf.elements[label])) {
        row.push_back({leaf.labels[arc.vertex], arc.multiplicity});
    }
    // Sorting by label makes two rows comparable entry by entry, whatever order the graph lists
    // successors in.
    std::sort(row.begin(), row.end(),
              [](const Neighbour& x, const Neighbour& y) { return x.vertex < y.vertex; });
}

int LeafComparer::compare(const LeafLabelling& a, const LeafLabelling& b) {
    const Index vertexCount = graph_.vertexCount();
    for (Index label = 0; label < vertexCount; ++label) {
        const std::size_t sizeA = graph_.successors(a.elements[label]).size();
        const std::size_t sizeB = graph_.successors(b.elements[label]).size();
        // Row length decides first, so rows are built and sorted only when their sizes match. For
        // example, 2 successors under a against 3 under b gives -1.
        if (sizeA != sizeB) return sizeA < sizeB ? -1 : 1;
        relabelRow(a, label, rowA_);
        relabelRow(b, label, rowB_);
        for (std::size_t i = 0; i < sizeA; ++i) {
            if (rowA_[i].vertex != rowB_[i].vertex)
                return rowA_[i].vertex < rowB_[i].vertex ? -1 : 1;
            if (rowA_[i].multiplicity != rowB_[i].multiplicity) {
                return rowA_[i].multiplicity < rowB_[i].multiplicity ? -1 : 1;
            }
        }
    }
    return 0;
}

}  // namespace isocheck
