/*
 * A child's pipe end is made non-blocking and then read until end of file, each wait polling both
 * the end and a shared stop signal so that data or a stop wakes the reader; close records the
 * closing in an atomic flag that waitUntilClosed blocks on.
 */
#include "drawgraph/read_end.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "common/failure.h"

namespace drawgraph {
namespace {

constexpr std::size_t kReadSize = 64 * 1024;

}  // namespace

ReadEnd::ReadEnd(UniqueFd end, std::shared_ptr<EventSignal> stop)
    : end_(std::move(end)), path_("fd:" + std::to_string(end_.get())), stop_(std::move(stop)) {
    const int flags = fcntl(end_.get(), F_GETFL);
    if (flags < 0 || fcntl(end_.get(), F_SETFL, flags | O_NONBLOCK) < 0) {
        const int error = errno;
        throw common::ioFailureFromError(error, path_, "set non-blocking");
    }
}

std::string ReadEnd::readAll() {
    std::string bytes;
    readPieces([&bytes](std::string_view piece) { bytes += piece; });
    return bytes;
}

void ReadEnd::readPieces(const std::function<void(std::string_view)>& take) {
    if (!end_.isOpen()) throw common::ioFailureFromError(EBADF, path_, "read");
    for (;;) {
        pollfd watched[2] = {{stop_->descriptor(), POLLIN, 0}, {end_.get(), POLLIN, 0}};
        if (poll(watched, 2, -1) < 0) {
            const int error = errno;
            if (error == EINTR) continue;
            throw common::ioFailureFromError(error, path_, "read: poll");
        }
        // The stop signal is checked before the data, so a raised stop ends the reading even when
        // bytes are also waiting.
        if (watched[0].revents != 0) throw common::Interrupt();
        if (watched[1].revents == 0) continue;
        // Drain what is there before polling again.
        for (;;) {
            char buffer[kReadSize];
            const ssize_t count = read(end_.get(), buffer, sizeof buffer);
            if (count > 0) {
                take(std::string_view(buffer, static_cast<std::size_t>(count)));
                continue;
            }
            if (count == 0) return;
            const int error = errno;
            // EAGAIN means the end is empty for now, so control goes back to poll; a count of 0 is
            // end of file.
            if (error == EAGAIN) break;
            if (error == EINTR) continue;
            throw common::ioFailureFromError(error, path_, "read");
        }
    }
}

void ReadEnd::close() noexcept {
    if (closed_.load()) return;
    end_.reset();
    // The flag is set only after the descriptor is closed, so waitUntilClosed returns only once
    // the descriptor is gone.
    closed_.store(true);
    closed_.notify_all();
}

void ReadEnd::waitUntilClosed() const noexcept { closed_.wait(false); }

}  // namespace drawgraph
