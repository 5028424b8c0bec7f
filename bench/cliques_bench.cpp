// The maximal-clique enumerator on random symmetric relations, the cliques
// materialised as value lists, and the word-packed set operations it rests on.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "cliques/clique_enumerator.h"
#include "cliques/position_set.h"

namespace {

// AdjacencyMatrix: a symmetric relation on 0..size-1, each pair related with
// the given probability.
class AdjacencyMatrix {
  public:
    // Only pairs x < y are drawn, each once, and written to both (x, y) and (y, x), so the
    // relation is symmetric and the diagonal keeps its initial false.
    AdjacencyMatrix(int size, double probability)
        : size_(static_cast<std::size_t>(size)), related_(size_ * size_, false) {
        // A fixed seed makes every run build the same relation, so clique counts compare across
        // runs.
        std::mt19937_64 random(4102);
        std::bernoulli_distribution edge(probability);
        for (std::size_t x = 0; x < size_; ++x) {
            for (std::size_t y = x + 1; y < size_; ++y) {
                related_[x * size_ + y] = related_[y * size_ + x] = edge(random);
            }
        }
    }

    // Row-major lookup: the pair (x, y) sits at x * size + y, with both below size.
    bool operator()(int x, int y) const {
        return related_[static_cast<std::size_t>(x) * size_ + static_cast<std::size_t>(y)];
    }

  private:
    std::size_t size_;
    std::vector<bool> related_;
};

void enumerateCliquesOfRandomRelation(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    // The second argument is a percentage: 50 gives probability 0.5, and 10 gives 0.1.
    const AdjacencyMatrix relation(size, static_cast<double>(state.range(1)) / 100.0);
    std::vector<int> vertices(static_cast<std::size_t>(size));
    for (int vertex = 0; vertex < size; ++vertex)
        vertices[static_cast<std::size_t>(vertex)] = vertex;
    // Keeps the count from the last iteration; every iteration sees the same relation, so the
    // counts all agree.
    std::size_t found = 0;
    for (auto _ : state) {
        const std::vector<std::vector<int>> cliques = cliques::enumerateCliques(relation, vertices);
        found = cliques.size();
        benchmark::DoNotOptimize(cliques.data());
    }
    state.counters["cliques"] = static_cast<double>(found);
}

void positionSetIntersection(benchmark::State& state) {
    const auto universe = static_cast<std::size_t>(state.range(0));
    cliques::PositionSet a = cliques::PositionSet::allOf(universe);
    cliques::PositionSet b(universe);
    // b holds only the top position, so least() must scan every word of the result before finding
    // it: at universe 32768 that is 512 words.
    b.insert(universe - 1);
    cliques::PositionSet result(universe);
    for (auto _ : state) {
        result.assignIntersection(a, b);
        benchmark::DoNotOptimize(result.least());
    }
}

}  // namespace

// Arguments: vertex count, edge probability in percent.
BENCHMARK(enumerateCliquesOfRandomRelation)
    ->Args({200, 50})
    ->Args({1000, 10})
    ->Unit(benchmark::kMillisecond);
// Multiplier 8 from 64 gives universes 64, 512, 4096 and 32768.
BENCHMARK(positionSetIntersection)->RangeMultiplier(8)->Range(64, 32768);
