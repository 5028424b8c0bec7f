// isocheck run as a user meets it: the one line True, nothing on standard
// error, and status 0.
#include <gtest/gtest.h>

#include "tests/support/program_output.h"

namespace {

TEST(IsocheckProgram, WritesExactlyItsOutputWhereverItGoes) {
    testsupport::expectProgramWrites("isocheck", "True\n");
}

}  // namespace
