#include "common/interrupt.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

#include "common/failure.h"

namespace common {

std::atomic<bool> detail::interruptArrived{false};
static_assert(std::atomic<bool>::is_always_lock_free);

namespace {

// Set in the thread that installed the signal handling, the program's main
// thread; worker threads block SIGINT and never raise it.
thread_local bool isMainThread = false;

// The writing end of a pipe that the SIGINT handler writes one byte to, so that
// a wait in poll cannot miss a signal that arrives just before it blocks. Made
// on the first wait only: programs that never wait never pay for it.
std::atomic<int> wakeWriteEnd{-1};
std::atomic<int> wakeReadEnd{-1};

extern "C" void onInterrupt(int) {
    int savedErrno = errno;
    detail::interruptArrived.store(true, std::memory_order_relaxed);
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
    isMainThread = true;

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

bool interruptPending() noexcept { return detail::interruptArrived.load(); }

void detail::raiseInterruptInMainThread() {
    if (isMainThread) throw Interrupt();
}

void waitUntilReadable(int descriptor, const char* path) {
    // Only the main thread is woken by SIGINT; in any other thread the
    // wake-up byte would keep poll returning without ever being acted on.
    int wake = isMainThread ? interruptWakeDescriptor(path) : -1;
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
