/*
 * Runs the operation inside an EXPECT_EXIT child process after installing the program's signal
 * handling and raising SIGINT, first in a worker thread and then in the main thread; the child's
 * exit code records the first step that went wrong, and 0 means the worker returned and the main
 * thread raised Interrupt.
 */
#include "tests/support/interrupted_operation.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <thread>

#include "common/failure.h"
#include "common/interrupt.h"

namespace testsupport {
namespace {

// The forked process's exit status tells how the two runs went.
enum Outcome : int {
    kStoppedOnlyInTheMainThread = 0,
    kWorkerStopped = 2,
    kWorkerFailed = 3,
    kMainThreadFinished = 4,
    kMainThreadFailedOtherwise = 5,
};

[[noreturn]] void runAfterSigint(const std::function<void()>& operation) {
    common::installSignalHandling();
    raise(SIGINT);
    Outcome outcome = kStoppedOnlyInTheMainThread;
    std::thread([&] {
        try {
            operation();
        } catch (const common::Interrupt&) {
            outcome = kWorkerStopped;
        } catch (...) {
            outcome = kWorkerFailed;
        }
    }).join();
    // Any exception in the worker ends the child at once with its code, so the main-thread run
    // happens only after a clean worker return.
    if (outcome != kStoppedOnlyInTheMainThread) _exit(outcome);
    try {
        operation();
        _exit(kMainThreadFinished);
    } catch (const common::Interrupt&) {
        _exit(kStoppedOnlyInTheMainThread);
    } catch (...) {
        _exit(kMainThreadFailedOtherwise);
    }
}

}  // namespace

void expectStoppedOnlyInTheMainThread(const std::function<void()>& operation) {
    // Only exit code 0 passes; the pattern "^$" is matched against the child's standard error.
    EXPECT_EXIT(runAfterSigint(operation), testing::ExitedWithCode(kStoppedOnlyInTheMainThread),
                "^$");
}

}  // namespace testsupport
