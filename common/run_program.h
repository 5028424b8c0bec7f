// The life of every program: runProgram prepares the process, runs the
// program's body and ends the process with the exit status the body's outcome
// asks for. Failures are reported here and nowhere else (worker threads report
// their own, through startWorker).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace common {

// runProgram fixes programName from argv[0], takes LC_CTYPE from the
// environment, installs the SIGINT and SIGPIPE handling, sets up the standard
// streams and runs body in the main thread. It never returns:
//  - body returns: flush, exit status 0 (a failing flush changes nothing);
//  - Interrupt escapes: flush, then die by SIGINT (status 255 if that fails);
//  - a broken pipe on standard output escapes: exit status 0, no report;
//  - any other failure escapes: report "NAME: MESSAGE", exit status 1.
[[noreturn]] void runProgram(int argc, char** argv, const std::function<void()>& body);

// programName returns the name the program was invoked by: argv[0] after its
// last "/"; empty when argv[0] is empty, ends with "/" or is absent.
const std::string& programName();

// reportFailure flushes standard output (ignoring failures), then writes
// programName, ": ", the message in the locale's character set (characters it
// cannot represent left out) and one line feed to standard error. Reports
// from several threads never interleave. A failure to write is ignored.
void reportFailure(std::string_view message) noexcept;

// Worker: the handle of a thread started by startWorker.
class Worker {
  public:
    // cancel marks the worker as stopped by another thread: a failure that
    // escapes its body from now on ends it without a report.
    void cancel() noexcept;

    struct State;
    explicit Worker(std::shared_ptr<State> state) : state_(std::move(state)) {}

  private:
    std::shared_ptr<State> state_;
};

// startWorker runs body in a new thread and returns at once. SIGINT is never
// delivered to the worker. A failure that escapes body is reported with
// reportFailure (unless the worker was cancelled) and ends only that thread;
// afterFailure, when given, then runs in the worker, after the report, so that
// whoever waits for the worker's result learns of the failure only once its
// report stands on standard error. afterFailure must not raise.
Worker startWorker(std::function<void()> body, std::function<void()> afterFailure = {});

}  // namespace common
