// The directed-graph value shared by the programs: vertices numbered within an
// inclusive range (the Bounds), and for every vertex of the range an ordered
// list of successors. A graph is built once and never changed.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/failure.h"

namespace common {

using Vertex = std::int64_t;

// Edge: an ordered pair (source, target); written as a pair, for example (0,2).
struct Edge {
    Vertex source;
    Vertex target;
    friend bool operator==(const Edge&, const Edge&) = default;
};

// Bounds: the lowest and highest vertex, both included; empty when
// lower > upper.
struct Bounds {
    Vertex lower;
    Vertex upper;
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

void appendValue(std::string& out, const Edge& edge);

// Graph: its Bounds and one successor list per vertex of the range, stored
// back to back (entry v spans targets_[offsets_[v - lower], offsets_[v - lower + 1])).
class Graph {
  public:
    // Makes a graph from its Bounds and one successor list per vertex of the
    // range, in vertex order. Raises Failure when the number of lists differs
    // from the vertex count.
    Graph(Bounds bounds, const std::vector<std::vector<Vertex>>& successorLists);

    // Makes a graph from its Bounds and its table in packed form: offsets has
    // one more element than the range has vertices, starting at 0.
    Graph(Bounds bounds, std::vector<std::size_t> offsets, std::vector<Vertex> targets);

    const Bounds& bounds() const noexcept { return bounds_; }
    std::size_t vertexCount() const noexcept { return offsets_.size() - 1; }
    std::size_t edgeCount() const noexcept { return targets_.size(); }
    // successorsAt returns the entry at a position 0 <= position < vertexCount().
    std::span<const Vertex> successorsAt(std::size_t position) const noexcept {
        return {targets_.data() + offsets_[position], targets_.data() + offsets_[position + 1]};
    }

  private:
    Bounds bounds_;
    std::vector<std::size_t> offsets_;
    std::vector<Vertex> targets_;
};

// rangeSize returns the vertex count of the Bounds: upper - lower + 1, or 0
// when lower > upper. Raises Failure "Negative range size" when that count is
// negative in signed 64-bit arithmetic, and Failure when the range is too large
// to hold a table for.
std::size_t rangeSize(Bounds bounds);

// buildGraph makes a graph from Bounds and edges, taken in list order: each
// edge's target goes to the front of its source's list, so a list holds its
// targets in reverse order of their edges. Raises the index failure for the
// first edge whose source lies outside the Bounds; targets are not checked.
Graph buildGraph(Bounds bounds, const std::vector<Edge>& edges);

// graphBounds returns the Bounds the graph was made with.
Bounds graphBounds(const Graph& graph);

// graphVertices returns lower, lower + 1, ..., upper (empty when lower > upper).
std::vector<Vertex> graphVertices(const Graph& graph);

// graphEdges returns every (v, w), v ascending, w in v's stored order.
std::vector<Edge> graphEdges(const Graph& graph);

// graphSuccessors returns the stored successor list of v. Raises the index
// failure when v lies outside the Bounds.
std::span<const Vertex> graphSuccessors(const Graph& graph, Vertex vertex);

// indexFailure returns the failure for a vertex outside the Bounds:
// "Graph vertex lookup: Index (v) out of range ((lower,upper))".
Failure indexFailure(Vertex vertex, Bounds bounds);

}  // namespace common
