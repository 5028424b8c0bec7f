// Building a graph of many edges, listing its edges and rendering them in the
// value text form: the work keyedgraph does, at a million edges.
#include <benchmark/benchmark.h>

#include <random>

#include "common/graph.h"
#include "common/value_text.h"

namespace {

std::vector<common::Edge> randomEdges(std::size_t count, common::Vertex vertices) {
    std::mt19937_64 random(42);
    std::uniform_int_distribution<common::Vertex> vertex(0, vertices - 1);
    std::vector<common::Edge> edges(count);
    for (auto& edge : edges) edge = {vertex(random), vertex(random)};
    return edges;
}

void BM_BuildListAndRenderEdges(benchmark::State& state) {
    const auto edgeCount = static_cast<std::size_t>(state.range(0));
    const auto vertices = static_cast<common::Vertex>(edgeCount / 10);
    const auto edges = randomEdges(edgeCount, vertices);
    std::size_t bytes = 0;
    for (auto _ : state) {
        common::Graph graph = common::buildGraph({0, vertices - 1}, edges);
        std::string text = common::formatValue(common::graphEdges(graph));
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildListAndRenderEdges)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
