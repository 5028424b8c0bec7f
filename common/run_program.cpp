#include "common/run_program.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <mutex>
#include <thread>

#include "common/failure.h"
#include "common/interrupt.h"
#include "common/locale_text.h"
#include "common/standard_streams.h"

namespace common {
namespace {

std::string& invokedName() {
    static std::string name;
    return name;
}

std::string nameFromFirstWord(const char* firstWord) {
    if (firstWord == nullptr) return "";
    std::string_view word(firstWord);
    std::size_t slash = word.rfind('/');
    return std::string(slash == std::string_view::npos ? word : word.substr(slash + 1));
}

bool isBrokenStandardOutput(const Failure& failure) {
    auto* io = dynamic_cast<const IoFailure*>(&failure);
    return io != nullptr && io->kind() == IoKind::ResourceVanished && io->errorNumber() == EPIPE &&
           io->stream() == standardOutput().id();
}

[[noreturn]] void dieByInterrupt() {
    std::signal(SIGINT, SIG_DFL);
    sigset_t interrupt;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    pthread_sigmask(SIG_UNBLOCK, &interrupt, nullptr);
    raise(SIGINT);
    _exit(255);
}

// Ends the process without running static destructors, which worker threads
// that are still running might otherwise race with.
[[noreturn]] void endProcess(int status) { _exit(status); }

}  // namespace

const std::string& programName() { return invokedName(); }

void reportFailure(std::string_view message) noexcept {
    static std::mutex reportLock;
    standardOutput().flushIgnoringFailure();
    std::lock_guard guard(reportLock);
    try {
        std::string line = programName();
        line += ": ";
        line += encodeForLocaleDropping(message);
        line += '\n';
        writeStandardError(line);
    } catch (...) {
        // A report that cannot even be formed (no memory) is lost.
    }
}

void runProgram(int argc, char** argv, const std::function<void()>& body) {
    invokedName() = nameFromFirstWord(argc > 0 ? argv[0] : nullptr);
    std::setlocale(LC_CTYPE, "");
    installSignalHandling();
    OutputStream& output = standardOutput();
    try {
        body();
        // A SIGINT that arrived while the body computed, outside any wait,
        // ends the run the same way.
        throwIfInterrupted();
    } catch (const Interrupt&) {
        output.flushIgnoringFailure();
        dieByInterrupt();
    } catch (const Failure& failure) {
        output.flushIgnoringFailure();
        if (isBrokenStandardOutput(failure)) endProcess(0);
        reportFailure(failure.message());
        endProcess(1);
    } catch (const std::exception& failure) {
        // Failures from the language runtime (no memory, for one) are
        // reported like the program's own.
        output.flushIgnoringFailure();
        reportFailure(failure.what());
        endProcess(1);
    }
    output.flushIgnoringFailure();
    endProcess(0);
}

struct Worker::State {
    std::atomic<bool> cancelled{false};
};

void Worker::cancel() noexcept { state_->cancelled.store(true); }

namespace {

// Blocks SIGINT in the calling thread for its lifetime; a thread started
// meanwhile inherits the blocked mask, so SIGINT always reaches the main thread.
class InterruptBlocked {
  public:
    InterruptBlocked() {
        sigset_t interrupt;
        sigemptyset(&interrupt);
        sigaddset(&interrupt, SIGINT);
        pthread_sigmask(SIG_BLOCK, &interrupt, &previous_);
    }
    ~InterruptBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    InterruptBlocked(const InterruptBlocked&) = delete;
    InterruptBlocked& operator=(const InterruptBlocked&) = delete;

  private:
    sigset_t previous_;
};

}  // namespace

Worker startWorker(std::function<void()> body, std::function<void()> afterFailure) {
    auto state = std::make_shared<Worker::State>();
    InterruptBlocked blockedWhileStarting;
    std::thread([state, body = std::move(body), afterFailure = std::move(afterFailure)] {
        try {
            body();
            return;
        } catch (const Failure& failure) {
            if (!state->cancelled.load()) reportFailure(failure.message());
        } catch (const std::exception& failure) {
            if (!state->cancelled.load()) reportFailure(failure.what());
        }
        if (afterFailure) afterFailure();
    }).detach();
    return Worker(std::move(state));
}

}  // namespace common
