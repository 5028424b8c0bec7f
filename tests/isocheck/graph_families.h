// Graphs for the tests and benchmarks of the isomorphism test: symmetric
// families, random graphs and the renumbering and editing of edge lists.
// Vertices are numbered from 0; an undirected edge is given as its two arcs.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "common/graph.h"

namespace isocheck::testing {

// EdgeList: a vertex count and the arcs over the vertices 0..vertexCount-1.
struct EdgeList {
    common::Vertex vertexCount = 0;
    std::vector<common::Edge> edges;
};

// graphOf builds the graph with Bounds (lower, lower + vertexCount - 1).
common::Graph graphOf(const EdgeList& list, common::Vertex lower = 0);

// addUndirected appends the arcs (a,b) and (b,a).
void addUndirected(EdgeList& list, common::Vertex a, common::Vertex b);

EdgeList cycleGraph(common::Vertex length);
EdgeList gridGraph(common::Vertex rows, common::Vertex columns);
EdgeList completeGraph(common::Vertex vertexCount);
EdgeList petersenGraph();
// The prism over a pentagon: 3-regular on 10 vertices like Petersen's graph.
EdgeList pentagonalPrism();
// Paley graph of a prime p = 1 mod 4: x ~ y when x - y is a nonzero square.
EdgeList paleyGraph(common::Vertex prime);
// The 4x4 rook's graph and the Shrikhande graph: both strongly regular with
// parameters (16,6,2,2), not isomorphic.
EdgeList rookGraph4x4();
EdgeList shrikhandeGraph();
// The Moebius ladder on 10 vertices: a 10-cycle with its 5 long diagonals,
// 3-regular like the two graphs above and isomorphic to neither.
EdgeList moebiusLadder10();
// The triangular graph T(8) (pairs from 8 points, joined when they share a
// point) and the three Chang graphs got from it by Seidel switching (0, 1, 2):
// all four strongly regular with parameters (28,12,6,4), no two isomorphic.
EdgeList triangularGraph8();
EdgeList changGraph(int which);
// disjointUnion places the components one after another.
EdgeList disjointUnion(const std::vector<EdgeList>& components);

// Random undirected graph: each pair joined with the given probability.
EdgeList randomGraph(common::Vertex vertexCount, double probability, std::mt19937_64& random);
// Random undirected graph with the given number of distinct edges.
EdgeList randomGraphWithEdges(common::Vertex vertexCount, std::size_t edgeCount,
                              std::mt19937_64& random);
// Random digraph with the given number of distinct arcs, no loops.
EdgeList randomDigraph(common::Vertex vertexCount, std::size_t arcCount, std::mt19937_64& random);
// Random directed multigraph: arcs drawn uniformly, loops and repeats allowed.
EdgeList randomMultigraph(common::Vertex vertexCount, std::size_t arcCount,
                          std::mt19937_64& random);

// renumbered applies a uniformly random permutation to the vertices and
// shuffles the order of the arcs.
EdgeList renumbered(const EdgeList& list, std::mt19937_64& random);

}  // namespace isocheck::testing
