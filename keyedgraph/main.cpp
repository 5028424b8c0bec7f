// keyedgraph: builds a graph from four keyed node records and prints its edge
// list and then its vertex list.
#include "common/graph.h"
#include "common/line_output.h"
#include "common/run_program.h"
#include "keyedgraph/keyed_graph.h"

namespace {

void listKeyedGraph() {
    const common::Graph graph = keyedgraph::graphFromRecords({
        {"Node 1", 1, {3, 4}},
        {"Node 2", 2, {3, 4}},
        {"Node 3", 3, {4}},
        {"Node 4", 4, {}},
    });
    common::printLine("the edges are " + common::formatValue(common::graphEdges(graph)));
    common::printLine("The vertices are " + common::formatValue(common::graphVertices(graph)));
}

}  // namespace

int main(int argc, char** argv) { common::runProgram(argc, argv, listKeyedGraph); }
