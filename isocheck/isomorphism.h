// The isomorphism test of two directed graphs: equal Bounds and equal
// canonical forms.
#pragma once

#include "common/graph.h"

namespace isocheck {

// graphsIsomorphic returns false at once when the Bounds differ; otherwise it
// computes the canonical form of first, then of second, and returns whether
// they are equal. Edges are directed, repeated edges count as often as they
// occur, and the order of successors never matters. Two graphs without
// vertices and with equal Bounds are isomorphic. Raises the index failure when
// the Bounds are equal and a successor lies outside them (first's, when both
// graphs have one), and Interrupt as canonicalForm does.
bool graphsIsomorphic(const common::Graph& first, const common::Graph& second);

// compareGraphs returns true when the graphs are equal: both without vertices,
// or with equal Bounds and equal successor lists position by position (same
// length, same elements in the same order). Stops at the first difference.
// Never fails.
bool compareGraphs(const common::Graph& a, const common::Graph& b);

}  // namespace isocheck
