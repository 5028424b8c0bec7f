/*
 * Union-find over the vertices. join links the larger root under the smaller one, so each root
 * stays the least vertex of its orbit.
 */
#include "isocheck/orbits.h"

#include <numeric>

namespace isocheck {

Orbits::Orbits(Index vertexCount) : parent_(vertexCount) {
    std::iota(parent_.begin(), parent_.end(), Index{0});
}

Index Orbits::representative(Index vertex) {
    Index root = vertex;
    while (parent_[root] != root) root = parent_[root];
    // A second pass points every vertex on the path straight at the root, which shortens later
    // lookups.
    while (parent_[vertex] != root) {
        const Index next = parent_[vertex];
        parent_[vertex] = root;
        vertex = next;
    }
    return root;
}

void Orbits::join(std::span<const Index> image) {
    for (Index vertex = 0; vertex < image.size(); ++vertex) {
        const Index a = representative(vertex);
        const Index b = representative(image[vertex]);
        if (a < b) {
            parent_[b] = a;
        } else if (b < a) {
            parent_[a] = b;
        }
    }
}

}  // namespace isocheck
