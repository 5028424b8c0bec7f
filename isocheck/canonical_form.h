// The canonical form of a graph: its image under a renumbering of its vertex
// range that depends only on the graph's shape, never on its vertex numbers or
// on the order of its successor lists.
#pragma once

#include "common/graph.h"

namespace isocheck {

// canonicalForm returns a graph with the same Bounds whose every successor
// list is sorted ascending (repetitions kept); it is the image of the graph
// under a one-to-one renumbering p of the range onto itself, p(v) carrying the
// images of v's successors. Two graphs with equal Bounds get equal canonical
// forms exactly when they are isomorphic. An empty range gives the graph with
// the same Bounds and no vertex. Raises the index failure for a successor
// outside the Bounds (the first one met, vertices ascending, each list in its
// stored order), and Interrupt when a SIGINT arrives in the main thread during
// the search.
common::Graph canonicalForm(const common::Graph& graph);

}  // namespace isocheck
