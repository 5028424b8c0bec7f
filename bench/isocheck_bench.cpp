// Timing of canonicalForm on random and symmetric graphs. Every graph is a
// randomly renumbered copy, built before the timing starts; only the
// canonicalForm call is timed.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "isocheck/canonical_form.h"
#include "tests/isocheck/graph_families.h"

namespace {

using isocheck::testing::EdgeList;

// Renumbering, with its own fixed seed, happens once before the loop, so every iteration
// canonicalises the same graph and the construction cost stays out of the timing.
void timeCanonicalForm(benchmark::State& state, const EdgeList& list) {
    std::mt19937_64 random(42);
    const common::Graph graph =
        isocheck::testing::graphOf(isocheck::testing::renumbered(list, random));
    for (auto _ : state) {
        common::Graph form = isocheck::canonicalForm(graph);
        benchmark::DoNotOptimize(form);
    }
    // Reports the size of the graph as built, with vertices and edges counted as common::Graph
    // counts them.
    state.counters["vertices"] = static_cast<double>(graph.vertexCount());
    state.counters["arcs"] = static_cast<double>(graph.edgeCount());
}

// Each random builder gets its own fixed seed, so the three random graphs differ from one another
// but stay the same on every run.
EdgeList randomDense() {
    std::mt19937_64 random(1);
    return isocheck::testing::randomGraph(1000, 0.1, random);
}

EdgeList randomDigraph() {
    std::mt19937_64 random(2);
    return isocheck::testing::randomDigraph(1000, 5000, random);
}

EdgeList randomSparse() {
    std::mt19937_64 random(3);
    // 10000 vertices and 50000 edges: if each edge counts at both of its ends, the average degree
    // is 2 * 50000 / 10000 = 10.
    return isocheck::testing::randomGraphWithEdges(10000, 50000, random);
}

// Fifty equal copies of the Petersen graph give many interchangeable components, each of them
// highly symmetric.
EdgeList petersenUnion() {
    return isocheck::testing::disjointUnion(
        std::vector<EdgeList>(50, isocheck::testing::petersenGraph()));
}

EdgeList star() {
    // Vertex 0 is the centre, joined to each of the leaves 1..9999, so all the leaves are
    // interchangeable.
    EdgeList list{10000, {}};
    for (common::Vertex leaf = 1; leaf < 10000; ++leaf)
        isocheck::testing::addUndirected(list, 0, leaf);
    return list;
}

BENCHMARK_CAPTURE(timeCanonicalForm, RandomGraph1000P01, randomDense())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeCanonicalForm, RandomDigraph1000Arcs5000, randomDigraph())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeCanonicalForm, RandomGraph10000Degree10, randomSparse())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeCanonicalForm, Grid100x100, isocheck::testing::gridGraph(100, 100))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeCanonicalForm, PetersenUnion50, petersenUnion())
    ->Unit(benchmark::kMillisecond);
// Paley graphs are strongly regular, a standard hard case in which degrees alone do not tell
// vertices apart.
BENCHMARK_CAPTURE(timeCanonicalForm, Paley101, isocheck::testing::paleyGraph(101))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeCanonicalForm, Paley409, isocheck::testing::paleyGraph(409))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeCanonicalForm, Cycle10000, isocheck::testing::cycleGraph(10000))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeCanonicalForm, Complete300, isocheck::testing::completeGraph(300))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeCanonicalForm, Star10000, star())->Unit(benchmark::kMillisecond);

}  // namespace
