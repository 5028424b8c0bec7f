// keyedgraph run as a user meets it: its two lines on every kind of standard
// output, and a quiet status 0 when the output cannot be delivered.
#include <gtest/gtest.h>

#include "tests/support/child_process.h"

namespace {

using testsupport::StdoutTarget;

constexpr const char* kOutput =
    "the edges are [(0,2),(0,3),(1,2),(1,3),(2,3)]\n"
    "The vertices are [0,1,2,3]\n";

TEST(KeyedGraphProgram, WritesItsTwoLinesAndEndsQuietly) {
    struct Row {
        const char* name;
        StdoutTarget target;
        std::vector<std::string> arguments;
        std::string out;
    };
    const Row rows[] = {
        {"pipe", StdoutTarget::Pipe, {}, kOutput},
        {"arguments are ignored", StdoutTarget::Pipe, {"--help", "x"}, kOutput},
        {"file", StdoutTarget::File, {}, kOutput},
        {"terminal", StdoutTarget::Terminal, {}, kOutput},
        {"pipe without reader", StdoutTarget::ClosedPipe, {}, ""},
        {"full device", StdoutTarget::DevFull, {}, ""},
        {"descriptor 1 closed", StdoutTarget::Closed, {}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::ChildSpec spec;
        spec.program = testsupport::programPath("keyedgraph");
        spec.arguments = row.arguments;
        spec.stdoutTarget = row.target;
        testsupport::ChildResult result = testsupport::runChild(spec);
        SCOPED_TRACE(testsupport::describe(result));
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.out, row.out);
        EXPECT_EQ(result.err, "");
    }
}

}  // namespace
