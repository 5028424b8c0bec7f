#include "drawgraph/event_signal.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "common/failure.h"

namespace drawgraph {

EventSignal::EventSignal(const char* what) : descriptor_(eventfd(0, EFD_CLOEXEC)) {
    if (!descriptor_.isOpen()) {
        const int error = errno;
        throw common::ioFailureFromError(error, what, "eventfd");
    }
}

void EventSignal::raise() noexcept {
    // Adding 1 to the counter cannot fail: the counter is never read, so it
    // stays far below its limit. Nothing reads it, so it stays readable.
    const std::uint64_t one = 1;
    while (write(descriptor_.get(), &one, sizeof one) < 0 && errno == EINTR) {
    }
}

}  // namespace drawgraph
