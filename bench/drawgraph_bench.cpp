// Building a DOT description from many labelled nodes and edges and writing
// its one-line text: the part of drawgraph's work that grows with the graph.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "drawgraph/dot_description.h"

namespace {

using drawgraph::LabelledEdge;
using drawgraph::LabelledNode;
using drawgraph::Vertex;

void BM_BuildAndRenderDot(benchmark::State& state) {
    const auto edgeCount = static_cast<std::size_t>(state.range(0));
    // About four edges per node: 1000 edges give 251 nodes, numbered 0 to 250.
    const auto vertices = static_cast<Vertex>(edgeCount / 4 + 1);
    std::vector<LabelledNode<std::string>> nodes;
    for (Vertex node = 0; node < vertices; ++node) nodes.push_back({node, ""});
    std::mt19937_64 random(42);
    // Endpoints range over -vertices..vertices, so many edges name vertices that are not among the
    // listed nodes, including negative ones.
    std::uniform_int_distribution<Vertex> vertex(-vertices, vertices);
    std::vector<LabelledEdge<bool>> edges(edgeCount);
    for (auto& edge : edges) edge = {vertex(random), vertex(random), true};
    const bool directed = state.range(1) != 0;
    std::size_t bytes = 0;
    // Both building the description and rendering it fall inside the timed loop.
    for (auto _ : state) {
        const std::string text =
            drawgraph::renderDotCompact(drawgraph::buildDotDescription(nodes, edges, directed));
        // Summed over all iterations, because SetBytesProcessed takes a total that the library
        // divides by the measured time.
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    // Counts one item per edge per iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildAndRenderDot)
    ->Args({1000, 1})
    ->Args({1000000, 1})
    ->Args({1000000, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
