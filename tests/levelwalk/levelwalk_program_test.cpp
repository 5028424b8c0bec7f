// levelwalk run as a user meets it: its one line, the walk from vertex 1, and
// status 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace {

using testsupport::StdoutTarget;

constexpr const char* kOutput = "[1,5,2,7,6,4,3,1]\n";

TEST(LevelWalkProgram, WritesItsLineAndEndsWithStatusZero) {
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
        {"pipe without reader", StdoutTarget::ClosedPipe, {}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::ChildSpec spec;
        spec.program = testsupport::programPath("levelwalk");
        spec.arguments = row.arguments;
        spec.stdoutTarget = row.target;
        const testsupport::ChildResult result = testsupport::runChild(spec);
        SCOPED_TRACE(testsupport::describe(result));
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.out, row.out);
        EXPECT_EQ(result.err, "");
    }
}

}  // namespace
