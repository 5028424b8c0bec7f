// Running a built program as a child process, the way a user or a script meets
// it: with a chosen argv[0], environment and working directory, its standard
// output connected to a pipe, a file, a terminal, a full device, a pipe whose
// reader has gone or nothing at all; then its standard output and error bytes
// and how it ended.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

enum class StdoutTarget {
    Pipe,        // read by the test
    File,        // a temporary file, read back after the child ends
    Terminal,    // a pseudo-terminal in raw mode, read by the test
    ClosedPipe,  // a pipe whose reading end is closed before the child starts
    DevFull,     // /dev/full: every write fails with ENOSPC
    Closed,      // descriptor 1 is not open at all
};

struct ChildSpec {
    std::string program;  // path of the executable
    // argv as given to execve; std::nullopt for argv[0] means "same as program".
    std::optional<std::string> argv0;
    std::vector<std::string> arguments;  // argv[1...]
    bool emptyArgv = false;              // execve with no argv[0] at all
    // Environment entries ("NAME=value"); std::nullopt inherits the test's own.
    std::optional<std::vector<std::string>> environment;
    std::string workingDirectory;  // empty: the test's own
    StdoutTarget stdoutTarget = StdoutTarget::Pipe;
    bool stderrToStdout = false;  // descriptor 2 shares descriptor 1's target
};

struct ChildResult {
    std::string out;                // standard output bytes (Pipe, File, Terminal)
    std::string err;                // standard error bytes
    std::optional<int> exitStatus;  // set when the child exited
    std::optional<int> signal;      // set when a signal killed it
};

// ChildProcess: a started child whose standard input is a pipe held by the
// test, and whose output is collected as it runs. Every wait on it is bounded:
// a child that neither writes nor ends makes the wait raise
// std::runtime_error after a minute. The child is killed when the object goes.
class ChildProcess {
  public:
    explicit ChildProcess(const ChildSpec& spec);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }

    // readOutputUntil collects standard output (Pipe or Terminal) until it
    // holds the given text or the child closes it; returns what was collected.
    const std::string& readOutputUntil(const std::string& text);

    // closeTerminal closes the test's side of the pseudo-terminal, so that the
    // child's later writes to it fail.
    void closeTerminal();

    // writeInput writes bytes to the child's standard input; closeInput ends it.
    void writeInput(const std::string& bytes);
    void closeInput();

    void sendSignal(int signal);

    // waitUntilBlocked returns once the child sits in poll (see below).
    void waitUntilBlocked() const;

    // finish closes standard input, collects the remaining output and waits
    // for the child to end.
    ChildResult finish();

  private:
    void collect(bool untilEnd, const std::string* text);

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;  // pipe or terminal side, -1 when not read by the test
    int error_ = -1;
    std::string outputFile_;
    ChildResult result_;
};

// waitUntilBlocked returns once the main thread of the process sits in poll,
// the system call in which the programs wait.
void waitUntilBlocked(pid_t pid);

// waitUntil returns once condition holds, asking every millisecond; raises
// std::runtime_error naming what was awaited when it still does not hold
// after a minute.
void waitUntil(const std::function<bool()>& condition, const std::string& what);

// runChild starts the child, closes its standard input and returns how it ended.
ChildResult runChild(const ChildSpec& spec);

// buildPath returns the path of a file in the project's build directory
// (passed in as GRAPHDEMOS_BINARY_DIR).
std::string buildPath(const std::string& relative);

// programPath returns the path of a built program of this project.
std::string programPath(const std::string& name);

// describe renders a result for failure messages: status or signal, and both
// streams.
std::string describe(const ChildResult& result);

}  // namespace testsupport
