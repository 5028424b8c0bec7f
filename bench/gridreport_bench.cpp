// Grid queries and the tile value map at scale: gridContains and
// gridNeighbours must take the same time whatever the grid's size (they never
// build the index list, which for the largest sizes cannot even be held), and
// a map over about a million tiles must be built and fully read well within a
// second.
#include <benchmark/benchmark.h>
#include <gmpxx.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "gridreport/hexagonal_grid.h"
#include "gridreport/rectangular_grid.h"
#include "gridreport/tile_value_map.h"

namespace {

using gridreport::TileIndex;

constexpr std::int64_t kLargestSize = std::numeric_limits<std::int64_t>::max();

// Probes walk a diagonal strip so that both answers, in and out, occur.
TileIndex probe(std::int64_t step) { return {step % 7 - 3, step % 5 - 2}; }

void BM_HexagonalContains(benchmark::State& state) {
    const auto grid = gridreport::makeHexagonalGrid(state.range(0));
    std::int64_t step = 0;
    for (auto _ : state) benchmark::DoNotOptimize(gridContains(grid, probe(step++)));
}
BENCHMARK(BM_HexagonalContains)->Arg(4)->Arg(600)->Arg(1'000'000'000)->Arg(kLargestSize);

void BM_HexagonalNeighbours(benchmark::State& state) {
    const auto grid = gridreport::makeHexagonalGrid(state.range(0));
    std::int64_t step = 0;
    for (auto _ : state) benchmark::DoNotOptimize(gridNeighbours(grid, probe(step++)));
}
BENCHMARK(BM_HexagonalNeighbours)->Arg(4)->Arg(600)->Arg(1'000'000'000)->Arg(kLargestSize);

void BM_RectangularContains(benchmark::State& state) {
    const auto grid = gridreport::makeRectangularGrid(state.range(0), state.range(0));
    std::int64_t step = 0;
    for (auto _ : state) benchmark::DoNotOptimize(gridContains(grid, probe(step++)));
}
BENCHMARK(BM_RectangularContains)->Arg(3)->Arg(1000)->Arg(1'000'000'000)->Arg(kLargestSize);

void BM_RectangularNeighbours(benchmark::State& state) {
    const auto grid = gridreport::makeRectangularGrid(state.range(0), state.range(0));
    std::int64_t step = 0;
    for (auto _ : state) benchmark::DoNotOptimize(gridNeighbours(grid, probe(step++)));
}
BENCHMARK(BM_RectangularNeighbours)->Arg(3)->Arg(1000)->Arg(1'000'000'000)->Arg(kLargestSize);

// Makes a hexagonal grid, a map of the integers 1, 2, 3, ... over it, and
// looks up every tile in index-list order; each iteration starts afresh.
void BM_HexagonalMapBuildAndLookUpAll(benchmark::State& state) {
    std::int64_t tiles = 0;
    for (auto _ : state) {
        const auto grid = gridreport::makeHexagonalGrid(state.range(0));
        auto map = gridreport::makeTileValueMap(
            grid, [next = mpz_class(1)]() mutable -> std::optional<mpz_class> { return next++; });
        tiles = 0;
        for (const TileIndex& index : gridIndices(grid)) {
            benchmark::DoNotOptimize(&tileValueAt(map, index));
            ++tiles;
        }
    }
    state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_HexagonalMapBuildAndLookUpAll)->Arg(4)->Arg(600)->Unit(benchmark::kMillisecond);

}  // namespace
