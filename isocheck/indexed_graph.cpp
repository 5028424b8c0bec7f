/*
 * Builds the compact adjacency form the search works on. fromGraph turns each successor into its
 * offset from the lower Bound, then sorts and merges every list into offset arrays of (vertex,
 * multiplicity) entries. It then transposes those arcs into predecessor lists. induced cuts out a
 * subgraph, using localIndex as a membership map. Both end in deriveProperties, which caches the
 * symmetry and repeated-arc flags.
 */
#include "isocheck/indexed_graph.h"

#include <algorithm>
#include <limits>
#include <string>

namespace isocheck {
namespace {

// Counts equal to or above the largest Index are refused, so every place, count and vertexCount()
// fits an Index.
constexpr std::uint64_t kIndexLimit = std::numeric_limits<Index>::max();

// The place of a vertex within the Bounds, in unsigned arithmetic so that no
// part of the signed 64-bit range overflows.
Index placeOf(common::Vertex vertex, common::Bounds bounds) {
    // For Bounds with lower -3, vertex 2 gets place 5: the unsigned subtraction 2 - (-3) wraps
    // modulo 2^64 to the right difference.
    if (vertex < bounds.lower || vertex > bounds.upper) {
        throw common::indexFailure(vertex, bounds);
    }
    return static_cast<Index>(static_cast<std::uint64_t>(vertex) -
                              static_cast<std::uint64_t>(bounds.lower));
}

}  // namespace

IndexedGraph IndexedGraph::fromGraph(const common::Graph& graph) {
    const std::size_t vertexCount = graph.vertexCount();
    if (vertexCount >= kIndexLimit || graph.edgeCount() >= kIndexLimit) {
        throw common::Failure(
            "Graph too large for the isomorphism test: " + std::to_string(vertexCount) +
            " vertices, " + std::to_string(graph.edgeCount()) + " edges");
    }
    const common::Bounds bounds = graph.bounds();
    IndexedGraph result;
    result.successorStart_.assign(vertexCount + 1, 0);
    result.successors_.reserve(graph.edgeCount());
    std::vector<Index> places;
    for (std::size_t vertex = 0; vertex < vertexCount; ++vertex) {
        places.clear();
        for (common::Vertex successor : graph.successorsAt(vertex)) {
            places.push_back(placeOf(successor, bounds));
        }
        // Sorting puts repeats side by side for the merge below; successors 4, 1, 4 become {1, 1}
        // and {4, 2}.
        std::sort(places.begin(), places.end());
        // Entries of one list start after the previous list's last entry, so
        // the merge never joins two lists.
        const std::size_t start = result.successors_.size();
        for (Index place : places) {
            if (result.successors_.size() > start && result.successors_.back().vertex == place) {
                ++result.successors_.back().multiplicity;
            } else {
                result.successors_.push_back({place, 1});
            }
        }
        result.successorStart_[vertex + 1] = result.successors_.size();
    }

    // Predecessor lists: the arcs transposed; sources are visited ascending,
    // so every list comes out sorted.
    result.predecessorStart_.assign(vertexCount + 1, 0);
    // Each target's arc count goes one slot ahead, so the running sum below turns counts into
    // starts. For example, 2 entries into vertex 0 and 1 into vertex 1 give counts 0, 2, 1 and
    // starts 0, 2, 3.
    for (const Neighbour& arc : result.successors_) ++result.predecessorStart_[arc.vertex + 1];
    for (std::size_t vertex = 0; vertex < vertexCount; ++vertex) {
        result.predecessorStart_[vertex + 1] += result.predecessorStart_[vertex];
    }
    result.predecessors_.resize(result.successors_.size());
    // fill holds each predecessor list's next free slot, advanced as entries are placed.
    std::vector<std::size_t> fill(result.predecessorStart_.begin(),
                                  result.predecessorStart_.end() - 1);
    for (std::size_t vertex = 0; vertex < vertexCount; ++vertex) {
        for (const Neighbour& arc : result.successors(static_cast<Index>(vertex))) {
            result.predecessors_[fill[arc.vertex]++] = {static_cast<Index>(vertex),
                                                        arc.multiplicity};
        }
    }
    result.deriveProperties();
    return result;
}

IndexedGraph IndexedGraph::induced(std::span<const Index> vertices,
                                   std::vector<Index>& localIndex) const {
    const auto count = static_cast<Index>(vertices.size());
    // localIndex is never cleared, so inSet also checks the back-pointer. A stale entry of 1 for a
    // vertex outside the set fails because vertices[1] is a different vertex.
    for (Index local = 0; local < count; ++local) localIndex[vertices[local]] = local;
    const auto inSet = [&](Index vertex) {
        const Index local = localIndex[vertex];
        return local < count && vertices[local] == vertex;
    };
    // Ascending vertices keep every list ascending under the new numbers.
    const auto keep = [&](std::span<const Neighbour> list, std::vector<Neighbour>& out) {
        for (const Neighbour& arc : list) {
            if (inSet(arc.vertex)) out.push_back({localIndex[arc.vertex], arc.multiplicity});
        }
    };
    IndexedGraph result;
    result.successorStart_.assign(std::size_t{count} + 1, 0);
    result.predecessorStart_.assign(std::size_t{count} + 1, 0);
    // Successors and predecessors are filtered together, so both offset arrays grow in step, one
    // vertex at a time.
    for (Index local = 0; local < count; ++local) {
        keep(successors(vertices[local]), result.successors_);
        keep(predecessors(vertices[local]), result.predecessors_);
        result.successorStart_[local + 1] = result.successors_.size();
        result.predecessorStart_[local + 1] = result.predecessors_.size();
    }
    result.deriveProperties();
    return result;
}

void IndexedGraph::deriveProperties() {
    // Both sides are sorted and merged the same way, so equal arrays mean every arc has a reverse
    // arc of equal multiplicity.
    symmetric_ = successorStart_ == predecessorStart_ && successors_ == predecessors_;
    repeatedArcs_ = false;
    for (Index vertex = 0; vertex < vertexCount() && !repeatedArcs_; ++vertex) {
        for (const Neighbour& arc : successors(vertex)) {
            // A loop with multiplicity above 1 leaves the flag unset. Once the flag is set, the
            // outer loop stops after the current list.
            if (arc.multiplicity > 1 && arc.vertex != vertex) repeatedArcs_ = true;
        }
    }
}

}  // namespace isocheck
