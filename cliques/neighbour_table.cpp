/*
 * Gives checked access to a neighbour set, putting the bad position and the table size in the
 * out_of_range message.
 */
#include "cliques/neighbour_table.h"

#include <stdexcept>
#include <string>

namespace cliques {

const PositionSet& NeighbourTable::neighbours(Position k) const {
    if (k >= neighbours_.size()) {
        throw std::out_of_range("Neighbour table lookup: position " + std::to_string(k) +
                                " out of range for " + std::to_string(neighbours_.size()) +
                                " positions");
    }
    return neighbours_[k];
}

}  // namespace cliques
