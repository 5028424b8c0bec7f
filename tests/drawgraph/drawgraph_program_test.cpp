// drawgraph run as a user meets it: a fresh working directory, a controlled
// PATH, TMPDIR and locale, the real dot or a stand-in dot first on PATH; its
// standard streams compared byte for byte, its status, and the files it
// leaves behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/drawgraph/scratch.h"
#include "tests/support/child_process.h"
#include "tests/support/children_ended_on_exit.h"

namespace {

using drawgraph_test::entries;
using drawgraph_test::exists;
using drawgraph_test::readFile;
using drawgraph_test::ScratchDirectory;
using drawgraph_test::writeFile;
using drawgraph_test::writeStandIn;

// This is the DOT text drawgraph must hand to dot, with a trailing newline. Without the newline it
// equals the "the drawn graph" rendering in the description tests.
const char* const kDrawnText = "digraph {1;2;3;4;1 -> 3;1 -> 4;2 -> 3;2 -> 4;3 -> 4;}\n";
// This is the start of the report when dot cannot be called. The cause follows directly after the
// final two spaces, and the doubled spaces around dot are part of the expected bytes.
const char* const kCallFailure =
    "drawgraph: Error running utility program: Unable to create graph.png\n"
    "Unable to call the command  dot  with the arguments: \" -Tpng \" because of:  ";
// This is the extra line drawgraph writes when reading dot's output fails.
const char* const kReaderFailure =
    "drawgraph: A reader of the output of dot ended without delivering its result\n";

// Returns the canonical absolute path, or an empty string when realpath fails. Expected paths are
// compared against what drawgraph prints, so symlinks such as a linked /tmp must already be
// resolved.
std::string resolved(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    return real ? real.get() : "";
}

class DrawgraphProgram : public ::testing::Test {
  protected:
    // spec returns a run of drawgraph in the work directory with the given
    // environment entries; PATH puts the stand-ins first unless given.
    testsupport::ChildSpec spec(std::vector<std::string> environment) const {
        // The environment is taken by value, so the defaults added here never change the caller's
        // vector. A test that names PATH or LC_ALL keeps its own value. Otherwise the bin
        // directory is searched first, and LC_ALL is C.UTF-8. TMPDIR is never added here; tests
        // opt in with tmpdir().
        testsupport::ChildSpec spec;
        spec.program = testsupport::programPath("drawgraph");
        spec.workingDirectory = work;
        const auto has = [&](const char* name) {
            for (const std::string& entry : environment) {
                if (entry.starts_with(name)) return true;
            }
            return false;
        };
        if (!has("PATH=")) environment.push_back("PATH=" + bin + ":/usr/bin:/bin");
        if (!has("LC_ALL=")) environment.push_back("LC_ALL=C.UTF-8");
        spec.environment = environment;
        return spec;
    }
    std::string tmpdir() const { return "TMPDIR=" + tmp; }

    // Ends every stand-in dot when the test ends, however it ends.
    testsupport::ChildrenEndedOnExit children;
    ScratchDirectory scratch;
    // These members are declared after scratch, so they are created inside it. tmp and work are
    // resolved so that paths reported by drawgraph compare equal.
    std::string bin = scratch.make("bin");
    std::string tmp = resolved(scratch.make("tmp"));
    std::string work = resolved(scratch.make("work"));
};

// isRunning tells whether the process runs; a process that has ended but is
// not yet reaped (the test, a child subreaper, inherits orphans) does not.
bool isRunning(pid_t pid) {
    // The state letter sits two characters after the last ')' of /proc/PID/stat. The last ')' is
    // used because the process name may itself contain parentheses. Example: "41 (sleep) S 1 ..."
    // has its ')' at index 9, so index 11 is 'S', and that counts as running. 'Z', a zombie not
    // yet reaped, does not.
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    if (!exists(path)) return false;
    const std::string stat = readFile(path);
    const std::size_t nameEnd = stat.rfind(')');
    return nameEnd != std::string::npos && nameEnd + 2 < stat.size() && stat[nameEnd + 2] != 'Z';
}

// Builds an unsigned value from the four bytes at `at`, most significant first. The caller must
// ensure that at + 4 <= size. Example: bytes 00 00 01 2C give 300.
unsigned bigEndian32(const std::string& bytes, std::size_t at) {
    unsigned value = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    }
    return value;
}

