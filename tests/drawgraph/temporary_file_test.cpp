/*
 * Tests temporaryDirectory and createTemporaryFile. It covers how TMPDIR becomes an absolute
 * directory and how names are built from a template, the process id and a counter. It checks that
 * existing names, dangling links included, are skipped without being opened, and that permissions
 * follow the umask. Failures must name the directory.
 */
#include "drawgraph/temporary_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <regex>

#include "common/failure.h"
#include "tests/drawgraph/scratch.h"

namespace drawgraph {
namespace {

using drawgraph_test::entries;
using drawgraph_test::EnvironmentOverride;
using drawgraph_test::exists;
using drawgraph_test::readFile;
using drawgraph_test::ScratchDirectory;
using drawgraph_test::WorkingDirectory;
using drawgraph_test::writeFile;

// Canonical path, or "" when realpath fails; the buffer is freed by the unique_ptr.
std::string resolved(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    return real ? real.get() : "";
}

// The counter value in a name made from the template graphviz.gv.
long long counterOf(const std::string& path, const std::string& directory) {
    std::smatch match;
    const std::string name = path.substr(directory.size() + 1);
    const std::regex form("graphviz" + std::to_string(getpid()) + "-([0-9]+)\\.gv");
    if (!std::regex_match(name, match, form)) {
        ADD_FAILURE() << "unexpected name " << name;
        return -1;
    }
    return std::stoll(match[1]);
}

TEST(TemporaryDirectoryTest, CanonicalizesTmpdir) {
    ScratchDirectory scratch;
    const std::string base = resolved(scratch.path());
    scratch.make("work/tmp");
    scratch.make("real");
    symlink((base + "/real").c_str(), (base + "/link").c_str());
    symlink("/tmp", (base + "/tmplink").c_str());
    symlink((base + "/nowhere").c_str(), (base + "/dangling").c_str());
    const WorkingDirectory inWork(base + "/work");

    struct Case {
        const char* tmpdir;  // nullptr: not set
        std::string directory;
    };
    // Unset TMPDIR gives /tmp and empty gives the working directory. Relative values resolve
    // against it, with doubled slashes, "." and trailing slashes removed. Symlinks in the existing
    // part are followed, and missing tails are appended. A dangling link is kept by name, and when
    // not even the first component exists the value comes back unchanged, ".." included.
    const Case cases[] = {
        {nullptr, resolved("/tmp")},
        {"", base + "/work"},
        {"tmp", base + "/work/tmp"},
        {"tmp/", base + "/work/tmp"},
        {"./missing//deeper/", base + "/work/missing/deeper"},
        {"/tmp/", resolved("/tmp")},
        {"//tmp/./", resolved("/tmp")},
        {"/", "/"},
        {"../link", base + "/real"},
        {"../link/./missing", base + "/real/missing"},
        {"../tmplink", resolved("/tmp")},
        {"../dangling/x", base + "/dangling/x"},
        {"/nonexistent/a/../b", "/nonexistent/a/../b"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.tmpdir == nullptr ? "(not set)" : testCase.tmpdir);
        const EnvironmentOverride tmpdir("TMPDIR", testCase.tmpdir);
        EXPECT_EQ(temporaryDirectory(), testCase.directory);
    }
}

TEST(CreateTemporaryFileTest, NamesByProcessIdAndCounter) {
    ScratchDirectory scratch;
    OpenFile first = createTemporaryFile(scratch.path(), "graphviz.gv");
    // A trailing slash names the same directory, and each call in the process takes the next
    // counter.
    OpenFile second = createTemporaryFile(scratch.path() + "/", "graphviz.gv");
    const long long counter = counterOf(first.path, scratch.path());
    EXPECT_EQ(counterOf(second.path, scratch.path()), counter + 1);
    EXPECT_TRUE(exists(first.path));
    EXPECT_TRUE(first.descriptor.isOpen());
    EXPECT_EQ(write(first.descriptor.get(), "x", 1), 1);
    EXPECT_EQ(readFile(first.path), "x");
}

TEST(CreateTemporaryFileTest, SkipsNamesThatExistAndNeverOpensThem) {
    ScratchDirectory scratch;
    const std::string directory = scratch.path();
    // next is the counter the following call would take if nothing were in the way.
    const long long next =
        counterOf(createTemporaryFile(directory, "graphviz.gv").path, directory) + 1;
    const std::string stem = directory + "/graphviz" + std::to_string(getpid()) + "-";
    // A regular file takes next and a dangling symlink takes next + 1, so the call must skip both
    // and use next + 2.
    writeFile(stem + std::to_string(next) + ".gv", "kept");
    // A link to a file that does not exist: following it would create the file.
    symlink((directory + "/target").c_str(), (stem + std::to_string(next + 1) + ".gv").c_str());

    OpenFile made = createTemporaryFile(directory, "graphviz.gv");
    EXPECT_EQ(made.path, stem + std::to_string(next + 2) + ".gv");
    EXPECT_EQ(readFile(stem + std::to_string(next) + ".gv"), "kept");
    // target was not created, so the symlink's name was skipped without being followed.
    EXPECT_FALSE(exists(directory + "/target"));
}

TEST(CreateTemporaryFileTest, SplitsTheTemplateAtItsLastDot) {
    ScratchDirectory scratch;
    const std::string pid = std::to_string(getpid());
    struct Case {
        const char* nameTemplate;
        std::regex name;
    };
    // The template splits at its last dot: "a.b.gv" keeps "a.b" before the pid and ".gv" after the
    // counter. With no dot there is no extension, and ".gv" leaves the stem empty.
    const Case cases[] = {
        {"a.b.gv", std::regex("a\\.b" + pid + "-[0-9]+\\.gv")},
        {"plain", std::regex("plain" + pid + "-[0-9]+")},
        {".gv", std::regex(pid + "-[0-9]+\\.gv")},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.nameTemplate);
        const OpenFile made = createTemporaryFile(scratch.path(), testCase.nameTemplate);
        EXPECT_TRUE(std::regex_match(made.path.substr(scratch.path().size() + 1), testCase.name))
            << made.path;
    }
}

TEST(CreateTemporaryFileTest, EmptyDirectoryMeansTheNameAlone) {
    ScratchDirectory scratch;
    const WorkingDirectory inScratch(scratch.path());
    // An empty directory gives a bare name, created in the working directory and the only entry
    // there.
    const OpenFile made = createTemporaryFile("", "graphviz.gv");
    EXPECT_EQ(made.path.find('/'), std::string::npos);
    EXPECT_EQ(entries(scratch.path()), std::vector<std::string>{made.path});
}

TEST(CreateTemporaryFileTest, GivesOwnerReadWriteLessTheMask) {
    ScratchDirectory scratch;
    const mode_t previous = umask(0277);
    // Mode is 0600 less the umask: 0600 & ~0277 = 0400, and 0600 & ~022 = 0600.
    const OpenFile masked = createTemporaryFile(scratch.path(), "graphviz.gv");
    umask(022);
    const OpenFile plain = createTemporaryFile(scratch.path(), "graphviz.gv");
    umask(previous);
    struct stat status;
    ASSERT_EQ(stat(masked.path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0400u);
    ASSERT_EQ(stat(plain.path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
}

TEST(CreateTemporaryFileTest, FailsNamingTheDirectory) {
    ScratchDirectory scratch;
    struct Case {
        std::string directory;
        const char* nameTemplate;
        std::string message;
    };
    // Each failure reads "<directory>: make temporary file: <kind> (<reason>)" and path() holds
    // the directory, even when the template is at fault.
    const Case cases[] = {
        {scratch.path() + "/missing", "graphviz.gv",
         scratch.path() +
             "/missing: make temporary file: does not exist (No such file or directory)"},
        {"/proc/self/status", "graphviz.gv",
         "/proc/self/status: make temporary file: inappropriate type (Not a directory)"},
        {scratch.path(), "sub/graphviz.gv",
         scratch.path() + ": make temporary file: user error (name template holds a \"/\")"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.directory);
        try {
            createTemporaryFile(testCase.directory, testCase.nameTemplate);
            ADD_FAILURE() << "no failure";
        } catch (const common::IoFailure& failure) {
            EXPECT_EQ(failure.message(), testCase.message);
            EXPECT_EQ(failure.path(), testCase.directory);
        }
    }
    // No failing call left a file in the scratch directory.
    EXPECT_TRUE(entries(scratch.path()).empty());
}

}  // namespace
}  // namespace drawgraph
