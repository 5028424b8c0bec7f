// levelwalk run as a user meets it: its one line, the walk from vertex 1, and
// status 0.
#include <gtest/gtest.h>

#include "tests/support/program_output.h"

namespace {

constexpr const char* kOutput = "[1,5,2,7,6,4,3,1]\n";

TEST(LevelWalkProgram, WritesExactlyItsOutputWhereverItGoes) {
    testsupport::expectProgramWrites("levelwalk", kOutput);
}

}  // namespace
