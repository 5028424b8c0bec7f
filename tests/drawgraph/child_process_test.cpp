/*
 * Tests drawgraph's startChild and waitForExit against real programs found through a controlled
 * PATH. The checks cover PATH search that matches execvp, exec failures raised as
 * common::IoFailure from the start call itself without leaking descriptors, and a child that holds
 * only its three pipe ends with no blocked or ignored signals. They also cover starting while this
 * process has descriptors 0 and 2 closed, and the difference between an exit code and a death by
 * signal. Each test gets a fresh scratch directory holding the PATH directories first and second.
 * runToEnd drives one whole child: it closes input, drains output, then drains error, then reaps.
 */
#include "drawgraph/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <sstream>

#include "common/failure.h"
#include "tests/drawgraph/scratch.h"
#include "tests/support/children_ended_on_exit.h"

namespace drawgraph {
namespace {

using drawgraph_test::EnvironmentOverride;
using drawgraph_test::openDescriptors;
using drawgraph_test::readFile;
using drawgraph_test::ScratchDirectory;
using drawgraph_test::WorkingDirectory;
using drawgraph_test::writeFile;
using drawgraph_test::writeStandIn;

// Reads until end of file and retries on EINTR. Any other error records a test failure and returns
// the bytes read so far rather than looping.
std::string readToEnd(UniqueFd& end) {
    std::string bytes;
    char buffer[4096];
    ssize_t count;
    while ((count = read(end.get(), buffer, sizeof buffer)) != 0) {
        if (count < 0) {
            if (errno == EINTR) continue;
            ADD_FAILURE() << "read failed";
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return bytes;
}

struct Outcome {
    std::string output;
    std::string error;
    ExitStatus status;
};

// Input is closed before anything is read, so a child that reads standard input sees end of file
// at once. Output is drained completely before error, and only then is the child reaped through
// waitForExit, with the program name passed along for its messages.
Outcome runToEnd(const std::string& program, const std::vector<std::string>& arguments) {
    ChildProcess child = startChild(program, arguments);
    child.input.reset();
    Outcome outcome;
    outcome.output = readToEnd(child.output);
    outcome.error = readToEnd(child.error);
    outcome.status = waitForExit(child.pid, program);
    return outcome;
}

class ChildProcessTest : public ::testing::Test {
  protected:
    // A 60-second alarm stops a hung test by SIGALRM instead of letting it hang the whole run.
    // TearDown cancels the alarm so it cannot fire during a later test.
    void SetUp() override { alarm(60); }
    void TearDown() override { alarm(0); }

    // Ends every child a test starts when the test ends, however it ends.
    testsupport::ChildrenEndedOnExit children;
    ScratchDirectory scratch;
    // Members are initialized in declaration order, so scratch exists before make creates first
    // and second inside it.
    std::string first = scratch.make("first");
    std::string second = scratch.make("second");
};

TEST_F(ChildProcessTest, SearchesThePathAsExecvpDoes) {
    writeFile(first + "/plain", "not a program");
    writeStandIn(second + "/plain", "echo second");
    scratch.make("first/folder");
    writeStandIn(second + "/folder", "echo second");
    writeFile(second + "/noline", "echo run by the shell \"$@\"\n");
    chmod((second + "/noline").c_str(), 0755);
    writeStandIn(scratch.path() + "/here", "echo current directory");
    const WorkingDirectory inScratch(scratch.path());
    // The doubled colon is an empty PATH entry, which execvp searches as the current directory.
    // That is how the "here" case is found.
    const EnvironmentOverride path("PATH", (first + ":" + second + "::/usr/bin:/bin").c_str());

    struct Case {
        const char* program;
        std::vector<std::string> arguments;
        const char* output;
    };
    // plain is skipped in first because it is not executable, and folder because it is a
    // directory, so second's copy runs. noline has no #! line and is handed to the shell with its
    // arguments. "./here" contains a slash and is used as a path without any search. The printf
    // case shows the arguments arrive verbatim, with no shell quoting or expansion.
    const Case cases[] = {
        {"plain", {}, "second\n"},
        {"folder", {}, "second\n"},
        {"noline", {"a b", "c"}, "run by the shell a b c\n"},
        {"here", {}, "current directory\n"},
        {"./here", {}, "current directory\n"},
        {"printf", {"%s|", "two words", "'quoted'", "$HOME"}, "two words|'quoted'|$HOME|"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.program);
        const Outcome outcome = runToEnd(testCase.program, testCase.arguments);
        EXPECT_EQ(outcome.output, testCase.output);
        EXPECT_TRUE(outcome.status.succeeded());
    }
}

// The message is the program name, then "start: exec:" and the cause. An empty name gets no prefix
// at all. After every failed start, the set of open descriptors must equal the set taken before
// the loop, so no pipe end may survive a failure.
TEST_F(ChildProcessTest, FailedExecIsKnownWhenTheStartReturns) {
    writeFile(first + "/plain", "not a program");
    scratch.make("first/folder");
    const EnvironmentOverride path("PATH", (first + ":" + second).c_str());
    struct Case {
        const char* program;
        const char* message;
    };
    const Case cases[] = {
        {"dot", "dot: start: exec: does not exist (No such file or directory)"},
        {"plain", "plain: start: exec: permission denied (Permission denied)"},
        {"folder", "folder: start: exec: permission denied (Permission denied)"},
        {"", "start: exec: does not exist (No such file or directory)"},
        {"/nonexistent/dot",
         "/nonexistent/dot: start: exec: does not exist (No such file or directory)"},
    };
    const std::set<int> before = openDescriptors();
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.program);
        try {
            startChild(testCase.program, {"-Tpng"});
            ADD_FAILURE() << "started";
        } catch (const common::IoFailure& failure) {
            EXPECT_EQ(failure.message(), testCase.message);
        }
        EXPECT_EQ(openDescriptors(), before);
    }
}

// The descriptors of a process, by number, with what they refer to.
std::map<int, std::string> descriptorTargets(const std::string& listing) {
    // Parses `ls -l` lines of the form "... N -> target", taking the word just before " -> " as N.
    // Lines without an arrow, such as the "total" header, are skipped. Example: "lr-x 1 u u 64 Jan
    // 1 0 -> pipe:[77]" yields 0 mapped to "pipe:[77]".
    std::map<int, std::string> targets;
    std::istringstream lines(listing);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t arrow = line.find(" -> ");
        if (arrow == std::string::npos) continue;
        // Searching back from the character before the arrow finds the space that ends the
        // previous field, so +1 lands on the first digit of the descriptor number.
        const std::size_t number = line.rfind(' ', arrow - 1) + 1;
        targets[std::stoi(line.substr(number, arrow - number))] = line.substr(arrow + 4);
    }
    return targets;
}

TEST_F(ChildProcessTest, ChildGetsOnlyItsOwnPipeEndsAndAClearSignalState) {
    const std::string report = scratch.path() + "/report";
    // The script writes its SigBlk and SigIgn lines to the report file, then replaces itself with
    // ls, so the listing shows the child's own descriptor table.
    writeStandIn(first + "/inspect",
                 "grep -E '^Sig(Blk|Ign)' /proc/self/status > \"$1\"\n"
                 "exec ls -l /proc/self/fd");
    const EnvironmentOverride path("PATH", (first + ":/usr/bin:/bin").c_str());

    // This process catches SIGINT and SIGPIPE and blocks SIGUSR1; none of
    // that may reach the child.
    struct sigaction caught {};
    caught.sa_handler = [](int) {};
    struct sigaction oldInterrupt, oldPipe;
    sigaction(SIGINT, &caught, &oldInterrupt);
    sigaction(SIGPIPE, &caught, &oldPipe);
    sigset_t user, oldMask;
    sigemptyset(&user);
    sigaddset(&user, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &user, &oldMask);
    const Outcome outcome = runToEnd("inspect", {report});
    // The mask and both handlers are restored straight after the run, before any expectation, so a
    // failing check cannot leave them altered for later tests.
    pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
    sigaction(SIGINT, &oldInterrupt, nullptr);
    sigaction(SIGPIPE, &oldPipe, nullptr);

    // All-zero masks mean the child neither blocks nor ignores any signal, despite what this
    // process had set.
    EXPECT_EQ(readFile(report), "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n");
    const std::map<int, std::string> targets = descriptorTargets(outcome.output);
    for (int stream = 0; stream < 3; ++stream) {
        SCOPED_TRACE(stream);
        ASSERT_TRUE(targets.contains(stream));
        const std::string pipe = targets.at(stream);
        // rfind with position 0 is a prefix test: each of 0, 1 and 2 must be a pipe. The inner
        // loop then requires that no other descriptor refers to that same pipe.
        EXPECT_EQ(pipe.rfind("pipe:", 0), 0u);
        for (const auto& [descriptor, target] : targets) {
            if (descriptor != stream) {
                EXPECT_NE(target, pipe) << "descriptor " << descriptor;
            }
        }
    }
}

TEST_F(ChildProcessTest, WorksWhenStandardDescriptorsAreClosed) {
    writeStandIn(first + "/streams", "printf 'in:%s' \"$(wc -c)\"; printf err >&2");
    const EnvironmentOverride path("PATH", (first + ":/usr/bin:/bin").c_str());
    // With 0 and 2 closed the pipes take those numbers, so the child's ends
    // and this process's ends sit where the child's streams must go.
    UniqueFd savedInput(fcntl(0, F_DUPFD_CLOEXEC, 3));
    UniqueFd savedError(fcntl(2, F_DUPFD_CLOEXEC, 3));
    close(0);
    close(2);
    Outcome outcome;
    bool started = true;
    try {
        outcome = runToEnd("streams", {});
    } catch (const common::Failure&) {
        started = false;
    }
    // The streams are put back before the ASSERT, so this process has its real 0 and 2 again even
    // when the start failed.
    dup2(savedInput.get(), 0);
    dup2(savedError.get(), 2);
    ASSERT_TRUE(started);
    // With input closed and nothing written to it, `wc -c` counts 0.
    EXPECT_EQ(outcome.output, "in:0");
    EXPECT_EQ(outcome.error, "err");
}

// exit 3 gives exited, code 3 and no success. kill -TERM on the shell itself gives not exited and
// signal SIGTERM. Only exit 0 counts as succeeded.
TEST_F(ChildProcessTest, ReportsExitCodeAndSignal) {
    const EnvironmentOverride path("PATH", "/usr/bin:/bin");
    const Outcome exited = runToEnd("sh", {"-c", "exit 3"});
    EXPECT_TRUE(exited.status.exited);
    EXPECT_EQ(exited.status.code, 3);
    EXPECT_FALSE(exited.status.succeeded());
    const Outcome killed = runToEnd("sh", {"-c", "kill -TERM $$"});
    EXPECT_FALSE(killed.status.exited);
    EXPECT_EQ(killed.status.signal, SIGTERM);
    EXPECT_FALSE(killed.status.succeeded());
    EXPECT_TRUE(runToEnd("sh", {"-c", "exit 0"}).status.succeeded());
}

}  // namespace
}  // namespace drawgraph
