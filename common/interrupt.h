// SIGINT and SIGPIPE handling. The first SIGINT only records itself; the main
// thread turns the record into an Interrupt wherever it runs or waits: long
// computations call throwIfInterrupted at each of their steps, interrupted
// system calls call it before retrying, and waits go through
// waitUntilReadable.
#pragma once

#include <atomic>

namespace common {

// installSignalHandling catches SIGINT once (reset to the default action on
// delivery, interrupted calls not restarted) and catches SIGPIPE with a handler
// that does nothing, so a write to a closed pipe fails with EPIPE while a
// program started by exec still begins with SIGPIPE's default action. The
// calling thread becomes the main thread: the only one in which a SIGINT is
// raised as an Interrupt.
void installSignalHandling();

// interruptPending returns true once a SIGINT has arrived.
bool interruptPending() noexcept;

namespace detail {
// Set by the SIGINT handler; lock-free, so safe in the handler and in any
// thread.
extern std::atomic<bool> interruptArrived;
void raiseInterruptInMainThread();
}  // namespace detail

// throwIfInterrupted raises Interrupt when a SIGINT has arrived and the caller
// is the main thread; in any other thread it does nothing, so an operation
// that a worker thread runs is never cut short by it. While no SIGINT has
// arrived it costs one load, cheap enough for every step of a computation.
inline void throwIfInterrupted() {
    if (detail::interruptArrived.load(std::memory_order_relaxed)) [[unlikely]] {
        detail::raiseInterruptInMainThread();
    }
}

// waitUntilReadable blocks until the descriptor is readable or has hung up.
// In the main thread it raises Interrupt when a SIGINT arrives before or
// during the wait; any thread raises an IoFailure (with the given path) when
// the wait itself fails.
void waitUntilReadable(int descriptor, const char* path);

}  // namespace common
