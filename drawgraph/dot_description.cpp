/*
 * Writes a DotDescription as one line of DOT: the optional strict keyword, graph or digraph, then
 * every node statement and every edge statement, each followed by a semicolon, all inside braces.
 */
#include "drawgraph/dot_description.h"

#include <charconv>

namespace drawgraph {
namespace {

void appendNode(std::string& out, Vertex node) {
    char digits[24];
    // Vertices are written in decimal, appending only the characters to_chars filled.
    out.append(digits, std::to_chars(digits, digits + sizeof digits, node).ptr);
}

}  // namespace

std::string renderDotCompact(const DotDescription& description) {
    // The directed flag is read once: it picks the keyword and every edge's
    // operator alike.
    const bool directed = description.directed;
    const char* edgeOperator = directed ? " -> " : " -- ";
    std::string out;
    // The reservation is only an estimate; the string grows as needed.
    out.reserve(16 + description.nodes.size() * 4 + description.edges.size() * 10);
    if (description.strict) out += "strict ";
    out += directed ? "digraph" : "graph";
    out += " {";
    for (const NodeStatement& statement : description.nodes) {
        appendNode(out, statement.node);
        out += ';';
    }
    for (const EdgeStatement& statement : description.edges) {
        appendNode(out, statement.from);
        out += edgeOperator;
        appendNode(out, statement.to);
        out += ';';
    }
    out += '}';
    return out;
}

}  // namespace drawgraph
