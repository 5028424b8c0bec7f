#include "isocheck/canonical_search.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "isocheck/independent_parts.h"
#include "isocheck/leaf_comparison.h"
#include "isocheck/node_trace.h"
#include "isocheck/orbits.h"
#include "isocheck/partition.h"
#include "isocheck/refinement.h"

namespace isocheck {
namespace {

constexpr std::uint64_t kPartsTag = 0x7061727473ULL;

// A leaf kept for comparison: its labelling, the vertices individualised on
// its path and its trace.
struct Leaf {
    std::vector<Index> elements;
    std::vector<Index> labels;
    std::vector<Index> path;
    std::vector<std::uint64_t> trace;

    LeafLabelling labelling() const { return {elements, labels}; }
};

class CanonicalSearch {
  public:
    CanonicalSearch(const IndexedGraph& graph, std::span<const Index> colours, unsigned nesting)
        : graph_(graph),
          partition_(colours),
          refiner_(graph, partition_),
          parts_(graph, nesting),
          comparer_(graph),
          orbits_(graph.vertexCount()),
          image_(graph.vertexCount()) {}

    std::vector<Index> run();

  private:
    // The search state at one node of the current path.
    struct Level {
        std::size_t undoMark = 0;
        NodeTrace::State trace;
        Index scanFrom = 0;  // every cell before this place is a singleton
        bool isLeaf = false;
        Index target = 0;  // start of the cell whose vertices are the children
        Index firstChild = 0;
        std::vector<Index> otherChildren;  // listed on the first return to the node
        std::size_t nextChild = 0;
        bool childrenListed = false;
    };

    bool settleNode(std::size_t level);
    bool descend(std::size_t level, Index child);
    void restoreNode(std::size_t level);
    std::optional<Index> nextChild(std::size_t level);
    void exploreChild(std::size_t level, Index child);
    std::size_t processLeaf(std::size_t level);
    void keepLeaf(Leaf& leaf) const;
    bool pathsCorrespond(const Leaf& reference) const;
    std::size_t divergence(const Leaf& reference) const;
    void recordAutomorphism(const Leaf& reference);
    LeafLabelling currentLabelling() const { return {partition_.elements(), partition_.places()}; }

