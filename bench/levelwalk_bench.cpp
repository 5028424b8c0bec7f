// The level walk over a large random graph: with a constant-time test for
// "stood in an earlier level", a walk costs time linear in its output plus
// the edges it expands.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "common/graph.h"
#include "levelwalk/level_walk.h"

namespace {

common::Graph randomGraph(common::Vertex vertexCount, std::size_t edgeCount) {
    std::mt19937_64 random(2101);
    std::uniform_int_distribution<common::Vertex> anyVertex(0, vertexCount - 1);
    std::vector<common::Edge> edges(edgeCount);
    for (common::Edge& edge : edges) edge = {anyVertex(random), anyVertex(random)};
    return common::buildGraph({0, vertexCount - 1}, edges);
}

void levelWalkOverRandomGraph(benchmark::State& state) {
    const common::Graph graph =
        randomGraph(state.range(0), static_cast<std::size_t>(state.range(1)));
    const std::vector<common::Vertex> startLevel{0};
    std::size_t listed = 0;
    for (auto _ : state) {
        const std::vector<common::Vertex> walk = levelwalk::levelWalk(graph, startLevel);
        listed = walk.size();
        benchmark::DoNotOptimize(walk.data());
    }
    state.counters["listed"] = static_cast<double>(listed);
}

}  // namespace

BENCHMARK(levelWalkOverRandomGraph)
    ->Args({1'000'000, 5'000'000})
    ->Args({100'000, 500'000})
    ->Unit(benchmark::kMillisecond);
