#include "keyedgraph/keyed_graph.h"

#include <algorithm>

namespace keyedgraph {

// Turns keyed records into a graph given as offsets and targets. The records are sorted by key,
// the sorted keys become the lookup table, and each record's neighbour keys are resolved by binary
// search into one target array. The offsets mark where each vertex's successors end.
std::optional<common::Vertex> keyToVertex(const std::vector<mpz_class>& keyTable,
                                          const mpz_class& key) {
    // Signed positions, so that b may step below a = 0.
    std::int64_t a = 0;
    std::int64_t b = static_cast<std::int64_t>(keyTable.size()) - 1;
    while (a <= b) {
        std::int64_t mid = a + (b - a) / 2;
        int order = cmp(key, keyTable[static_cast<std::size_t>(mid)]);
        if (order < 0) {
            b = mid - 1;
        } else if (order > 0) {
            a = mid + 1;
        } else {
            return mid;
        }
    }
    return std::nullopt;
}

common::Graph graphFromRecords(std::vector<NodeRecord> records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const NodeRecord& x, const NodeRecord& y) { return x.key < y.key; });
    std::vector<mpz_class> keyTable;
    keyTable.reserve(records.size());
    for (const NodeRecord& record : records) keyTable.push_back(record.key);

    // offsets starts with 0, so vertex v's successors are targets[offsets[v], offsets[v+1]). For
    // example, records with 2 and then 1 resolved keys give offsets {0, 2, 3}.
    std::vector<std::size_t> offsets{0};
    offsets.reserve(records.size() + 1);
    std::vector<common::Vertex> targets;
    for (const NodeRecord& record : records) {
        for (const mpz_class& neighbourKey : record.neighbourKeys) {
            if (auto vertex = keyToVertex(keyTable, neighbourKey)) targets.push_back(*vertex);
        }
        offsets.push_back(targets.size());
    }
    common::Bounds bounds{0, static_cast<common::Vertex>(records.size()) - 1};
    return common::Graph(bounds, std::move(offsets), std::move(targets));
}

}  // namespace keyedgraph
