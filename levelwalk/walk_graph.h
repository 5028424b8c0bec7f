// The built-in data of the levelwalk program: a graph on the vertices 1 to 7
// and the start level that holds vertex 1.
#pragma once

#include <array>

#include "common/graph.h"

namespace levelwalk {

// kWalkStartLevel: the level the program's walk starts from.
inline constexpr std::array<common::Vertex, 1> kWalkStartLevel{1};

// walkGraph returns the graph of Bounds (1, 7) built with common::buildGraph
// from the edges (1,2), (1,5), (2,3), (2,4), (5,6), (5,7), (3,1), in this
// order. Never fails.
common::Graph walkGraph();

}  // namespace levelwalk
