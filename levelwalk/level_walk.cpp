#include "levelwalk/level_walk.h"

#include <algorithm>
#include <cstdint>

#include "common/huge_pages.h"
#include "common/interrupt.h"

namespace levelwalk {
namespace {

// How many vertices are expanded, at most, between two looks for a SIGINT: a
// single level can hold most of a large graph, and a look at every vertex
// would cost the walk measurably.
constexpr std::size_t kExpansionsBetweenChecks = 4096;

// Position of a vertex known to lie within the Bounds, computed in unsigned
// arithmetic so that no vertex of the 64-bit range overflows.
std::size_t positionOf(common::Vertex vertex, common::Bounds bounds) {
    return static_cast<std::uint64_t>(vertex) - static_cast<std::uint64_t>(bounds.lower);
}

bool within(common::Bounds bounds, common::Vertex vertex) {
    return bounds.lower <= vertex && vertex <= bounds.upper;
}

// append adds the vertices at the walk's end. When the storage must grow, it
// doubles into a new buffer that is advised for huge pages before the old
// vertices are copied in, so that the copy already lands on them.
void append(std::vector<common::Vertex>& walk, std::span<const common::Vertex> vertices) {
    if (walk.capacity() - walk.size() < vertices.size()) {
        std::vector<common::Vertex> grown;
        grown.reserve(std::max(2 * walk.capacity(), walk.size() + vertices.size()));
        common::adviseHugePagesFor(grown);
        grown.insert(grown.end(), walk.begin(), walk.end());
        walk.swap(grown);
    }
    walk.insert(walk.end(), vertices.begin(), vertices.end());
}

}  // namespace

VisitedVertices::VisitedVertices(common::Bounds bounds)
    : bounds_(bounds), marks_(common::rangeSize(bounds), false) {}

bool VisitedVertices::contains(common::Vertex vertex) const noexcept {
    return within(bounds_, vertex) && marks_[positionOf(vertex, bounds_)];
}

void VisitedVertices::add(common::Vertex vertex) {
    if (!within(bounds_, vertex)) throw common::indexFailure(vertex, bounds_);
    marks_[positionOf(vertex, bounds_)] = true;
}

std::span<const common::Vertex> expandVertex(const common::Graph& graph,
                                             const VisitedVertices& visited,
                                             common::Vertex vertex) {
    if (visited.contains(vertex)) return {};
    return common::graphSuccessors(graph, vertex);
}

std::vector<common::Vertex> levelWalk(const common::Graph& graph,
                                      std::span<const common::Vertex> startLevel) {
    // The result is the levels back to back, so the current level is the
    // result's tail from levelStart on and the next level is appended behind
    // it as it is formed.
    std::vector<common::Vertex> result;
    append(result, startLevel);
    VisitedVertices visited(common::graphBounds(graph));
    std::size_t levelStart = 0;
    while (levelStart < result.size()) {
        const std::size_t levelEnd = result.size();
        for (std::size_t index = levelStart; index < levelEnd; ++index) {
            if (index % kExpansionsBetweenChecks == 0) common::throwIfInterrupted();
            append(result, expandVertex(graph, visited, result[index]));
        }
        // Every vertex of the level either was visited already or has just
        // been expanded, so each lies within the Bounds.
        for (std::size_t index = levelStart; index < levelEnd; ++index) visited.add(result[index]);
        levelStart = levelEnd;
    }
    return result;
}

}  // namespace levelwalk
