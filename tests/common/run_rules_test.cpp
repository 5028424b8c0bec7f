// The shared run, exit and failure rules, checked on a probe program whose
// body fails in chosen ways.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "tests/support/child_process.h"
#include "tests/support/children_ended_on_exit.h"

namespace {

using testsupport::ChildProcess;
using testsupport::ChildResult;
using testsupport::ChildSpec;
using testsupport::StdoutTarget;

ChildSpec probe(std::vector<std::string> arguments) {
    ChildSpec spec;
    spec.program = testsupport::buildPath("tests/common/run_rules_probe");
    spec.arguments = std::move(arguments);
    return spec;
}

// freshMarker returns the path of a marker file the probe creates to say it has
// reached a step; no earlier run's file is left at it.
std::string freshMarker(const std::string& name) {
    const std::string path =
        (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))).string();
    std::filesystem::remove(path);
    return path;
}

// awaitMarker waits (bounded) until the probe has created the marker, then
// removes it.
void awaitMarker(const std::string& path, const std::string& step) {
    testsupport::waitUntil([&path] { return std::filesystem::exists(path); }, step);
    std::filesystem::remove(path);
}

void expectExit(const ChildResult& result, int status, const std::string& out,
                const std::string& err) {
    SCOPED_TRACE(testsupport::describe(result));
    EXPECT_EQ(result.exitStatus, status);
    EXPECT_EQ(result.out, out);
    EXPECT_EQ(result.err, err);
}

