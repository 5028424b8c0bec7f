#include "isocheck/independent_parts.h"

#include <algorithm>
#include <numeric>

#include "isocheck/canonical_search.h"
#include "isocheck/node_trace.h"

namespace isocheck {
namespace {

// Parts are labelled by nested searches; at this depth only parts of single
// vertices are accepted, which need no search.
constexpr unsigned kMaxNesting = 64;

}  // namespace

IndependentParts::IndependentParts(const IndexedGraph& graph, unsigned nesting)
    : graph_(graph),
      nesting_(nesting),
      parent_(graph.vertexCount()),
      seen_(graph.vertexCount(), 0),
      unevenFrom_(graph.vertexCount(), 0),
      denseFrom_(graph.vertexCount(), 0),
      adjacent_(graph.vertexCount(), 0),
      count_(graph.vertexCount()),
      multiplicity_(graph.vertexCount()),
      even_(graph.vertexCount()),
      partNumber_(graph.vertexCount()),
      nextPlace_(graph.vertexCount()),
      localIndex_(graph.vertexCount()) {}

Index IndependentParts::root(Index vertex) {
    while (parent_[vertex] != vertex) {
        parent_[vertex] = parent_[parent_[vertex]];
        vertex = parent_[vertex];
    }
    return vertex;
}

// Marks with the current cell pass every non-singleton cell to which the
// vertex (of the given cell) is not joined evenly. Such a cell is marked dense,
// too, when arcs have multiplicity 1 and join the vertex to more than half of
// it: its vertices are then tied by missing arcs instead of arcs.
void IndependentParts::markUnevenTargets(const Partition& partition, Index vertex, Index cell) {
    ++vertexPass_;
    touchedCells_.clear();
    for (const Neighbour& arc : graph_.successors(vertex)) {
        const Index target = partition.cellOf(arc.vertex);
        if (arc.vertex == vertex || partition.cellSize(target) == 1) continue;
        if (seen_[target] != vertexPass_) {
            seen_[target] = vertexPass_;
            count_[target] = 0;
            multiplicity_[target] = arc.multiplicity;
            even_[target] = 1;
            touchedCells_.push_back(target);
        } else if (multiplicity_[target] != arc.multiplicity) {
            even_[target] = 0;
        }
        ++count_[target];
    }
    for (Index target : touchedCells_) {
        const Index others = partition.cellSize(target) - (target == cell ? 1 : 0);
        if (even_[target] && count_[target] == others) continue;
        unevenFrom_[target] = cellPass_;
        if (!graph_.hasRepeatedArcs() && 2 * std::size_t{count_[target]} > others &&
            denseFrom_[target] != cellPass_) {
            denseFrom_[target] = cellPass_;
            denseTargets_.push_back(target);
        }
    }
}

// Ties two vertices; returns false when that leaves a single part.
bool IndependentParts::tie(Index a, Index b) {
    a = root(a);
    b = root(b);
    if (a == b) return true;
    parent_[std::max(a, b)] = std::min(a, b);
    return --partCount_ > 1;
}

// Ties the vertices of non-singleton cells: along arcs between unevenly joined
// cells, or along missing arcs where such a join is dense. Between different
// parts, each pair of cells is then joined evenly. Returns false as soon as all
// of them are tied into one part.
bool IndependentParts::tieParts(const Partition& partition, Index first) {
    const Index vertexCount = partition.vertexCount();
    partCount_ = 0;
    for (Index cell = first; cell < vertexCount; cell = partition.cellEnd(cell)) {
        if (partition.cellSize(cell) == 1) continue;
        for (Index vertex : partition.cellElements(cell)) parent_[vertex] = vertex;
        partCount_ += partition.cellSize(cell);
    }
    for (Index cell = first; cell < vertexCount; cell = partition.cellEnd(cell)) {
        if (partition.cellSize(cell) == 1) continue;
        ++cellPass_;
        denseTargets_.clear();
        const auto vertices = partition.cellElements(cell);
        // Without repeated arcs, equal counts (the partition is equitable) and
        // equal loops make every vertex of the cell joined like its first one.
        if (graph_.hasRepeatedArcs()) {
            for (Index vertex : vertices) markUnevenTargets(partition, vertex, cell);
        } else {
            markUnevenTargets(partition, vertices.front(), cell);
        }
        for (Index vertex : vertices) {
            ++vertexPass_;
            for (const Neighbour& arc : graph_.successors(vertex)) {
                adjacent_[arc.vertex] = vertexPass_;
                const Index target = partition.cellOf(arc.vertex);
                const bool tiesByArc =
                    unevenFrom_[target] == cellPass_ && denseFrom_[target] != cellPass_;
                if (arc.vertex != vertex && tiesByArc && !tie(vertex, arc.vertex)) return false;
            }
            // A dense join has fewer missing arcs than arcs to walk past.
            for (Index target : denseTargets_) {
                for (Index other : partition.cellElements(target)) {
                    if (other != vertex && adjacent_[other] != vertexPass_ && !tie(vertex, other)) {
                        return false;
                    }
                }
            }
        }
    }
    return partCount_ > 1;
}

// Lists the vertices of every part ascending, parts in order of their least
// vertices.
void IndependentParts::groupParts(const Partition& partition) {
    const Index vertexCount = partition.vertexCount();
    partStart_.clear();
    std::size_t members = 0;
    for (Index vertex = 0; vertex < vertexCount; ++vertex) {
        if (partition.cellSize(partition.cellOf(vertex)) == 1) continue;
        ++members;
        const Index top = root(vertex);
        if (top == vertex) {
            partNumber_[vertex] = static_cast<Index>(partStart_.size());
            partStart_.push_back(0);
        }
        ++partStart_[partNumber_[top]];
    }
    std::exclusive_scan(partStart_.begin(), partStart_.end(), partStart_.begin(), std::size_t{0});
    partStart_.push_back(members);
    byPart_.resize(members);
    std::vector<std::size_t> fill(partStart_.begin(), partStart_.end() - 1);
    for (Index vertex = 0; vertex < vertexCount; ++vertex) {
        if (partition.cellSize(partition.cellOf(vertex)) == 1) continue;
        byPart_[fill[partNumber_[root(vertex)]]++] = vertex;
    }
}

// Labels one part: one whose vertices lie in distinct cells (a single vertex
// among them) by the order of its cells; any other by a nested search on the
// subgraph it induces, coloured by the places of its cells. Puts the part's
// vertices in label order into ordered_ and appends its form to forms_: its
// size, its vertices' cells in label order and its relabelled successor lists.
void IndependentParts::labelPart(const Partition& partition, std::size_t part) {
    const std::span<const Index> vertices(byPart_.data() + partStart_[part],
                                          partStart_[part + 1] - partStart_[part]);
    const std::span<Index> ordered(ordered_.data() + partStart_[part], vertices.size());
    std::copy(vertices.begin(), vertices.end(), ordered.begin());
    const auto byCell = [&](Index a, Index b) { return partition.cellOf(a) < partition.cellOf(b); };
    std::sort(ordered.begin(), ordered.end(), byCell);
    const bool distinctCells =
        std::adjacent_find(ordered.begin(), ordered.end(), [&](Index a, Index b) {
            return partition.cellOf(a) == partition.cellOf(b);
        }) == ordered.end();
    if (!distinctCells) {
        std::vector<Index> colours(vertices.size());
        for (std::size_t local = 0; local < vertices.size(); ++local) {
            colours[local] = partition.cellOf(vertices[local]);
        }
        const IndexedGraph subgraph = graph_.induced(vertices, localIndex_);
        const std::vector<Index> labels = canonicalLabelling(subgraph, colours, nesting_ + 1);
        for (Index local = 0; local < labels.size(); ++local) {
            ordered[labels[local]] = vertices[local];
        }
    }

    // localIndex_ now gives every vertex of the part its label.
    const auto count = static_cast<Index>(ordered.size());
    for (Index label = 0; label < count; ++label) localIndex_[ordered[label]] = label;
    const auto labelOf = [&](Index vertex) -> std::optional<Index> {
        const Index label = localIndex_[vertex];
        if (label < count && ordered[label] == vertex) return label;
        return std::nullopt;
    };
    formStart_.push_back(forms_.size());
    forms_.push_back(count);
    for (Index vertex : ordered) forms_.push_back(partition.cellOf(vertex));
    for (Index vertex : ordered) {
        row_.clear();
        for (const Neighbour& arc : graph_.successors(vertex)) {
            if (const auto label = labelOf(arc.vertex)) {
                row_.push_back((std::uint64_t{*label} << 32) | arc.multiplicity);
            }
        }
        std::sort(row_.begin(), row_.end());
        forms_.push_back(row_.size());
        forms_.insert(forms_.end(), row_.begin(), row_.end());
    }
}

std::optional<std::uint64_t> IndependentParts::arrange(Partition& partition, Index first) {
    if (!tieParts(partition, first)) return std::nullopt;
    groupParts(partition);
    const std::size_t partCount = partStart_.size() - 1;
    if (nesting_ >= kMaxNesting && partCount != byPart_.size()) return std::nullopt;

    ordered_.resize(byPart_.size());
    forms_.clear();
    formStart_.clear();
    for (std::size_t part = 0; part < partCount; ++part) labelPart(partition, part);
    formStart_.push_back(forms_.size());
    const auto form = [&](std::size_t part) {
        return std::span<const std::uint64_t>(forms_.data() + formStart_[part],
                                              formStart_[part + 1] - formStart_[part]);
    };
    std::vector<std::size_t> rank(partCount);
    std::iota(rank.begin(), rank.end(), std::size_t{0});
    std::sort(rank.begin(), rank.end(), [&](std::size_t a, std::size_t b) {
        const auto formA = form(a);
        const auto formB = form(b);
        return std::lexicographical_compare(formA.begin(), formA.end(), formB.begin(), formB.end());
    });

    // Lay out every cell: parts in order of form, each in label order.
    const Index vertexCount = partition.vertexCount();
    for (Index cell = first; cell < vertexCount; cell = partition.cellEnd(cell)) {
        nextPlace_[cell] = cell;
    }
    std::uint64_t hash = partCount;
    for (std::size_t part : rank) {
        for (std::uint64_t value : form(part)) hash = mixTrace(hash, value);
        for (std::size_t i = partStart_[part]; i < partStart_[part + 1]; ++i) {
            const Index vertex = ordered_[i];
            partition.moveTo(vertex, nextPlace_[partition.cellOf(vertex)]++);
        }
    }
    return hash;
}

}  // namespace isocheck
