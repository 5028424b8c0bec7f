#include "drawgraph/unique_fd.h"

#include <unistd.h>

#include <cerrno>

namespace drawgraph {

void UniqueFd::reset() noexcept { close(); }

int UniqueFd::close() noexcept {
    int descriptor = release();
    if (descriptor < 0) return 0;
    // Linux releases the descriptor even when close fails, also on EINTR, so
    // it is never closed twice.
    if (::close(descriptor) != 0 && errno != EINTR) return errno;
    return 0;
}

}  // namespace drawgraph
