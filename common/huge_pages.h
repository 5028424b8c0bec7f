// Advice to back large, freshly reserved buffers with huge pages. On virtual
// machines a first touch can cost over 10 us per 4 KiB page, which dominates
// filling a walk of millions of vertices or a map of a million tiles; under
// 2 MiB pages the same buffer takes a few hundred faults.
#pragma once

#include <cstddef>
#include <vector>

namespace common {

// adviseHugePages asks for huge pages under the whole 2 MiB blocks of the
// given bytes; buffers under 4 MiB are left alone. Only advice: a refusal
// changes nothing, and nothing is reported.
void adviseHugePages(void* begin, std::size_t bytes) noexcept;

// adviseHugePagesFor advises the untouched storage of a vector, up to its
// capacity; call it right after reserve and before filling.
template <typename Element>
void adviseHugePagesFor(std::vector<Element>& storage) noexcept {
    adviseHugePages(storage.data(), storage.capacity() * sizeof(Element));
}

}  // namespace common
