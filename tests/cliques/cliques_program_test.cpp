// cliques run as a user meets it: its one line, the list of cliques, and status
// 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace {

using testsupport::StdoutTarget;

constexpr const char* kOutput = "[[1,2,5],[3,4],[4,5],[4,6],[6]]\n";

TEST(CliquesProgram, WritesItsLineAndEndsWithStatusZero) {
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
        spec.program = testsupport::programPath("cliques");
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
