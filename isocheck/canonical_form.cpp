/*
 * Builds the canonical form by sending each vertex through the canonical labelling and laying out
 * the relabelled, sorted successor rows in label order as an offsets-and-targets layout.
 */
#include "isocheck/canonical_form.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "isocheck/canonical_search.h"
#include "isocheck/indexed_graph.h"

namespace isocheck {

common::Graph canonicalForm(const common::Graph& graph) {
    const IndexedGraph indexed = IndexedGraph::fromGraph(graph);
    const std::vector<Index> labels = canonicalLabelling(indexed);
    const Index vertexCount = indexed.vertexCount();
    const auto lower = static_cast<std::uint64_t>(graph.bounds().lower);

    // offsets[label + 1] first holds the arc count of the vertex with that label, multiplicities
    // expanded; the running sum below turns these counts into row starts.
    std::vector<std::size_t> offsets(static_cast<std::size_t>(vertexCount) + 1, 0);
    for (Index vertex = 0; vertex < vertexCount; ++vertex) {
        std::size_t arcs = 0;
        for (const Neighbour& arc : indexed.successors(vertex)) arcs += arc.multiplicity;
        offsets[labels[vertex] + 1] = arcs;
    }
    for (Index label = 0; label < vertexCount; ++label) offsets[label + 1] += offsets[label];

    std::vector<common::Vertex> targets(offsets.back());
    std::vector<Index> row;
    for (Index vertex = 0; vertex < vertexCount; ++vertex) {
        row.clear();
        for (const Neighbour& arc : indexed.successors(vertex)) {
            // A successor of multiplicity m is written m times.
            row.insert(row.end(), arc.multiplicity, labels[arc.vertex]);
        }
        // Sorting makes each row independent of the stored successor order.
        std::sort(row.begin(), row.end());
        auto out = targets.begin() + static_cast<std::ptrdiff_t>(offsets[labels[vertex]]);
        // Labels start at 0; adding the range's lower bound maps them back into the vertex range,
        // so lower 5 and label 2 give vertex 7.
        for (Index label : row) *out++ = static_cast<common::Vertex>(lower + label);
    }
    return common::Graph(graph.bounds(), std::move(offsets), std::move(targets));
}

}  // namespace isocheck
