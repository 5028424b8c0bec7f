// The search for a canonical labelling by individualisation and refinement.
// Each node of the search tree is an equitable ordered partition; a node's
// children individualise, in turn, each vertex of its first cell with more
// than one vertex, and refine again. A leaf is a node whose partition is
// discrete, or whose non-singleton cells fall into independent parts (see
// independent_parts.h; the node's vertex order, laid out from the parts'
// own labellings, then stands for every leaf below it). Leaves are ordered by
// their traces and then by their relabelled graphs, and the least leaf is the
// canonical one.
//
// The first path takes the least vertex of each target cell down to the first
// leaf. Its nodes are then revisited from the deepest up; every other child is
// explored unless an automorphism found so far maps it onto a child already
// explored (all automorphisms found fix the first path down to the node, so
// their orbits are those of the node's stabiliser). A leaf whose relabelled
// graph equals the first leaf's or the best leaf's yields an automorphism and
// sends the search back to where the two paths part. A node whose trace
// differs from the first leaf's and exceeds the best leaf's is dropped.
#pragma once

#include <span>
#include <vector>

#include "isocheck/indexed_graph.h"

namespace isocheck {

// canonicalLabelling returns a label 0..n-1 for every vertex 0..n-1, chosen so
// that isomorphic graphs get equal relabelled graphs. Fails only by Interrupt,
// when a SIGINT arrives in the main thread during the search.
std::vector<Index> canonicalLabelling(const IndexedGraph& graph);

// canonicalLabelling of a coloured graph (colours holds every vertex's
// colour): vertices of lesser colours get lesser labels, and graphs that are
// isomorphic by a map keeping colours get equal relabelled graphs. nesting
// tells how deep the search lies within the labelling of independent parts.
std::vector<Index> canonicalLabelling(const IndexedGraph& graph, std::span<const Index> colours,
                                      unsigned nesting);

}  // namespace isocheck
