#include "common/interrupt.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

#include "common/failure.h"

namespace common {
namespace {

volatile std::sig_atomic_t interruptArrived = 0;

// The writing end of a pipe that the SIGINT handler writes one byte to, so that
// a wait in poll cannot miss a signal that arrives just before it blocks. Made
// on the first wait only: programs that never wait never pay for it.
std::atomic<int> wakeWriteEnd{-1};
std::atomic<int> wakeReadEnd{-1};

extern "C" void onInterrupt(int) {
    int savedErrno = errno;
    interruptArrived = 1;
    int descriptor = wakeWriteEnd.load(std::memory_order_relaxed);
    if (descriptor >= 0) {
        char byte = 0;
        [[maybe_unused]] ssize_t written = write(descriptor, &byte, 1);
    }
    errno = savedErrno;
}

extern "C" void onBrokenPipe(int) {}

int interruptWakeDescriptor(const char* path) {
    int readEnd = wakeReadEnd.load();
    if (readEnd >= 0) return readEnd;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw ioFailureFromError(errno, path, "wait: pipe");
    }
    wakeReadEnd.store(ends[0]);
    wakeWriteEnd.store(ends[1]);
    return ends[0];
}

}  // namespace

void installSignalHandling() {
    struct sigaction interrupt {};
    interrupt.sa_handler = onInterrupt;
    interrupt.sa_flags = SA_RESETHAND;
    sigemptyset(&interrupt.sa_mask);
    sigaction(SIGINT, &interrupt, nullptr);

    struct sigaction brokenPipe {};
    brokenPipe.sa_handler = onBrokenPipe;
    sigemptyset(&brokenPipe.sa_mask);
    sigaction(SIGPIPE, &brokenPipe, nullptr);
}

bool interruptPending() noexcept { return interruptArrived != 0; }

void throwIfInterrupted() {
    if (interruptPending()) throw Interrupt();
}

void waitUntilReadable(int descriptor, const char* path) {
    int wake = interruptWakeDescriptor(path);
    for (;;) {
        throwIfInterrupted();
        pollfd watched[2] = {{descriptor, POLLIN, 0}, {wake, POLLIN, 0}};
        int ready = poll(watched, 2, -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            throw ioFailureFromError(errno, path, "wait");
        }
        if (watched[0].revents != 0) {
            // A SIGINT handled just as the descriptor became ready still wins.
            throwIfInterrupted();
            return;
        }
    }
}

}  // namespace common
