/*
 * Tests isomorphism by comparing canonical forms. graphsIsomorphic rejects differing Bounds,
 * builds each graph's form in turn, and lets compareGraphs compare their successor lists position
 * by position in stored order.
 */
#include "isocheck/isomorphism.h"

#include <algorithm>

#include "isocheck/canonical_form.h"

namespace isocheck {

bool graphsIsomorphic(const common::Graph& first, const common::Graph& second) {
    if (common::graphBounds(first) != common::graphBounds(second)) return false;
    const common::Graph firstForm = canonicalForm(first);
    const common::Graph secondForm = canonicalForm(second);
    return compareGraphs(firstForm, secondForm);
}

bool compareGraphs(const common::Graph& a, const common::Graph& b) {
    if (a.vertexCount() == 0 && b.vertexCount() == 0) return true;
    if (a.bounds() != b.bounds()) return false;
    for (std::size_t position = 0; position < a.vertexCount(); ++position) {
        const auto listA = a.successorsAt(position);
        const auto listB = b.successorsAt(position);
        // The four-iterator std::equal also returns false when the two lists differ in length.
        if (!std::equal(listA.begin(), listA.end(), listB.begin(), listB.end())) return false;
    }
    return true;
}

}  // namespace isocheck
