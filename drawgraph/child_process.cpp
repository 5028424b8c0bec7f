#include "drawgraph/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "common/failure.h"
#include "common/interrupt.h"

namespace drawgraph {
namespace {

// Where the search path is not set, execvp searches these directories.
constexpr const char* kDefaultSearchPath = "/bin:/usr/bin";
constexpr const char* kShell = "/bin/sh";

// What the child writes to the report pipe when it cannot run the program.
enum class ChildStep : int { Redirect = 1, Exec = 2 };
struct ChildReport {
    ChildStep step;
    int error;
};

// Everything the child needs, made before vfork: between vfork and exec the
// child may call only async-signal-safe functions, so it allocates nothing.
struct ExecPlan {
    std::vector<std::string> candidates;  // the paths execvp would try, in order
    std::vector<std::string> words;       // argument 0 (the program name) and the arguments
    std::vector<char*> argv;
    std::vector<char*> scriptArgv;  // for a file without a format: /bin/sh, the file, arguments
    int errorWithoutCandidate = ENOENT;
};

ExecPlan makeExecPlan(const std::string& program, const std::vector<std::string>& arguments) {
    ExecPlan plan;
    if (program.find('/') != std::string::npos) {
        plan.candidates.push_back(program);
    } else if (program.size() > NAME_MAX) {
        plan.errorWithoutCandidate = ENAMETOOLONG;
    } else if (!program.empty()) {
        const char* path = std::getenv("PATH");
        std::string_view searchPath = path != nullptr ? path : kDefaultSearchPath;
        for (;;) {
            std::size_t colon = searchPath.find(':');
            std::string_view directory = searchPath.substr(0, colon);
            // An empty entry stands for the current directory.
            plan.candidates.push_back(directory.empty() ? program
                                                        : std::string(directory) + "/" + program);
            if (colon == std::string_view::npos) break;
            searchPath.remove_prefix(colon + 1);
        }
    }
    plan.words.push_back(program);
    plan.words.insert(plan.words.end(), arguments.begin(), arguments.end());
    plan.scriptArgv.push_back(const_cast<char*>(kShell));
    plan.scriptArgv.push_back(nullptr);  // the file, set by the child
    for (std::string& word : plan.words) plan.argv.push_back(word.data());
    plan.scriptArgv.insert(plan.scriptArgv.end(), plan.argv.begin() + 1, plan.argv.end());
    plan.argv.push_back(nullptr);
    plan.scriptArgv.push_back(nullptr);
    return plan;
}

[[noreturn]] void reportFromChild(int reportEnd, ChildStep step, int error) {
    const ChildReport report{step, error};
    [[maybe_unused]] ssize_t written = write(reportEnd, &report, sizeof report);
    _exit(127);
}

bool searchGoesOn(int error) {
    switch (error) {
        case EACCES:
        case ENOENT:
        case ESTALE:
        case ENOTDIR:
        case ENODEV:
        case ETIMEDOUT:
            return true;
        default:
            return false;
    }
}

// Runs in the child, between vfork and exec: async-signal-safe calls only,
// and no writes to memory but its own stack frame, errno and the plan's shell
// argument list, since the child shares this process's memory.
// childEnds are the pipe ends that become descriptors 0, 1 and 2; every other
// pipe end is closed before the exec.
[[noreturn]] void runChild(ExecPlan& plan, const int (&childEnds)[3], const int (&parentEnds)[3],
                           int reportRead, int reportWrite) {
    // Move the ends the child keeps above 2 first, so that setting 0, 1 and 2
    // overwrites none of them, whatever numbers the pipes were given.
    int moved[3];
    for (int stream = 0; stream < 3; ++stream) {
        moved[stream] = fcntl(childEnds[stream], F_DUPFD_CLOEXEC, 3);
        if (moved[stream] < 0) reportFromChild(reportWrite, ChildStep::Redirect, errno);
    }
    int report = fcntl(reportWrite, F_DUPFD_CLOEXEC, 3);
    if (report < 0) reportFromChild(reportWrite, ChildStep::Redirect, errno);
    for (int stream = 0; stream < 3; ++stream) {
        close(parentEnds[stream]);
        close(childEnds[stream]);
    }
    close(reportRead);
    close(reportWrite);
    for (int stream = 0; stream < 3; ++stream) {
        if (dup2(moved[stream], stream) < 0) reportFromChild(report, ChildStep::Redirect, errno);
        close(moved[stream]);
    }

    // The child shares this process's memory until it executes the program:
    // no handler of this process may run in it. Every caught signal goes back
    // to its default action (SIGINT and SIGPIPE also when they were ignored),
    // and the program then starts with nothing blocked.
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction current;
        if (sigaction(signal, nullptr, &current) != 0) continue;
        const bool caught = current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN;
        if (caught || signal == SIGINT || signal == SIGPIPE) {
            sigaction(signal, &defaultAction, nullptr);
        }
    }
    sigset_t nothing;
    sigemptyset(&nothing);
    sigprocmask(SIG_SETMASK, &nothing, nullptr);

