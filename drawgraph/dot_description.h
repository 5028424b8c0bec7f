// The in-memory form of one graph in the DOT language, the input language of
// the Graphviz layout programs, and its one-line text. A description made here
// is never strict or named and carries no attributes and no subgraphs.
#pragma once

#include <string>
#include <vector>

#include "common/graph.h"

namespace drawgraph {

using common::Vertex;

// NodeStatement: a node named by its vertex, without attributes.
struct NodeStatement {
    Vertex node;
    friend bool operator==(const NodeStatement&, const NodeStatement&) = default;
};

// EdgeStatement: an edge from one node to another, without attributes.
struct EdgeStatement {
    Vertex from;
    Vertex to;
    friend bool operator==(const EdgeStatement&, const EdgeStatement&) = default;
};

// DotDescription: a plain value; the order within each statement list is the
// order of the text.
struct DotDescription {
    bool strict = false;
    bool directed = true;
    std::vector<NodeStatement> nodes;
    std::vector<EdgeStatement> edges;
};

// LabelledNode and LabelledEdge: the inputs of buildDotDescription. Their
// labels are carried along but never read.
template <typename Label>
struct LabelledNode {
    Vertex node;
    Label label;
};

template <typename Label>
struct LabelledEdge {
    Vertex from;
    Vertex to;
    Label label;
};

// buildDotDescription returns the description with one node statement per
// node and one edge statement per edge, in list order; an undirected
// description drops every edge whose from exceeds its to. Never fails.
template <typename NodeLabel, typename EdgeLabel>
DotDescription buildDotDescription(const std::vector<LabelledNode<NodeLabel>>& nodes,
                                   const std::vector<LabelledEdge<EdgeLabel>>& edges,
                                   bool directed = true) {
    DotDescription description;
    description.directed = directed;
    description.nodes.reserve(nodes.size());
    for (const auto& node : nodes) description.nodes.push_back({node.node});
    description.edges.reserve(edges.size());
    for (const auto& edge : edges) {
        if (directed || edge.from <= edge.to) description.edges.push_back({edge.from, edge.to});
    }
    return description;
}

// renderDotCompact returns the description as one line of DOT without a line
// feed, for example digraph {1;2;1 -> 2;}. Never fails.
std::string renderDotCompact(const DotDescription& description);

}  // namespace drawgraph
