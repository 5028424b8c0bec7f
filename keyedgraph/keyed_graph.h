// Building a graph from keyed node records: the records are sorted by key and
// numbered 0, 1, 2, ... in that order, and each record's neighbour keys become
// successor vertices through a binary search over the sorted keys.
#pragma once

#include <gmpxx.h>

#include <optional>
#include <string>
#include <vector>

#include "common/graph.h"

namespace keyedgraph {

// NodeRecord: a label (never part of the graph), a key, and the keys of the
// record's neighbours, in order; they may name unknown keys, the record's own
// key, and one key more than once.
struct NodeRecord {
    std::string label;
    mpz_class key;
    std::vector<mpz_class> neighbourKeys;
};

// keyToVertex searches the ascending key table by halving [a, b] around the
// midpoint a + (b - a) / 2 and returns the first position holding the key that
// the search meets (with repeated keys, not necessarily the lowest one), or
// nothing when no position holds it.
std::optional<common::Vertex> keyToVertex(const std::vector<mpz_class>& keyTable,
                                          const mpz_class& key);

// graphFromRecords sorts the records stably by key, makes record v of that
// order vertex v of Bounds (0, n - 1), and gives each vertex the vertices of its
// neighbour keys as successors, in listed order; unknown keys are dropped.
// Never fails.
common::Graph graphFromRecords(std::vector<NodeRecord> records);

}  // namespace keyedgraph