TEST(RunProgram, ReportsAFailureUnderTheInvokedName) {
    struct Row {
        std::optional<std::string> argv0;  // nullopt: no argv at all
        std::string message;
        std::string report;
    };
    const Row rows[] = {
        {"/usr/local/bin/levelwalk", "M", "levelwalk: M\n"},
        {"levelwalk", "M", "levelwalk: M\n"},
        {"", "M", ": M\n"},
        {"./bin/", "M", ": M\n"},
        {"/usr/local/bin/levelwalk", "first\nsecond", "levelwalk: first\nsecond\n"},
        {"/usr/local/bin/levelwalk", "", "levelwalk: \n"},
        {std::nullopt, "", ": unknown mode \n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.report);
        ChildSpec spec = probe({"fail", row.message});
        spec.argv0 = row.argv0;
        spec.emptyArgv = !row.argv0.has_value();
        ChildResult result = testsupport::runChild(spec);
        expectExit(result, 1, row.argv0 ? "before failure\n" : "", row.report);
    }
}

TEST(RunProgram, WritesPendingOutputBeforeTheReport) {
    for (StdoutTarget target : {StdoutTarget::Pipe, StdoutTarget::File}) {
        ChildSpec spec = probe({"fail", "M"});
        spec.argv0 = "probe";
        spec.stdoutTarget = target;
        spec.stderrToStdout = true;
        expectExit(testsupport::runChild(spec), 1, "before failure\nprobe: M\n", "");
    }
}

TEST(RunProgram, EncodesTheReportInTheLocaleLeavingOutWhatItCannotHold) {
    struct Row {
        std::string locale;
        std::string report;
    };
    const Row rows[] = {
        {"LC_ALL=C.UTF-8", "probe: caf\u00e9 \u20ac5\n"},
        {"LC_ALL=C", "probe: caf 5\n"},
    };
    for (const Row& row : rows) {
        ChildSpec spec = probe({"fail-unicode"});
        spec.argv0 = "probe";
        spec.environment = std::vector<std::string>{row.locale};
        expectExit(testsupport::runChild(spec), 1, "", row.report);
    }
}

TEST(RunProgram, ReportsAWriteFailingOnATerminal) {
    ChildSpec spec = probe({"wait"});
    spec.argv0 = "/usr/local/bin/levelwalk";
    spec.stdoutTarget = StdoutTarget::Terminal;
    ChildProcess child(spec);
    // Line-buffered on a terminal: the first line arrives while the body waits.
    EXPECT_EQ(child.readOutputUntil("pending\n"), "pending\n");
    child.closeTerminal();
    child.writeInput("go");
    expectExit(child.finish(), 1, "pending\n",
               "levelwalk: <stdout>: write: hardware fault (Input/output error)\n");
}

TEST(RunProgram, InterruptFlushesOutputAndDiesBySigint) {
    ChildProcess child(probe({"wait"}));
    child.waitUntilBlocked();
    child.sendSignal(SIGINT);
    ChildResult result = child.finish();
    SCOPED_TRACE(testsupport::describe(result));
    EXPECT_EQ(result.signal, SIGINT);
    EXPECT_EQ(result.out, "pending\n");
    EXPECT_EQ(result.err, "");
}

TEST(RunProgram, InterruptedProgramShowsStatus130InAShell) {
    const testsupport::ChildrenEndedOnExit probeEndsWithTheTest;
    ChildSpec spec;
    spec.program = "/bin/sh";
    // The probe reads the shell's standard input (a pipe held by the test),
    // so it waits until interrupted; a background job would otherwise read
    // /dev/null.
    spec.arguments = {"-c", "exec 3<&0; \"$0\" wait <&3 & echo $!; wait $!; echo \"status $?\"",
                      testsupport::buildPath("tests/common/run_rules_probe")};
    ChildProcess shell(spec);
    pid_t probePid = std::stoi(shell.readOutputUntil("\n"));
    testsupport::waitUntilBlocked(probePid);
    ASSERT_EQ(kill(probePid, SIGINT), 0);
    ChildResult result = shell.finish();
    EXPECT_EQ(result.out, std::to_string(probePid) + "\npending\nstatus 130\n")
        << testsupport::describe(result);
}

TEST(RunProgram, SecondInterruptKillsDuringSlowCleanUp) {
    const std::string marker = freshMarker("cleanup");
    ChildProcess child(probe({"slow-cleanup", marker}));
    child.waitUntilBlocked();
    auto start = std::chrono::steady_clock::now();
    child.sendSignal(SIGINT);
    awaitMarker(marker, "the clean-up starting");
    child.sendSignal(SIGINT);
    ChildResult result = child.finish();
    EXPECT_EQ(result.signal, SIGINT) << testsupport::describe(result);
    EXPECT_EQ(result.err, "");
    // The clean-up would take 20 s; the second SIGINT ends it at once.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(RunProgram, InterruptStopsALongComputation) {
    const std::string marker = freshMarker("searching");
    ChildProcess child(probe({"clique-search", marker}));
    awaitMarker(marker, "the search starting");
    // Well inside a search that would run for years.
    usleep(100'000);
    const auto start = std::chrono::steady_clock::now();
    child.sendSignal(SIGINT);
    const ChildResult result = child.finish();
    SCOPED_TRACE(testsupport::describe(result));
    EXPECT_EQ(result.signal, SIGINT);
    EXPECT_EQ(result.out, "searching\n");
    EXPECT_EQ(result.err, "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(RunProgram, BrokenPipeEndsSilentlyOnlyOnStandardOutput) {
    std::string flood;
    for (std::size_t written = 0; written <= 3 * 8192; written += 100) {
        flood += std::string(99, 'x') + "\n";
    }
    struct Row {
        const char* name;
        const char* mode;
        StdoutTarget target;
        int status;
        std::string out;
        std::string err;
    };
    const Row rows[] = {
        // The first full buffer's write fails inside the body: a silent end.
        {"standard output without reader", "flood", StdoutTarget::ClosedPipe, 0, "", ""},
        // The same body with a reader: every write succeeds and the body goes
        // on to its failure.
        {"standard output with reader", "flood", StdoutTarget::Pipe, 1, flood,
         "probe: every write succeeded\n"},
        {"a pipe of the program's own", "own-pipe", StdoutTarget::Pipe, 1, "",
         "probe: own pipe: write: resource vanished (Broken pipe)\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ChildSpec spec = probe({row.mode});
        spec.argv0 = "probe";
        spec.stdoutTarget = row.target;
        const ChildResult result = testsupport::runChild(spec);
        EXPECT_EQ(result.signal, std::nullopt);
        expectExit(result, row.status, row.out, row.err);
    }
}

TEST(RunProgram, WorkerReportsItsOwnFailureAndTheMainThreadDecides) {
    ChildSpec spec = probe({"worker-fails"});
    spec.argv0 = "/opt/drawgraph";
    expectExit(testsupport::runChild(spec), 0, "main decides\n", "drawgraph: worker broke\n");
}

}  // namespace
