// gridreport run as a user meets it: its fifteen lines byte for byte and
// status 0 whatever its arguments, input and output; and a failed tile lookup
// reported on standard error with status 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/program_output.h"

namespace {

using testsupport::StdoutTarget;

// Five sections, each opened by a blank line and a label; the last gives 27, the 1-based place of
// (1,1) in the hex index list above.
constexpr const char* kOutput =
    "\n"
    "Indices of hex grid:\n"
    "[(-3,0),(-3,1),(-3,2),(-3,3),(-2,-1),(-2,0),(-2,1),(-2,2),(-2,3),(-1,-2),(-1,-1),(-1,0),"
    "(-1,1),(-1,2),(-1,3),(0,-3),(0,-2),(0,-1),(0,0),(0,1),(0,2),(0,3),(1,-3),(1,-2),(1,-1),"
    "(1,0),(1,1),(1,2),(2,-3),(2,-2),(2,-1),(2,0),(2,1),(3,-3),(3,-2),(3,-1),(3,0)]\n"
    "\n"
    "Neighbors around (1,1) of hex grid:\n"
    "[(0,1),(0,2),(1,2),(2,1),(2,0),(1,0)]\n"
    "\n"
    "Indices of rect grid:\n"
    "[(0,0),(0,1),(0,2),(1,0),(1,1),(1,2),(2,0),(2,1),(2,2),(3,0),(3,1),(3,2),(4,0),(4,1),"
    "(4,2)]\n"
    "\n"
    "Neighbors around (1,1) of rect grid:\n"
    "[(1,2),(1,0),(2,1),(0,1)]\n"
    "\n"
    "value of hex at index (1,1)\n"
    "27\n";

// Checks the constant itself, so a dropped or added character or line break shows up here rather
// than only as a mismatch against the program.
TEST(GridReportProgram, ExpectedOutputHasFifteenLinesOf562Bytes) {
    const std::string output = kOutput;
    EXPECT_EQ(output.size(), 562u);
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 15);
}

TEST(GridReportProgram, WritesExactlyItsOutputWhereverItGoes) {
    testsupport::expectProgramWrites("gridreport", kOutput);
}

TEST(GridReportProgram, IgnoresStandardInput) {
    testsupport::ChildSpec spec;
    spec.program = testsupport::programPath("gridreport");
    testsupport::ChildProcess child(spec);
    // Input shaped like the program's own text: the output must still equal kOutput, and standard
    // error must stay empty.
    child.writeInput("(4,0)\nvalue of hex\n");
    const testsupport::ChildResult result = child.finish();
    SCOPED_TRACE(testsupport::describe(result));
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, kOutput);
    EXPECT_EQ(result.err, "");
}

TEST(GridReportProgram, MissingTileIsReportedWithStatusOne) {
    testsupport::ChildSpec spec;
    // A test program built beside these tests, not gridreport itself.
    spec.program = testsupport::buildPath("tests/gridreport/missing_tile_program");
    // Standard output goes to a file, so the label printed before the failing lookup must still be
    // written out when the program ends with status 1.
    spec.stdoutTarget = StdoutTarget::File;
    const testsupport::ChildResult result = testsupport::runChild(spec);
    SCOPED_TRACE(testsupport::describe(result));
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.out, "value of hex at index (4,0)\n");
    // The report names the program, the failing call and its message, then where it was raised;
    // the path before the tests directory and the line number can vary, so the regex leaves them
    // open.
    const std::regex report(
        "missing_tile_program: tileValueAt: given key is not an element in the map\n"
        "  raised at [^\n]*/tests/gridreport/missing_tile_program\\.cpp:[0-9]+\n");
    EXPECT_TRUE(std::regex_match(result.err, report));
}

}  // namespace
