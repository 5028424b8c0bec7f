// cliques run as a user meets it: its one line, the list of cliques, and status
// 0.
#include <gtest/gtest.h>

#include "tests/support/program_output.h"

namespace {

constexpr const char* kOutput = "[[1,2,5],[3,4],[4,5],[4,6],[6]]\n";

TEST(CliquesProgram, WritesExactlyItsOutputWhereverItGoes) {
    testsupport::expectProgramWrites("cliques", kOutput);
}

}  // namespace
