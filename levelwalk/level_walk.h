// The level walk: starting from a start level, each level's vertices are
// listed and expanded into the next level, until a level comes out empty.
// Unlike a breadth-first search, a vertex is tested against the levels before
// the current one only when it is about to be expanded, so a vertex can be
// listed again in a later level (it is then not expanded), and a vertex that
// stands twice in its first level is expanded twice.
#pragma once

#include <span>
#include <vector>

#include "common/graph.h"

namespace levelwalk {

// VisitedVertices: the vertices of the levels before the current one, held as
// one mark per vertex of a graph's Bounds, so that membership takes constant
// time whatever the walk's length.
class VisitedVertices {
  public:
    // Makes an empty set for the vertices of the Bounds. Raises Failure as
    // common::rangeSize does for a range too large to hold a mark for each.
    explicit VisitedVertices(common::Bounds bounds);

    // contains tells whether the vertex was added; false for any vertex
    // outside the Bounds.
    bool contains(common::Vertex vertex) const noexcept;

    // add marks the vertex as visited. Raises the index failure for a vertex
    // outside the Bounds.
    void add(common::Vertex vertex);

  private:
    common::Bounds bounds_;
    std::vector<bool> marks_;
};

// expandVertex returns the contribution of vertex to the next level: nothing
// when it stood in an earlier level (it is in visited), otherwise its stored
// successor list. Raises the index failure when the vertex is expanded and
// lies outside the graph's Bounds.
std::span<const common::Vertex> expandVertex(const common::Graph& graph,
                                             const VisitedVertices& visited, common::Vertex vertex);

// levelWalk returns the vertices of all levels, level after level, each in its
// own order, starting with startLevel itself; each next level joins the
// expansions of the current level's vertices in order. Raises the index
// failure when a vertex outside the graph's Bounds is expanded, and Interrupt
// when a SIGINT arrives in the main thread during the walk.
std::vector<common::Vertex> levelWalk(const common::Graph& graph,
                                      std::span<const common::Vertex> startLevel);

}  // namespace levelwalk
