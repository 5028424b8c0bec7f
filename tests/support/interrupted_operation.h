// The check that a long-running operation honours Ctrl-C: once a SIGINT has
// arrived, the operation raises Interrupt where it runs in the main thread,
// and runs to its end in any other thread.
#pragma once

#include <functional>

namespace testsupport {

// expectStoppedOnlyInTheMainThread runs, in a forked process so that the
// signal handling of this test process stays untouched: the program's signal
// handling is installed, a SIGINT arrives, the operation runs in a second
// thread (it must return normally), then in the main thread (it must raise
// Interrupt). Adds a test failure naming the step that went wrong.
void expectStoppedOnlyInTheMainThread(const std::function<void()>& operation);

}  // namespace testsupport