// PATH holds only system directories, so the installed dot draws the picture. Each row starts
// without graph.png or with a 200000-byte file in its place. Every run must produce identical
// bytes, which shows that extra arguments are ignored and that a longer earlier file is fully
// replaced. The PNG signature, the IHDR tag at offset 12, and the width and height at offsets 16
// and 20 are checked.
TEST_F(DrawgraphProgram, DrawsWithTheRealDot) {
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        std::optional<std::string> earlier;  // graph.png before the run
    };
    const Row rows[] = {
        {"first run", {}, std::nullopt},
        {"arguments change nothing", {"--help", "-Tsvg", "x"}, std::nullopt},
        {"a longer graph.png is replaced", {}, std::string(200000, 'x')},
    };
    std::optional<std::string> firstPicture;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove(work + "/graph.png");
        if (row.earlier) writeFile(work + "/graph.png", *row.earlier);
        testsupport::ChildSpec run = spec({tmpdir(), "PATH=/usr/bin:/bin"});
        run.arguments = row.arguments;
        const testsupport::ChildResult result = testsupport::runChild(run);
        SCOPED_TRACE(testsupport::describe(result));
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(entries(work), std::vector<std::string>{"graph.png"});
        EXPECT_TRUE(entries(tmp).empty());
        const std::string picture = readFile(work + "/graph.png");
        // More than 24 bytes are needed because the height occupies bytes 20 to 23.
        ASSERT_GT(picture.size(), 24u);
        EXPECT_EQ(picture.substr(0, 8), "\x89PNG\r\n\x1a\n");
        EXPECT_EQ(picture.substr(12, 4), "IHDR");
        const unsigned width = bigEndian32(picture, 16);
        const unsigned height = bigEndian32(picture, 20);
        EXPECT_TRUE(width > 50 && width < 1000) << width;
        EXPECT_TRUE(height > 100 && height < 1000) << height;
        EXPECT_GT(height, width);  // four nodes drawn in three ranks, top to bottom
        if (!firstPicture) firstPicture = picture;
        EXPECT_EQ(picture, *firstPicture);
    }
}

TEST_F(DrawgraphProgram, UsesSlashTmpWhenTmpdirIsNotSet) {
    // The dot script saves its second argument, the .gv path, into the file "path". The expected
    // name is built from the resolved /tmp and drawgraph's own pid, taken from child.pid() before
    // finish. That path must no longer exist after the run.
    writeStandIn(bin + "/dot", "printf '%s' \"$2\" > path; printf picture");
    testsupport::ChildProcess child(spec({}));
    const pid_t pid = child.pid();
    const testsupport::ChildResult result = child.finish();
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(readFile(work + "/path"),
              resolved("/tmp") + "/graphviz" + std::to_string(pid) + "-0.gv");
    EXPECT_FALSE(exists(readFile(work + "/path")));
    EXPECT_EQ(readFile(work + "/graph.png"), "picture");
}

TEST_F(DrawgraphProgram, HandsDotTheOptionAndTheDotFile) {
    // The dot script records its arguments one per line, copies the .gv file it was given, and
    // records $PPID, which is drawgraph's pid. It then writes bytes including a NUL and 0xFF, so
    // the test shows graph.png is copied byte for byte.
    writeStandIn(bin + "/dot",
                 "printf '%s\\n' \"$@\" > args\n"
                 "cat \"$2\" > seen.gv\n"
                 "echo $PPID > parent\n"
                 "printf 'picture\\n\\000\\377'");
    const testsupport::ChildResult result = testsupport::runChild(spec({tmpdir()}));
    SCOPED_TRACE(testsupport::describe(result));
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.err, "");
    const std::string parent = readFile(work + "/parent");
    EXPECT_EQ(readFile(work + "/args"),
              "-Tpng\n" + tmp + "/graphviz" + parent.substr(0, parent.size() - 1) + "-0.gv\n");
    EXPECT_EQ(readFile(work + "/seen.gv"), kDrawnText);
    // The length 10 is passed because the literal contains a NUL, and construction from the bare
    // pointer would stop there.
    EXPECT_EQ(readFile(work + "/graph.png"), std::string("picture\n\0\xff", 10));
    EXPECT_TRUE(entries(tmp).empty());
}

struct FailureRow {
    const char* name;
    const char* standIn;  // the stand-in dot's body; nullptr: no dot on PATH
    const char* tmpdir;   // TMPDIR below the scratch directory
    const char* locale;   // LC_ALL
    const char* earlier;  // graph.png before the run: nullptr none, "/" a directory
    int status;
    std::string err;                       // "@" stands for the scratch directory
    bool errIsPattern;                     // err is a regular expression
    // An empty string here means graph.png exists but is empty.
    std::optional<std::string> graphFile;  // graph.png afterwards; nullopt: no such file
};

