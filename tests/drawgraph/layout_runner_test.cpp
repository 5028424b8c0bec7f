#include "drawgraph/layout_runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <thread>

#include "common/failure.h"
#include "common/interrupt.h"
#include "tests/drawgraph/scratch.h"
#include "tests/support/children_ended_on_exit.h"

namespace drawgraph {
namespace {

using drawgraph_test::entries;
using drawgraph_test::EnvironmentOverride;
using drawgraph_test::exists;
using drawgraph_test::openDescriptors;
using drawgraph_test::readFile;
using drawgraph_test::ScratchDirectory;
using drawgraph_test::WorkingDirectory;
using drawgraph_test::writeFile;
using drawgraph_test::writeStandIn;

// The exact DOT text that drawnGraph() must produce: four nodes and five edges on one
// newline-ended line, 54 bytes in all (checked in WriteDotFileWritesTheLineAndCloses).
const char* const kDrawnText = "digraph {1;2;3;4;1 -> 3;1 -> 4;2 -> 3;2 -> 4;3 -> 4;}\n";
// Prefix of the message raised when the program cannot be started. The doubled spaces around the
// command and the quoted argument list are part of the expected text, so it must change together
// with the message format.
const char* const kCallFailure =
    "Error running utility program: Unable to create graph.png\n"
    "Unable to call the command  dot  with the arguments: \" -Tpng \" because of:  ";

// Nodes 1 to 4 with empty labels and five edges. The directed flag decides the program that
// renderGraphToFile picks: dot when directed, neato when not, as
// PicksProgramOptionAndFileNameFromDescriptionAndFormat checks.
DotDescription drawnGraph(bool directed = true) {
    std::vector<LabelledNode<std::string>> nodes;
    for (Vertex node = 1; node <= 4; ++node) nodes.push_back({node, ""});
    const std::vector<LabelledEdge<bool>> edges = {
        {1, 3, true}, {1, 4, true}, {2, 3, true}, {2, 4, true}, {3, 4, true}};
    return buildDotDescription(nodes, edges, directed);
}

// Canonical form of path with symlinks resolved, or "" when realpath fails. The unique_ptr frees
// the buffer realpath allocates. tmp is resolved because temporaryDirectory canonicalizes TMPDIR,
// so expected paths must be canonical too.
std::string resolved(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    return real ? real.get() : "";
}

// The main thread's SIGINT wake-up pipe is made on its first wait; make it now
// so that it is not counted as a descriptor left open by a run.
void makeInterruptWakeUp() {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // Writing a byte first makes ends[0] readable, so the wait returns at once instead of
    // blocking, yet still sets up the wake-up pipe.
    ASSERT_EQ(write(ends[1], "x", 1), 1);
    common::waitUntilReadable(ends[0], "test");
    close(ends[0]);
    close(ends[1]);
}

// Each test runs in a scratch directory with its own temporary directory
// and stand-in programs first on PATH; afterwards no descriptor may be left
// open and no temporary file left behind.
class LayoutRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A run that hangs, for instance on an undrained stream, is ended by SIGALRM after 120
        // seconds instead of blocking the suite; TearDown cancels it.
        alarm(120);
        std::setlocale(LC_CTYPE, "C.UTF-8");
        descriptorsBefore = openDescriptors();
    }
    void TearDown() override {
        EXPECT_EQ(openDescriptors(), descriptorsBefore);
        EXPECT_TRUE(entries(tmp).empty());
        std::setlocale(LC_CTYPE, "C");
        alarm(0);
    }

    // Ends every stand-in program when the test ends, however it ends.
    testsupport::ChildrenEndedOnExit children;
    // Members are initialized in declaration order, so scratch must come before bin, tmp and work,
    // and work before inWork.
    ScratchDirectory scratch;
    std::string bin = scratch.make("bin");
    std::string tmp = resolved(scratch.make("tmp"));
    std::string work = scratch.make("work");
    WorkingDirectory inWork{work};
    EnvironmentOverride tmpdir{"TMPDIR", tmp.c_str()};
    EnvironmentOverride path{"PATH", (bin + ":/usr/bin:/bin").c_str()};
    std::set<int> descriptorsBefore;
};

