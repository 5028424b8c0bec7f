// isocheck: builds two small directed graphs from built-in edge lists and
// prints whether they are isomorphic.
#include "common/graph.h"
#include "common/line_output.h"
#include "common/run_program.h"
#include "isocheck/isomorphism.h"

namespace {

constexpr common::Bounds kBounds{0, 4};

const common::Graph& firstGraph() {
    static const common::Graph graph =
        common::buildGraph(kBounds, {{1, 3}, {1, 4}, {1, 2}, {2, 3}, {2, 4}, {3, 4}});
    return graph;
}

const common::Graph& secondGraph() {
    static const common::Graph graph =
        common::buildGraph(kBounds, {{3, 1}, {3, 2}, {3, 4}, {4, 1}, {4, 2}, {1, 2}});
    return graph;
}

void checkIsomorphism() {
    const common::Graph& first = firstGraph();
    const common::Graph& second = secondGraph();
    common::printValue(isocheck::graphsIsomorphic(first, second));
}

}  // namespace

int main(int argc, char** argv) { common::runProgram(argc, argv, checkIsomorphism); }
