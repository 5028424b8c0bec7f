// Advice to back large, freshly reserved buffers with huge pages. On this
// kind of machine a first touch costs one page fault per 4 KiB page, which
// dominates filling an index list or a value map of a million tiles; under
// 2 MiB pages the same buffer takes a few hundred faults.
#pragma once

#include <cstddef>
#include <vector>

namespace gridreport {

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

}  // namespace gridreport