// When dot cannot be started, an earlier graph.png is left alone. When dot fails, the file is
// emptied, or keeps the bytes written before a kill such as "half". A directory at graph.png gives
// an open error followed by the reader line. A lone 0xE9 byte is treated as undecodable in both
// the C and UTF-8 locales, yet the picture is still written. These two rows use patterns because
// the descriptor number varies.
const FailureRow kFailureRows[] = {
    {"temporary directory missing", "printf never", "missing", "C.UTF-8", nullptr, 1,
     std::string(kCallFailure) +
         "@/missing: make temporary file: does not exist (No such file or directory)\n",
     false, std::nullopt},
    {"dot not on the search path", nullptr, "tmp", "C.UTF-8", "earlier", 1,
     std::string(kCallFailure) + "dot: start: exec: does not exist (No such file or directory)\n",
     false, "earlier"},
    {"dot fails after writing only to its standard error",
     "printf 'Error: <stdin>: syntax error in line 1\\n' >&2; exit 1", "tmp", "C.UTF-8",
     "a longer picture from an earlier run", 1,
     "drawgraph: Error running utility program: Unable to create graph.png\n"
     "Error messages from dot:\nError: <stdin>: syntax error in line 1\n\n",
     false, ""},
    {"dot fails without a word", "exit 3", "tmp", "C.UTF-8", nullptr, 1,
     "drawgraph: Error running utility program: Unable to create graph.png\n"
     "Error messages from dot:\n\n",
     false, ""},
    {"dot killed by a signal", "printf half; printf 'going' >&2; kill -TERM $$", "tmp", "C.UTF-8",
     nullptr, 1,
     "drawgraph: Error running utility program: Unable to create graph.png\n"
     "Error messages from dot:\ngoing\n",
     false, "half"},
    {"warnings with status 0 are dropped", "printf 'Warning: odd\\n' >&2; printf picture", "tmp",
     "C.UTF-8", nullptr, 0, "", false, "picture"},
    {"graph.png is a directory", "printf picture", "tmp", "C.UTF-8", "/", 1,
     "drawgraph: Error running utility program: Error re-directing the output from dot: "
     "graph.png: open: inappropriate type (Is a directory)\n" +
         std::string(kReaderFailure),
     false, std::nullopt},
    {"a byte above 0x7F in an ASCII locale", "printf 'caf\\351\\n' >&2; printf picture", "tmp", "C",
     nullptr, 1,
     "drawgraph: fd:[0-9]+: read: invalid argument \\(invalid byte sequence\\)\n" +
         std::string(kReaderFailure),
     true, "picture"},
    {"the same byte in a UTF-8 locale", "printf 'caf\\351\\n' >&2; printf picture", "tmp",
     "C.UTF-8", nullptr, 1,
     "drawgraph: fd:[0-9]+: read: invalid argument \\(invalid byte sequence\\)\n" +
         std::string(kReaderFailure),
     true, "picture"},
};

TEST_F(DrawgraphProgram, FailureTable) {
    const std::string base = resolved(scratch.path());
    for (const FailureRow& row : kFailureRows) {
        SCOPED_TRACE(row.name);
        // Each row starts with an empty work directory and without bin/dot. The row with no dot
        // script sets PATH to bin alone, so no dot is found anywhere.
        std::filesystem::remove_all(work);
        std::filesystem::create_directory(work);
        std::filesystem::remove(bin + "/dot");
        if (row.standIn != nullptr) writeStandIn(bin + "/dot", row.standIn);
        if (row.earlier != nullptr && std::string(row.earlier) == "/") {
            mkdir((work + "/graph.png").c_str(), 0755);
        } else if (row.earlier != nullptr) {
            writeFile(work + "/graph.png", row.earlier);
        }
        std::vector<std::string> environment = {"TMPDIR=" + base + "/" + row.tmpdir,
                                                std::string("LC_ALL=") + row.locale};
        if (row.standIn == nullptr) environment.push_back("PATH=" + bin);

        const testsupport::ChildResult result = testsupport::runChild(spec(environment));
        SCOPED_TRACE(testsupport::describe(result));
        EXPECT_EQ(result.exitStatus, row.status);
        EXPECT_EQ(result.out, "");
        std::string expected = row.err;
        // Every '@' in the expected report is replaced by the resolved scratch path before
        // comparing.
        for (std::size_t at; (at = expected.find('@')) != std::string::npos;) {
            expected.replace(at, 1, base);
        }
        if (row.errIsPattern) {
            // regex_match must match the whole report, not just a part of it.
            EXPECT_TRUE(std::regex_match(result.err, std::regex(expected)));
        } else {
            EXPECT_EQ(result.err, expected);
        }
        if (row.graphFile) {
            EXPECT_EQ(readFile(work + "/graph.png"), *row.graphFile);
        } else {
            // A nullopt row accepts anything that is not a regular file, so the directory left by
            // the "/" row passes.
            EXPECT_FALSE(std::filesystem::is_regular_file(work + "/graph.png"));
        }
        // tmp must be empty after every row, including rows whose TMPDIR points somewhere else.
        EXPECT_TRUE(entries(tmp).empty());
    }
}

