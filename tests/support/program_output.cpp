/*
 * Runs a built program under each standard-output setup in a table and checks its exit status,
 * captured output and standard error.
 */
#include "tests/support/program_output.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/child_process.h"

namespace testsupport {

void expectProgramWrites(const std::string& program, const std::string& output) {
    struct Row {
        const char* name;
        StdoutTarget target;
        std::vector<std::string> arguments;
        std::string out;
    };
    // The last three targets cannot take bytes, so their expected output is empty, yet they still
    // demand status 0 and an empty standard error, so a failed write must not show up as an error.
    const Row rows[] = {
        {"pipe", StdoutTarget::Pipe, {}, output},
        {"arguments are ignored", StdoutTarget::Pipe, {"--help", "x", ""}, output},
        {"file", StdoutTarget::File, {}, output},
        {"terminal", StdoutTarget::Terminal, {}, output},
        {"pipe without reader", StdoutTarget::ClosedPipe, {}, ""},
        {"full device", StdoutTarget::DevFull, {}, ""},
        {"descriptor 1 closed", StdoutTarget::Closed, {}, ""},
    };
    for (const Row& row : rows) {
        // Names program and row, so a failure shows which stdout target broke.
        SCOPED_TRACE(program + ", stdout: " + row.name);
        ChildSpec spec;
        spec.program = programPath(program);
        spec.arguments = row.arguments;
        spec.stdoutTarget = row.target;
        const ChildResult result = runChild(spec);
        SCOPED_TRACE(describe(result));
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.out, row.out);
        EXPECT_EQ(result.err, "");
    }
}

}  // namespace testsupport
