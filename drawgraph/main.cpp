// drawgraph: describes a small built-in directed graph in the DOT language,
// runs the Graphviz dot program on it and stores the PNG picture in graph.png.
#include <string>
#include <vector>

#include "common/run_program.h"
#include "drawgraph/dot_description.h"
#include "drawgraph/layout_runner.h"
#include "drawgraph/output_format.h"

namespace {

using drawgraph::LabelledEdge;
using drawgraph::LabelledNode;

std::vector<LabelledNode<std::string>> drawingNodes() {
    std::vector<LabelledNode<std::string>> nodes;
    for (drawgraph::Vertex node = 1; node <= 4; ++node) nodes.push_back({node, ""});
    return nodes;
}

std::vector<LabelledEdge<bool>> drawingEdges() {
    return {{1, 3, true}, {1, 4, true}, {2, 3, true}, {2, 4, true}, {3, 4, true}};
}

void drawGraph() {
    const drawgraph::DotDescription description =
        drawgraph::buildDotDescription(drawingNodes(), drawingEdges());
    drawgraph::renderGraphToFile(description, drawgraph::OutputFormat::Png, "graph");
}

}  // namespace

int main(int argc, char** argv) { common::runProgram(argc, argv, drawGraph); }
