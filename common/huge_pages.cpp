/*
 * Rounds the buffer's start up and its end down to 2 MiB boundaries, and advises only the whole
 * blocks between them.
 */
#include "common/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace common {
namespace {

constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
constexpr std::size_t kLeastHugeBuffer = 2 * kHugePageBytes;

}  // namespace

void adviseHugePages(void* begin, std::size_t bytes) noexcept {
    if (bytes < kLeastHugeBuffer) return;
    const auto start = reinterpret_cast<std::uintptr_t>(begin);
    // Start 0x1F0000 with 6 MiB gives first 0x200000 and last 0x600000, so two blocks are advised.
    const std::uintptr_t first = (start + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const std::uintptr_t last = (start + bytes) & ~(kHugePageBytes - 1);
    if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace common
