#include "common/graph.h"

#include <limits>
#include <new>

#include "common/failure.h"
#include "common/value_text.h"

namespace common {
namespace {

// Vertices must be compared and offset without signed overflow anywhere in
// the 64-bit range: offsets are computed in unsigned arithmetic.
std::size_t positionOf(Vertex vertex, Bounds bounds) {
    return static_cast<std::uint64_t>(vertex) - static_cast<std::uint64_t>(bounds.lower);
}

bool contains(Bounds bounds, Vertex vertex) {
    return bounds.lower <= vertex && vertex <= bounds.upper;
}

// The packed table is allocated up front; a range whose table cannot be held
// fails cleanly rather than with an allocation error deep in the build.
std::vector<std::size_t> makeOffsets(std::size_t vertexCount) {
    try {
        return std::vector<std::size_t>(vertexCount + 1, 0);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    throw Failure("Vertex range too large: cannot allocate a table of " +
                  std::to_string(vertexCount) + " vertices");
}

}  // namespace

void appendValue(std::string& out, const Edge& edge) {
    out += '(';
    appendValue(out, edge.source);
    out += ',';
    appendValue(out, edge.target);
    out += ')';
}

Failure indexFailure(Vertex vertex, Bounds bounds) {
    std::string message = "Graph vertex lookup: Index (";
    appendValue(message, vertex);
    message += ") out of range ((";
    appendValue(message, bounds.lower);
    message += ',';
    appendValue(message, bounds.upper);
    message += "))";
    return Failure(std::move(message));
}

std::size_t rangeSize(Bounds bounds) {
    if (bounds.lower > bounds.upper) return 0;
    // upper - lower + 1 in two's complement 64-bit arithmetic, computed
    // without undefined overflow.
    std::uint64_t count =
        static_cast<std::uint64_t>(bounds.upper) - static_cast<std::uint64_t>(bounds.lower) + 1;
    if (static_cast<std::int64_t>(count) < 0) throw Failure("Negative range size");
    if (count == 0) {
        // The whole signed 64-bit range: 2^64 vertices wrap around to 0.
        throw Failure(
            "Vertex range too large: cannot allocate a table of 18446744073709551616 "
            "vertices");
    }
    return count;
}

Graph::Graph(Bounds bounds, const std::vector<std::vector<Vertex>>& successorLists)
    : bounds_(bounds), offsets_(makeOffsets(rangeSize(bounds))) {
    if (successorLists.size() != vertexCount()) {
        throw Failure("Successor table has " + std::to_string(successorLists.size()) +
                      " entries for " + std::to_string(vertexCount()) + " vertices");
    }
    std::size_t total = 0;
    for (std::size_t position = 0; position < successorLists.size(); ++position) {
        total += successorLists[position].size();
        offsets_[position + 1] = total;
    }
    targets_.reserve(total);
    for (const auto& list : successorLists)
        targets_.insert(targets_.end(), list.begin(), list.end());
}

Graph::Graph(Bounds bounds, std::vector<std::size_t> offsets, std::vector<Vertex> targets)
    : bounds_(bounds), offsets_(std::move(offsets)), targets_(std::move(targets)) {
    if (offsets_.size() != rangeSize(bounds) + 1 || offsets_.front() != 0 ||
        offsets_.back() != targets_.size()) {
        throw Failure("Packed successor table does not match its Bounds");
    }
}

Graph buildGraph(Bounds bounds, const std::vector<Edge>& edges) {
    std::vector<std::size_t> offsets = makeOffsets(rangeSize(bounds));
    // First pass: check the sources in list order and count each one's edges.
    for (const Edge& edge : edges) {
        if (!contains(bounds, edge.source)) throw indexFailure(edge.source, bounds);
        ++offsets[positionOf(edge.source, bounds) + 1];
    }
    for (std::size_t position = 1; position < offsets.size(); ++position) {
        offsets[position] += offsets[position - 1];
    }
    // Second pass: fill each entry from its end, so that a later edge's target
    // stands before an earlier one's, as if each were put at the front.
    std::vector<std::size_t> fillFrom(offsets.begin() + 1, offsets.end());
    std::vector<Vertex> targets(edges.size());
    for (const Edge& edge : edges) {
        targets[--fillFrom[positionOf(edge.source, bounds)]] = edge.target;
    }
    return Graph(bounds, std::move(offsets), std::move(targets));
}

Bounds graphBounds(const Graph& graph) { return graph.bounds(); }

std::vector<Vertex> graphVertices(const Graph& graph) {
    std::vector<Vertex> vertices;
    vertices.reserve(graph.vertexCount());
    for (std::size_t position = 0; position < graph.vertexCount(); ++position) {
        vertices.push_back(
            static_cast<Vertex>(static_cast<std::uint64_t>(graph.bounds().lower) + position));
    }
    return vertices;
}

std::vector<Edge> graphEdges(const Graph& graph) {
    std::vector<Edge> edges;
    edges.reserve(graph.edgeCount());
    for (std::size_t position = 0; position < graph.vertexCount(); ++position) {
        Vertex source =
            static_cast<Vertex>(static_cast<std::uint64_t>(graph.bounds().lower) + position);
        for (Vertex target : graph.successorsAt(position)) edges.push_back({source, target});
    }
    return edges;
}

std::span<const Vertex> graphSuccessors(const Graph& graph, Vertex vertex) {
    if (!contains(graph.bounds(), vertex)) throw indexFailure(vertex, graph.bounds());
    return graph.successorsAt(positionOf(vertex, graph.bounds()));
}

}  // namespace common