    // The search of execvp: a file without an executable format is run by the
    // shell; a missing or forbidden candidate moves on to the next one.
    int error = plan.errorWithoutCandidate;
    bool forbidden = false;
    for (std::string& candidate : plan.candidates) {
        execve(candidate.c_str(), plan.argv.data(), environ);
        error = errno;
        if (error == ENOEXEC) {
            plan.scriptArgv[1] = candidate.data();
            execve(kShell, plan.scriptArgv.data(), environ);
            error = errno;
        }
        if (!searchGoesOn(error)) reportFromChild(report, ChildStep::Exec, error);
        if (error == EACCES) forbidden = true;
    }
    reportFromChild(report, ChildStep::Exec, forbidden ? EACCES : error);
}

struct Pipe {
    UniqueFd readEnd;
    UniqueFd writeEnd;
};

Pipe makePipe(const std::string& program) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        const int error = errno;
        throw common::ioFailureFromError(error, program, "start: pipe");
    }
    return Pipe{UniqueFd(ends[0]), UniqueFd(ends[1])};
}

// Reads the child's report: nothing when the program runs (the report pipe
// closes at exec), or why it could not be run.
std::size_t readChildReport(int reportEnd, ChildReport& report, const std::string& program) {
    std::size_t got = 0;
    while (got < sizeof report) {
        ssize_t count =
            read(reportEnd, reinterpret_cast<char*>(&report) + got, sizeof report - got);
        if (count == 0) break;
        if (count < 0) {
            const int error = errno;
            if (error == EINTR) {
                common::throwIfInterrupted();
                continue;
            }
            throw common::ioFailureFromError(error, program, "start: read exec report");
        }
        got += static_cast<std::size_t>(count);
    }
    return got;
}

void reapExitedChild(pid_t pid) {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

ChildProcess startChild(const std::string& program, const std::vector<std::string>& arguments) {
    ExecPlan plan = makeExecPlan(program, arguments);
    Pipe input = makePipe(program);
    Pipe output = makePipe(program);
    Pipe error = makePipe(program);
    Pipe report = makePipe(program);
    const int childEnds[3] = {input.readEnd.get(), output.writeEnd.get(), error.writeEnd.get()};
    const int parentEnds[3] = {input.writeEnd.get(), output.readEnd.get(), error.readEnd.get()};

    // vfork spares copying this process's page tables: the child borrows its
    // memory, and this thread waits until the child has executed the program
    // or given up. No signal handler may run in the child before it has reset
    // the dispositions: block everything around the start.
    sigset_t everything, previous;
    sigfillset(&everything);
    pthread_sigmask(SIG_SETMASK, &everything, &previous);
    const pid_t pid = vfork();
    if (pid == 0) {
        runChild(plan, childEnds, parentEnds, report.readEnd.get(), report.writeEnd.get());
    }
    const int forkError = errno;
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (pid < 0) throw common::ioFailureFromError(forkError, program, "start: fork");

    input.readEnd.reset();
    output.writeEnd.reset();
    error.writeEnd.reset();
    report.writeEnd.reset();
    ChildReport childReport{};
    const std::size_t reportSize = readChildReport(report.readEnd.get(), childReport, program);
    if (reportSize != 0) {
        reapExitedChild(pid);
        common::throwIfInterrupted();
        if (reportSize != sizeof childReport) {
            throw common::IoFailure(nullptr, common::IoKind::ProtocolError,
                                    "start: read exec report", "incomplete report", 0, program);
        }
        throw common::ioFailureFromError(
            childReport.error, program,
            childReport.step == ChildStep::Exec ? "start: exec" : "start: redirect");
    }
    return ChildProcess{pid, std::move(input.writeEnd), std::move(output.readEnd),
                        std::move(error.readEnd)};
}

ExitStatus waitForExit(pid_t pid, const std::string& program) {
    // The system call itself: the C library's declaration of pidfd_open lacks
    // C linkage in this release.
    UniqueFd exitSignal(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
    if (!exitSignal.isOpen()) {
        const int error = errno;
        throw common::ioFailureFromError(error, program, "wait: pidfd_open");
    }
    common::waitUntilReadable(exitSignal.get(), program.c_str());
    siginfo_t info{};
    while (waitid(P_PIDFD, static_cast<id_t>(exitSignal.get()), &info, WEXITED) != 0) {
        const int error = errno;
        if (error == EINTR) {
            common::throwIfInterrupted();
            continue;
        }
        throw common::ioFailureFromError(error, program, "wait");
    }
    ExitStatus status;
    status.exited = info.si_code == CLD_EXITED;
    if (status.exited) {
        status.code = info.si_status;
    } else {
        status.signal = info.si_status;
    }
    return status;
}

}  // namespace drawgraph