    const IndexedGraph& graph_;
    Partition partition_;
    Refiner refiner_;
    IndependentParts parts_;
    LeafComparer comparer_;
    Orbits orbits_;
    NodeTrace trace_;
    std::vector<Level> levels_;
    std::vector<Index> path_;
    Leaf first_;
    Leaf best_;
    std::vector<Index> image_;
};

std::vector<Index> CanonicalSearch::run() {
    if (graph_.vertexCount() == 0) return {};
    trace_.recordFirstPath();
    for (Index cell = 0; cell < graph_.vertexCount(); cell = partition_.cellEnd(cell)) {
        refiner_.queueCell(cell);
    }
    refiner_.refine(trace_);
    levels_.resize(1);
    settleNode(0);

    std::size_t depth = 0;
    while (!levels_[depth].isLeaf) {
        const auto cell = partition_.cellElements(levels_[depth].target);
        levels_[depth].firstChild = *std::min_element(cell.begin(), cell.end());
        descend(depth, levels_[depth].firstChild);
        ++depth;
    }
    keepLeaf(first_);
    best_ = first_;
    trace_.compareWith(first_.trace, best_.trace);

    std::vector<Index> children;
    for (std::size_t level = depth; level-- > 0;) {
        restoreNode(level);
        const auto cell = partition_.cellElements(levels_[level].target);
        children.assign(cell.begin(), cell.end());
        std::sort(children.begin(), children.end());
        for (Index child : children) {
            // The first child is the least of its cell, and children go in
            // ascending order: a child whose orbit holds a lesser vertex is an
            // image of a child explored before.
            if (child == levels_[level].firstChild || orbits_.representative(child) != child) {
                continue;
            }
            restoreNode(level);
            exploreChild(level, child);
        }
    }
    return best_.labels;
}

// Classifies the node just refined at the level as a leaf or not and saves
// its state. Returns false when the node is pruned.
bool CanonicalSearch::settleNode(std::size_t level) {
    Level& node = levels_[level];
    node.isLeaf = partition_.isDiscrete();
    node.childrenListed = false;
    if (!node.isLeaf) {
        Index start = node.scanFrom;
        while (partition_.cellSize(start) == 1) ++start;
        node.target = start;
        if (const auto parts = parts_.arrange(partition_, start)) {
            node.isLeaf = true;
            if (!trace_.record(mixTrace(kPartsTag, *parts))) return false;
        }
    }
    node.undoMark = partition_.undoMark();
    node.trace = trace_.state();
    return true;
}

// Individualises the child at the node of the level, whose state must be
// current, and refines. Returns false, with the node restored, when the
// child's node is pruned.
bool CanonicalSearch::descend(std::size_t level, Index child) {
    refiner_.individualize(child);
    bool kept = refiner_.refine(trace_);
    if (kept) {
        if (levels_.size() <= level + 1) levels_.resize(level + 2);
        levels_[level + 1].scanFrom = levels_[level].target;
        kept = settleNode(level + 1);
    }
    if (!kept) {
        restoreNode(level);
        return false;
    }
    path_.resize(level);
    path_.push_back(child);
    return true;
}

void CanonicalSearch::restoreNode(std::size_t level) {
    partition_.undoTo(levels_[level].undoMark);
    trace_.restore(levels_[level].trace);
    path_.resize(level);
}

// The next child of the node of the level, whose state must be current; the
// children besides the first are listed on the first return to the node.
std::optional<Index> CanonicalSearch::nextChild(std::size_t level) {
    Level& node = levels_[level];
    if (!node.childrenListed) {
        node.otherChildren.clear();
        for (Index vertex : partition_.cellElements(node.target)) {
            if (vertex != node.firstChild) node.otherChildren.push_back(vertex);
        }
        node.nextChild = 0;
        node.childrenListed = true;
    }
    if (node.nextChild == node.otherChildren.size()) return std::nullopt;
    return node.otherChildren[node.nextChild++];
}

// Explores the subtree of one child of a first-path node, depth first, until
// it is done or an automorphism shows it to be an image of a subtree explored
// before.
void CanonicalSearch::exploreChild(std::size_t top, Index child) {
    std::size_t level = top;
    std::optional<Index> next = child;
    while (true) {
        if (next && descend(level, *next)) {
            ++level;
            if (!levels_[level].isLeaf) {
                Level& node = levels_[level];
                node.firstChild = partition_.element(node.target);
                next = node.firstChild;
                continue;
            }
            level = processLeaf(level);
            if (level <= top) return;
            restoreNode(level);
        }
        if (level == top) return;
        next = nextChild(level);
        while (!next) {
            if (--level == top) return;
            restoreNode(level);
            next = nextChild(level);
        }
    }
}

// Compares the leaf at the level with the first and the best leaf. Returns the
// level whose next child the search goes on with.
std::size_t CanonicalSearch::processLeaf(std::size_t level) {
    trace_.finishLeaf();
    const NodeTrace::State state = trace_.state();
    if (state.equalToFirst && pathsCorrespond(first_) &&
        comparer_.isAutomorphism(first_.labelling(), currentLabelling())) {
        recordAutomorphism(first_);
        return divergence(first_);
    }
    int order = state.orderToBest;
    if (order == 0) order = comparer_.compare(currentLabelling(), best_.labelling());
    if (order < 0) {
        keepLeaf(best_);
        for (std::size_t onPath = 0; onPath <= level; ++onPath) {
            levels_[onPath].trace.orderToBest = 0;
        }
        trace_.markEqualToBest();
    } else if (order == 0 && pathsCorrespond(best_)) {
        recordAutomorphism(best_);
        return divergence(best_);
    }
    return level - 1;
}

void CanonicalSearch::keepLeaf(Leaf& leaf) const {
    leaf.elements.assign(partition_.elements().begin(), partition_.elements().end());
    leaf.labels.assign(partition_.places().begin(), partition_.places().end());
    leaf.path = path_;
    leaf.trace = trace_.values();
}

// Whether the map from the reference leaf to the current one (the vertex of
// each label to the vertex of the same label) carries the reference's
// individualised vertices onto the current path's, level by level.
bool CanonicalSearch::pathsCorrespond(const Leaf& reference) const {
    if (reference.path.size() != path_.size()) return false;
    for (std::size_t level = 0; level < path_.size(); ++level) {
        if (partition_.element(reference.labels[reference.path[level]]) != path_[level]) {
            return false;
        }
    }
    return true;
}

// The level of the deepest node that the current path shares with the
// reference leaf's path.
std::size_t CanonicalSearch::divergence(const Leaf& reference) const {
    std::size_t level = 0;
    while (level < path_.size() && path_[level] == reference.path[level]) ++level;
    return level;
}

void CanonicalSearch::recordAutomorphism(const Leaf& reference) {
    for (Index vertex = 0; vertex < graph_.vertexCount(); ++vertex) {
        image_[vertex] = partition_.element(reference.labels[vertex]);
    }
    orbits_.join(image_);
}

}  // namespace

std::vector<Index> canonicalLabelling(const IndexedGraph& graph) {
    // Vertices start coloured by their loops, which no renumbering changes.
    std::vector<Index> loops(graph.vertexCount(), 0);
    for (Index vertex = 0; vertex < graph.vertexCount(); ++vertex) {
        for (const Neighbour& arc : graph.successors(vertex)) {
            if (arc.vertex == vertex) loops[vertex] = arc.multiplicity;
        }
    }
    return canonicalLabelling(graph, loops, 0);
}

std::vector<Index> canonicalLabelling(const IndexedGraph& graph, std::span<const Index> colours,
                                      unsigned nesting) {
    // On the heap: searches nest, and each keeps sizeable state.
    auto search = std::make_unique<CanonicalSearch>(graph, colours, nesting);
    return search->run();
}

}  // namespace isocheck
