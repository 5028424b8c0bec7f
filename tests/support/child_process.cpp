/*
 * Starts a program with fork and execve, its standard input and error on pipes held by the test
 * and its standard output on the target the spec names, then gathers output and how it ended. The
 * constructor does all descriptor and argument set-up; collect polls the open streams into
 * result_; finish closes input, drains both streams and reaps the child. Every wait is bounded by
 * kChildDeadline, and pid_ set back to -1 tells the destructor the child is already reaped.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace testsupport {
namespace {

// How long a test waits for a child's output or its end before it fails.
constexpr std::chrono::seconds kChildDeadline{60};

// A passed deadline gives 0, not a negative count: poll then returns at once and waitUntil reads 0
// as time up; 5 ms past gives -5, clamped to 0.
int millisecondsUntil(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

void check(int result, const char* what) {
    if (result < 0) fail(what);
}

// An unopenable file yields an empty string, which waitUntilBlocked reads as the process being
// gone; a read error ends the loop with what was read so far.
std::string readWholeFile(const std::string& path) {
    std::string bytes;
    int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return bytes;
    char buffer[65536];
    ssize_t got;
    while ((got = read(descriptor, buffer, sizeof buffer)) > 0) bytes.append(buffer, got);
    close(descriptor);
    return bytes;
}

}  // namespace

ChildProcess::ChildProcess(const ChildSpec& spec) {
    int inputPipe[2], errorPipe[2];
    // Every descriptor is close-on-exec, so only the copies dup2 puts on 0, 1 and 2 reach the new
    // program; those copies do not carry the flag.
    check(pipe2(inputPipe, O_CLOEXEC), "pipe");
    check(pipe2(errorPipe, O_CLOEXEC), "pipe");
    int childStdout = -1;
    switch (spec.stdoutTarget) {
        case StdoutTarget::Pipe: {
            int ends[2];
            check(pipe2(ends, O_CLOEXEC), "pipe");
            output_ = ends[0];
            childStdout = ends[1];
            break;
        }
        case StdoutTarget::ClosedPipe: {
            int ends[2];
            check(pipe2(ends, O_CLOEXEC), "pipe");
            // With no reader left, the child's writes raise SIGPIPE, or fail with EPIPE if the
            // program catches or ignores it.
            close(ends[0]);
            childStdout = ends[1];
            break;
        }
        case StdoutTarget::File: {
            // mkostemp replaces the X's in this writable array; the path is kept to read the
            // output back in finish and to unlink it in the destructor.
            char path[] = "/tmp/child-stdout-XXXXXX";
            childStdout = mkostemp(path, O_CLOEXEC);
            check(childStdout, "mkostemp");
            outputFile_ = path;
            break;
        }
        case StdoutTarget::Terminal: {
            int terminal;
            check(openpty(&output_, &terminal, nullptr, nullptr, nullptr), "openpty");
            termios settings;
            check(tcgetattr(terminal, &settings), "tcgetattr");
            // Raw mode stops the terminal rewriting output, such as newline into carriage return
            // and newline, so the bytes read equal those written.
            cfmakeraw(&settings);
            check(tcsetattr(terminal, TCSANOW, &settings), "tcsetattr");
            fcntl(output_, F_SETFD, FD_CLOEXEC);
            fcntl(terminal, F_SETFD, FD_CLOEXEC);
            childStdout = terminal;
            break;
        }
        case StdoutTarget::DevFull:
            childStdout = open("/dev/full", O_WRONLY | O_CLOEXEC);
            check(childStdout, "open /dev/full");
            break;
        case StdoutTarget::Closed:
            break;
    }

    // argv and envp point into these strings, which must outlive execve; with emptyArgv argv holds
    // only the terminating null.
    std::vector<std::string> argvStrings;
    if (!spec.emptyArgv) {
        argvStrings.push_back(spec.argv0.value_or(spec.program));
        argvStrings.insert(argvStrings.end(), spec.arguments.begin(), spec.arguments.end());
    }
    std::vector<char*> argv;
    for (std::string& word : argvStrings) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings;
    std::vector<char*> envp;
    if (spec.environment) {
        envStrings = *spec.environment;
        for (std::string& entry : envStrings) envp.push_back(entry.data());
        envp.push_back(nullptr);
    }
    char** environment = spec.environment ? envp.data() : environ;

    pid_ = fork();
    check(pid_, "fork");
    if (pid_ == 0) {
        dup2(inputPipe[0], 0);
        dup2(errorPipe[1], 2);
        if (childStdout >= 0) {
            dup2(childStdout, 1);
        } else {
            close(1);
        }
        // Runs after descriptor 1 is set, so 2 takes its target; with Closed, dup2 from the closed
        // 1 fails and 2 stays on the error pipe.
        if (spec.stderrToStdout) dup2(1, 2);
        // The signal mask and ignored dispositions survive execve, so they are reset for the
        // program to meet SIGINT and SIGPIPE with default handling.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        signal(SIGINT, SIG_DFL);
        signal(SIGPIPE, SIG_DFL);
        // 126 for a failed chdir, 127 for a failed execve; _exit skips the copied process's exit
        // handlers and stream flushes.
        if (!spec.workingDirectory.empty() && chdir(spec.workingDirectory.c_str()) != 0) _exit(126);
        execve(spec.program.c_str(), argv.data(), environment);
        _exit(127);
    }
    // The parent drops its copies of the child's ends, or the pipes would never report end of file
    // and collect would run to its deadline.
    close(inputPipe[0]);
    close(errorPipe[1]);
    if (childStdout >= 0) close(childStdout);
    input_ = inputPipe[1];
    error_ = errorPipe[0];
}

ChildProcess::~ChildProcess() {
    // A child not yet reaped by finish is killed and reaped here.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    for (int descriptor : {input_, output_, error_}) {
        if (descriptor >= 0) close(descriptor);
    }
    if (!outputFile_.empty()) unlink(outputFile_.c_str());
}

void ChildProcess::collect(bool untilEnd, const std::string* text) {
    const auto deadline = std::chrono::steady_clock::now() + kChildDeadline;
    // Without untilEnd it stops once standard output closes, even with standard error open; text
    // already collected ends the call before any further read.
    while (output_ >= 0 || (untilEnd && error_ >= 0)) {
        if (text && result_.out.find(*text) != std::string::npos) return;
        pollfd watched[2];
        nfds_t count = 0;
        if (output_ >= 0) watched[count++] = {output_, POLLIN, 0};
        if (error_ >= 0) watched[count++] = {error_, POLLIN, 0};
        // A timeout returns 0 and a poll error, EINTR included, -1; both end the wait with an
        // exception.
        if (poll(watched, count, millisecondsUntil(deadline)) <= 0) {
            throw std::runtime_error("child output timed out");
        }
        for (nfds_t i = 0; i < count; ++i) {
            if (watched[i].revents == 0) continue;
            // A reference to the member, so closing below also marks it -1 and drops it from the
            // next poll.
            int& descriptor = watched[i].fd == output_ ? output_ : error_;
            std::string& sink = watched[i].fd == output_ ? result_.out : result_.err;
            char buffer[65536];
            ssize_t got = read(descriptor, buffer, sizeof buffer);
            if (got > 0) {
                sink.append(buffer, got);
            } else if (got == 0 || errno != EINTR) {
                // End of file, or EIO on a terminal whose child side is closed.
                close(descriptor);
                descriptor = -1;
            }
        }
    }
}

const std::string& ChildProcess::readOutputUntil(const std::string& text) {
    collect(false, &text);
    return result_.out;
}

void ChildProcess::closeTerminal() {
    if (output_ >= 0) close(output_);
    output_ = -1;
}

void ChildProcess::writeInput(const std::string& bytes) {
    if (write(input_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        fail("write to child");
    }
}

void ChildProcess::closeInput() {
    if (input_ >= 0) close(input_);
    input_ = -1;
}

void ChildProcess::sendSignal(int signal) { check(kill(pid_, signal), "kill"); }

void ChildProcess::waitUntilBlocked() const { testsupport::waitUntilBlocked(pid_); }

void waitUntilBlocked(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/syscall";
    waitUntil(
        [&path, pid] {
            std::string call = readWholeFile(path);
            if (call.empty()) {
                throw std::runtime_error("process " + std::to_string(pid) + " is gone");
            }
            // poll is system call 7 and ppoll 271 on x86-64.
            return call.starts_with("7 ") || call.starts_with("271 ");
        },
        "the child blocking in poll");
}

void waitUntil(const std::function<bool()>& condition, const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + kChildDeadline;
    while (!condition()) {
        if (millisecondsUntil(deadline) == 0) throw std::runtime_error(what + " never happened");
        usleep(1000);
    }
}

ChildResult ChildProcess::finish() {
    // Input is closed first so a child reading to end of input can finish, and both streams are
    // drained before waiting so the child is not stuck on a full pipe.
    closeInput();
    collect(true, nullptr);
    int status;
    waitUntil(
        [this, &status] {
            const pid_t ended = waitpid(pid_, &status, WNOHANG);
            if (ended < 0 && errno != EINTR) fail("waitpid");
            return ended > 0;
        },
        "the child ending");
    // Reaped: the destructor must not signal or wait on this pid again.
    pid_ = -1;
    if (WIFEXITED(status)) result_.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result_.signal = WTERMSIG(status);
    if (!outputFile_.empty()) result_.out = readWholeFile(outputFile_);
    return result_;
}

ChildResult runChild(const ChildSpec& spec) {
    ChildProcess child(spec);
    return child.finish();
}

std::string buildPath(const std::string& relative) {
    return std::string(GRAPHDEMOS_BINARY_DIR) + "/" + relative;
}

// For example, "levelwalk" gives the build directory followed by "/levelwalk/levelwalk".
std::string programPath(const std::string& name) { return buildPath(name + "/" + name); }

std::string describe(const ChildResult& result) {
    std::string text;
    if (result.exitStatus) text += "exit status " + std::to_string(*result.exitStatus);
    if (result.signal) text += "killed by signal " + std::to_string(*result.signal);
    text += "\nstdout: [" + result.out + "]\nstderr: [" + result.err + "]";
    return text;
}

}  // namespace testsupport
