/*
 * Builds the fixed seven-vertex graph the levelwalk program walks, handing its edge list to
 * common::buildGraph unchanged.
 */
#include "levelwalk/walk_graph.h"

#include <vector>

namespace levelwalk {

common::Graph walkGraph() {
    constexpr common::Bounds kBounds{1, 7};
    const std::vector<common::Edge> edges{
        {1, 2}, {1, 5}, {2, 3}, {2, 4}, {5, 6}, {5, 7}, {3, 1},
    };
    return common::buildGraph(kBounds, edges);
}

}  // namespace levelwalk
