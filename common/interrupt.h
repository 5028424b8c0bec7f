// SIGINT and SIGPIPE handling. The first SIGINT only records itself; the main
// thread turns the record into an Interrupt wherever it runs or waits, by
// calling throwIfInterrupted after an interrupted system call or by waiting
// through waitUntilReadable.
#pragma once

namespace common {

// installSignalHandling catches SIGINT once (reset to the default action on
// delivery, interrupted calls not restarted) and catches SIGPIPE with a handler
// that does nothing, so a write to a closed pipe fails with EPIPE while a
// program started by exec still begins with SIGPIPE's default action.
void installSignalHandling();

// interruptPending returns true once a SIGINT has arrived.
bool interruptPending() noexcept;

// throwIfInterrupted raises Interrupt when a SIGINT has arrived.
void throwIfInterrupted();

// waitUntilReadable blocks until the descriptor is readable or has hung up.
// Raises Interrupt when a SIGINT arrives before or during the wait, and an
// IoFailure (with the given path) when the wait itself fails.
void waitUntilReadable(int descriptor, const char* path);

}  // namespace common
