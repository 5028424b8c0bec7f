// keyedgraph run as a user meets it: its two lines on every kind of standard
// output, and a quiet status 0 when the output cannot be delivered.
#include <gtest/gtest.h>

#include "tests/support/program_output.h"

namespace {

constexpr const char* kOutput =
    "the edges are [(0,2),(0,3),(1,2),(1,3),(2,3)]\n"
    "The vertices are [0,1,2,3]\n";

TEST(KeyedGraphProgram, WritesExactlyItsOutputWhereverItGoes) {
    testsupport::expectProgramWrites("keyedgraph", kOutput);
}

}  // namespace