TEST_F(DrawgraphProgram, InterruptWhileDotRunsEndsBySigintAndCleansUp) {
    // The stand-in reports its pid, keeps both its streams open and waits.
    writeStandIn(bin + "/dot", "echo $$ > standin.pid; exec sleep 600");
    testsupport::ChildProcess child(spec({tmpdir()}));
    const std::string pidFile = work + "/standin.pid";
    // The file must also be non-empty, because the shell creates it before echo has written the
    // pid.
    testsupport::waitUntil([&pidFile] { return exists(pidFile) && !readFile(pidFile).empty(); },
                           "the stand-in dot starting");
    child.waitUntilBlocked();
    // Exactly one temporary file exists while dot runs. After SIGINT it must be gone, drawgraph
    // must die by SIGINT without writing anything, and graph.png must not exist.
    ASSERT_EQ(entries(tmp).size(), 1u);
    child.sendSignal(SIGINT);
    const testsupport::ChildResult result = child.finish();
    const pid_t standIn = std::stoi(readFile(pidFile));
    // Liveness is sampled right after drawgraph ends. The children member ends the sleeping
    // process when the test finishes.
    const bool standInAlive = isRunning(standIn);
    SCOPED_TRACE(testsupport::describe(result));
    EXPECT_EQ(result.signal, SIGINT);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(entries(tmp).empty());
    EXPECT_FALSE(exists(work + "/graph.png"));
    EXPECT_TRUE(standInAlive);  // the release neither stops nor waits for dot
}

TEST_F(DrawgraphProgram, DotWritingOnAfterAnUndecodableByteIsCutOff) {
    // The writer would go on for five minutes; the first write after its
    // error stream is closed must fail (status 7) or end it by SIGPIPE (141).
    writeStandIn(bin + "/dot",
                 "printf picture\n"
                 "(printf 'caf\\351\\n' >&2; i=0\n"
                 " while [ $i -lt 3000 ]; do sleep 0.1; printf more >&2 || exit 7; "
                 "i=$((i + 1)); done)\n"
                 "echo $? > writer.status");
    const auto start = std::chrono::steady_clock::now();
    const testsupport::ChildResult result = testsupport::runChild(spec({tmpdir()}));
    SCOPED_TRACE(testsupport::describe(result));
    // The run must end within 20 s, which is only possible if the writer was cut off well before
    // its five minutes.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(std::regex_match(
        result.err, std::regex("drawgraph: fd:[0-9]+: read: invalid argument \\(invalid byte "
                               "sequence\\)\n" +
                               std::string(kReaderFailure))));
    const std::string writerStatus = readFile(work + "/writer.status");
    EXPECT_TRUE(writerStatus == "141\n" || writerStatus == "7\n") << writerStatus;
    // "picture" was written to standard output before the error, so it still reaches graph.png.
    EXPECT_EQ(readFile(work + "/graph.png"), "picture");
    EXPECT_TRUE(entries(tmp).empty());
}

TEST_F(DrawgraphProgram, DotFloodingBothStreamsDoesNotBlock) {
    // The script writes 6 MB to standard error, then 6 MB of random bytes to standard output (also
    // saved through tee as "expected"), then 100 KB more to standard error. That is far beyond a
    // pipe's capacity, so drawgraph must keep draining both streams or dot would block. A status
    // of 0 means the warning text is dropped.
    writeStandIn(bin + "/dot",
                 "head -c 6000000 /dev/zero | tr '\\000' w >&2\n"
                 "head -c 6000000 /dev/urandom | tee expected\n"
                 "head -c 100000 /dev/zero | tr '\\000' w >&2");
    const testsupport::ChildResult result = testsupport::runChild(spec({tmpdir()}));
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(readFile(work + "/graph.png"), readFile(work + "/expected"));
    EXPECT_EQ(readFile(work + "/graph.png").size(), 6000000u);
}

}  // namespace