// Reads four bytes from at as a big-endian number: bytes 00 00 01 2C give 300. The caller must
// ensure at + 4 does not exceed bytes.size().
unsigned bigEndian32(const std::string& bytes, std::size_t at) {
    unsigned value = 0;
    for (std::size_t i = at; i < at + 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

TEST_F(LayoutRunnerTest, RealDotStoresAPngPicture) {
    // Drops bin from PATH so the installed dot runs; the test needs Graphviz present.
    const EnvironmentOverride realPath("PATH", "/usr/bin:/bin");
    ASSERT_EQ(renderGraphToFile(drawnGraph(), OutputFormat::Png, "graph"), "graph.png");
    const std::string picture = readFile("graph.png");
    ASSERT_GT(picture.size(), 24u);
    EXPECT_EQ(picture.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // The PNG signature is 8 bytes, then the IHDR chunk's length and type, so width and height sit
    // at offsets 16 and 20.
    EXPECT_EQ(picture.substr(12, 4), "IHDR");
    const unsigned width = bigEndian32(picture, 16);
    const unsigned height = bigEndian32(picture, 20);
    EXPECT_GT(width, 50u);
    EXPECT_LT(width, 1000u);
    EXPECT_GT(height, 100u);
    EXPECT_LT(height, 1000u);
    // Only graph.png in the working directory: the DOT file went to TMPDIR and was removed there.
    EXPECT_EQ(entries(work), std::vector<std::string>{"graph.png"});
}

TEST_F(LayoutRunnerTest, GivesTheProgramItsOptionAndTheDotFile) {
    writeStandIn(bin + "/dot",
                 "printf '%s\\n' \"$@\" > args\n"
                 "cat \"$2\" > seen.gv\n"
                 "wc -c > stdin-bytes\n"
                 "echo $PPID > parent\n"
                 "printf 'picture\\n\\000bytes'");
    EXPECT_EQ(renderGraphToFile(drawnGraph(), OutputFormat::Png, "graph"), "graph.png");
    // The DOT file is named graphviz<pid>-<counter>.gv inside the canonical TMPDIR and passed
    // after the -T option.
    const std::regex arguments("-Tpng\n" + tmp + "/graphviz" + std::to_string(getpid()) +
                               "-[0-9]+\\.gv\n");
    EXPECT_TRUE(std::regex_match(readFile("args"), arguments)) << readFile("args");
    EXPECT_EQ(readFile("seen.gv"), kDrawnText);
    // Zero bytes: the program's standard input is given no data.
    EXPECT_EQ(readFile("stdin-bytes"), "0\n");
    // The script's parent is this test process, so the program is started as a direct child.
    EXPECT_EQ(readFile("parent"), std::to_string(getpid()) + "\n");
    EXPECT_EQ(readFile("graph.png"), std::string("picture\n\0bytes", 14));
}

TEST_F(LayoutRunnerTest, PicksProgramOptionAndFileNameFromDescriptionAndFormat) {
    writeStandIn(bin + "/dot", "printf 'dot %s' \"$1\"");
    writeStandIn(bin + "/neato", "printf 'neato %s' \"$1\"");
    struct Case {
        bool directed;
        OutputFormat format;
        const char* fileName;
        const char* contents;
    };
    const Case cases[] = {
        {true, OutputFormat::Png, "graph.png", "dot -Tpng"},
        {false, OutputFormat::Png, "graph.png", "neato -Tpng"},
        {true, OutputFormat::Canon, "graph.gv", "dot -Tcanon"},
        {true, OutputFormat::Jpeg, "graph.jpg", "dot -Tjpeg"},
        {false, OutputFormat::PlainExt, "graph.txt", "neato -Tplain-ext"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.contents);
        EXPECT_EQ(renderGraphToFile(drawnGraph(testCase.directed), testCase.format, "graph"),
                  testCase.fileName);
        EXPECT_EQ(readFile(testCase.fileName), testCase.contents);
    }
}

// One run of renderGraphToFile that fails or ends with warnings.
struct RunCase {
    const char* name;
    const char* standIn;  // body of the stand-in dot; nullptr: no dot on PATH
    // Called with the canonical scratch path before the run; empty means nothing to prepare.
    std::function<void(const std::string& scratch)> prepare;
    // LC_CTYPE locale in force during the run, which decides how error bytes from dot are decoded.
    const char* locale;
    bool layoutError;     // the failure is a LayoutError, not the reader failure
    std::string message;  // empty: the run succeeds; "@" stands for the scratch directory
    std::string reports;  // what the readers report on standard error, as a pattern
    std::optional<std::string> graphFile;  // graph.png afterwards; nullopt: no such file
};

// Replaces every '@' with scratch: "@/missing" with scratch "/tmp/d" becomes "/tmp/d/missing".
std::string placeScratch(std::string text, const std::string& scratch) {
    for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, scratch);
    return text;
}

const char* const kReaderFailure =
    "A reader of the output of dot ended without delivering its result";

// graphFile shows what the run does to an existing graph.png. It is untouched when dot cannot
// start ("earlier"), but emptied when dot fails with no output (5000 bytes become ""). It keeps
// partial output when dot is killed. An empty message with warnings means success with nothing
// reported. The last two cases fail in a reader, which prints its report to standard error.
const RunCase kRunCases[] = {
    {"temporary directory missing", "printf never",
     [](const std::string& scratch) { setenv("TMPDIR", (scratch + "/missing").c_str(), 1); },
     "C.UTF-8", true,
     std::string(kCallFailure) +
         "@/missing: make temporary file: does not exist (No such file or directory)",
     "", std::nullopt},
    {"dot not on the search path", nullptr,
     [](const std::string&) { writeFile("graph.png", "earlier"); }, "C.UTF-8", true,
     std::string(kCallFailure) + "dot: start: exec: does not exist (No such file or directory)", "",
     "earlier"},
    {"dot fails after writing only to its standard error",
     "printf 'Error: syntax\\nmore\\n' >&2; exit 1",
     [](const std::string&) { writeFile("graph.png", std::string(5000, 'x')); }, "C.UTF-8", true,
     "Error running utility program: Unable to create graph.png\n"
     "Error messages from dot:\nError: syntax\nmore\n",
     "", ""},
    {"dot fails without error text", "exit 2", nullptr, "C.UTF-8", true,
     "Error running utility program: Unable to create graph.png\nError messages from dot:\n", "",
     ""},
    {"dot killed by a signal", "printf partial; printf 'dying\\n' >&2; kill -KILL $$", nullptr,
     "C.UTF-8", true,
     "Error running utility program: Unable to create graph.png\nError messages from dot:\ndying\n",
     "", "partial"},
    {"error text in the locale's character set is kept as read",
     "printf 'caf\\303\\251\\n' >&2; exit 1", nullptr, "C.UTF-8", true,
     "Error running utility program: Unable to create graph.png\n"
     "Error messages from dot:\ncaf\xc3\xa9\n",
     "", ""},
    {"a character split between two writes is kept whole",
     "printf 'caf\\303' >&2; sleep 0.2; printf '\\251\\n' >&2; exit 1", nullptr, "C.UTF-8", true,
     "Error running utility program: Unable to create graph.png\n"
     "Error messages from dot:\ncaf\xc3\xa9\n",
     "", ""},
    {"warnings with status 0 are dropped", "printf 'Warning: odd\\n' >&2; printf picture", nullptr,
     "C.UTF-8", true, "", "", "picture"},
    {"output file is a directory", "printf picture; printf 'Warning\\n' >&2",
     [](const std::string&) { mkdir("graph.png", 0755); }, "C.UTF-8", false, kReaderFailure,
     ": Error running utility program: Error re-directing the output from dot: graph\\.png: "
     "open: inappropriate type \\(Is a directory\\)\n",
     std::nullopt},
    {"error text not in an ASCII locale", "printf 'caf\\351\\n' >&2; printf picture", nullptr, "C",
     false, kReaderFailure, ": fd:[0-9]+: read: invalid argument \\(invalid byte sequence\\)\n",
     "picture"},
};

TEST_F(LayoutRunnerTest, FailureTable) {
    // Canonical scratch path, to match the canonical paths that appear in failure messages.
    const std::string base = resolved(scratch.path());
    for (const RunCase& testCase : kRunCases) {
        SCOPED_TRACE(testCase.name);
        // Restores TMPDIR at the end of each iteration, since a case's prepare may change it.
        const EnvironmentOverride keepTmpdir("TMPDIR", tmp.c_str());
        const EnvironmentOverride searchPath(
            "PATH", testCase.standIn != nullptr ? (bin + ":/usr/bin:/bin").c_str() : bin.c_str());
        // remove_all, because an earlier case may have left graph.png as a directory.
        std::filesystem::remove_all("graph.png");
        std::filesystem::remove(bin + "/dot");
        if (testCase.standIn != nullptr) writeStandIn(bin + "/dot", testCase.standIn);
        if (testCase.prepare) testCase.prepare(base);
        std::setlocale(LC_CTYPE, testCase.locale);

        std::string message;
        bool layoutError = false;
        // Captures standard error to compare with the case's reports pattern.
        testing::internal::CaptureStderr();
        try {
            // Handlers are tried in order, so a LayoutError is recorded as one before the general
            // common::Failure handler is reached.
            EXPECT_EQ(renderGraphToFile(drawnGraph(), OutputFormat::Png, "graph"), "graph.png");
        } catch (const LayoutError& failure) {
            layoutError = true;
            message = failure.message();
        } catch (const common::Failure& failure) {
            message = failure.message();
        }
        const std::string reports = testing::internal::GetCapturedStderr();
        // Restored before the checks so later cases and TearDown run under UTF-8.
        std::setlocale(LC_CTYPE, "C.UTF-8");

        EXPECT_EQ(message, placeScratch(testCase.message, base));
        if (!message.empty()) {
            // layoutError is compared only for failed runs; on success it stays false and means
            // nothing.
            EXPECT_EQ(layoutError, testCase.layoutError);
        }
        // regex_match must cover the whole captured text, so an empty pattern demands that nothing
        // was reported.
        EXPECT_TRUE(std::regex_match(reports, std::regex(testCase.reports))) << reports;
        if (testCase.graphFile) {
            EXPECT_EQ(readFile("graph.png"), *testCase.graphFile);
        } else {
            // For nullopt, a directory left by prepare still passes, since only a regular file is
            // ruled out.
            EXPECT_FALSE(std::filesystem::is_regular_file("graph.png"));
        }
        // Leaks are checked after each case too, so a leaking case is named by its trace.
        EXPECT_EQ(openDescriptors(), descriptorsBefore);
        EXPECT_TRUE(entries(tmp).empty());
    }
}

TEST_F(LayoutRunnerTest, DrainsBothStreamsAtOnce) {
    // Several megabytes on each stream, one written completely before the
    // other: reading one stream to its end first would block for good.
    const char* const orders[] = {
        "head -c 4000000 /dev/zero | tr '\\000' e >&2; head -c 4000000 /dev/urandom | tee "
        "expected; exit 1",
        "head -c 4000000 /dev/urandom | tee expected; head -c 4000000 /dev/zero | tr '\\000' e "
        ">&2; exit 1",
    };
    // tee keeps a copy of the random bytes so the stored output can be compared byte for byte.
    for (const char* order : orders) {
        SCOPED_TRACE(order);
        writeStandIn(bin + "/dot", order);
        try {
            renderGraphToFile(drawnGraph(), OutputFormat::Png, "graph");
            ADD_FAILURE() << "no failure";
        } catch (const LayoutError& failure) {
            // detail carries all four million bytes of error text, so none of standard error may
            // be dropped.
            EXPECT_EQ(failure.detail(), "Unable to create graph.png\nError messages from dot:\n" +
                                            std::string(4000000, 'e'));
        }
        EXPECT_EQ(readFile("graph.png"), readFile("expected"));
    }
}

TEST_F(LayoutRunnerTest, CallFailureNamesProgramAndEveryOption) {
    // PATH holds only bin, which has no fdp, so the program cannot be started.
    const EnvironmentOverride searchPath("PATH", bin.c_str());
    int consumed = 0;
    try {
        runLayoutProgram(drawnGraph(), "fdp", {"-Tsvg", "-Gsize=4"}, [&](ReadEnd&) {
            ++consumed;
            return std::string();
        });
        ADD_FAILURE() << "no failure";
    } catch (const LayoutError& failure) {
        // The arguments appear inside the quotes, each followed by a space.
        EXPECT_EQ(failure.detail(),
                  "Unable to call the command  fdp  with the arguments: \" -Tsvg -Gsize=4 \" "
                  "because of:  fdp: start: exec: does not exist (No such file or directory)");
    }
    // The consumer must not be called when the program never started.
    EXPECT_EQ(consumed, 0);
}

TEST_F(LayoutRunnerTest, ReturnsTheConsumersValue) {
    writeStandIn(bin + "/circo", "printf 'abc'");
    // runLayoutProgram hands back whatever the consumer returns; here it counts the 3 bytes "abc".
    const std::string value = runLayoutProgram(
        drawnGraph(), "circo", {"-Tplain"},
        [](ReadEnd& end) { return std::to_string(end.readAll().size()) + " bytes"; });
    EXPECT_EQ(value, "3 bytes");
}

TEST_F(LayoutRunnerTest, WriteDotFileWritesTheLineAndCloses) {
    const std::string target = work + "/out.gv";
    // OpenFile pairs the path with an owned descriptor; writeDotFile is expected to close it,
    // which TearDown's descriptor check enforces.
    writeDotFile(OpenFile{target, UniqueFd(open(target.c_str(), O_WRONLY | O_CREAT, 0600))},
                 drawnGraph());
    EXPECT_EQ(readFile(target), kDrawnText);
    EXPECT_EQ(readFile(target).size(), 54u);
    try {
        // Every write to /dev/full fails with ENOSPC, so the failure is reported as "<path>:
        // write: …".
        writeDotFile(OpenFile{"/dev/full", UniqueFd(open("/dev/full", O_WRONLY))}, drawnGraph());
        ADD_FAILURE() << "no failure";
    } catch (const common::IoFailure& failure) {
        EXPECT_EQ(failure.message(),
                  "/dev/full: write: resource exhausted (No space left on device)");
    }
}

// Runs in a forked process: SIGINT arrives (sent by the stand-in) while the
// layout program runs. Exits 0 when the run ended by Interrupt with every
// descriptor closed and the temporary file removed.
void runUntilInterrupted(const std::string& tmp, const OutputConsumer& consumer) {
    // Kills the child if the interrupt never ends the run.
    alarm(30);
    common::installSignalHandling();
    // Done before the snapshot so the lazily made wake-up pipe is not counted as left open.
    makeInterruptWakeUp();
    const std::set<int> descriptorsBefore = openDescriptors();
    try {
        runLayoutProgram(drawnGraph(), "dot", {"-Tpng"}, consumer);
        std::fprintf(stderr, "no interrupt\n");
        // _exit codes name the outcome for EXPECT_EXIT: 2 no interrupt, 3 descriptor left open, 4
        // temporary file left; _exit skips static destructors in the forked child.
        _exit(2);
    } catch (const common::Interrupt&) {
    }
    const std::set<int> descriptorsAfter = openDescriptors();
    if (descriptorsAfter != descriptorsBefore) {
        for (int descriptor : descriptorsAfter) {
            if (!descriptorsBefore.contains(descriptor)) {
                std::fprintf(stderr, "left open: %d\n", descriptor);
            }
        }
        _exit(3);
    }
    if (!entries(tmp).empty()) _exit(4);
    _exit(0);
}

TEST_F(LayoutRunnerTest, InterruptReleasesEverythingWithoutAReport) {
    // The stand-in keeps both streams open and stays alive. It closes what it
    // inherited from the test framework (the death test's pipe), which would
    // otherwise keep the test waiting for it.
    writeStandIn(bin + "/dot",
                 "for descriptor in 3 4 5 6 7 8 9; do eval \"exec $descriptor>&-\"; done\n"
                 "kill -INT $PPID\n"
                 "exec sleep 600");
    // "^$" requires an empty standard error: an interrupted run prints no report.
    EXPECT_EXIT(runUntilInterrupted(tmp, storeOutputInFile("graph.png")),
                testing::ExitedWithCode(0), "^$");
    // A reader that takes its time once stopped: the release still returns
    // only after the reader has closed its end.
    const OutputConsumer slowToStop = [](ReadEnd& end) {
        try {
            return end.readAll();
        } catch (const common::Interrupt&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            throw;
        }
    };
    EXPECT_EXIT(runUntilInterrupted(tmp, slowToStop), testing::ExitedWithCode(0), "^$");
    // Neither interrupted run left graph.png in the working directory.
    EXPECT_FALSE(exists("graph.png"));
}

}  // namespace
}  // namespace drawgraph
