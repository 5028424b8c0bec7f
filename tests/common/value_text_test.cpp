/*
 * Checks that formatValue turns signed 64-bit integers, GMP integers, booleans, pairs and nested
 * vectors (including vectors of common::Edge) into one compact text form, and that appendValue
 * adds that same form to the end of an existing string. Each case is computed up front into a
 * table of rendered and expected text, then compared row by row.
 */
#include "common/value_text.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/graph.h"

namespace {

using common::formatValue;

TEST(FormatValue, RendersEveryShape) {
    struct Row {
        std::string rendered;
        std::string expected;
    };
    using Pairs = std::vector<std::pair<std::int64_t, std::int64_t>>;
    // The int64 extremes show that the minimum value is printed in full with no overflow on
    // negation. The mpz rows go beyond int64 in both signs. Booleans print as True and False.
    // Pairs print in parentheses and lists in brackets, both with commas and no spaces. An empty
    // inner list still prints as [].
    const Row rows[] = {
        {formatValue(std::int64_t{0}), "0"},
        {formatValue(std::int64_t{-3}), "-3"},
        {formatValue(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {formatValue(std::numeric_limits<std::int64_t>::max()), "9223372036854775807"},
        {formatValue(mpz_class("100000000000000000000")), "100000000000000000000"},
        {formatValue(mpz_class("-100000000000000000000")), "-100000000000000000000"},
        {formatValue(mpz_class(0)), "0"},
        {formatValue(true), "True"},
        {formatValue(false), "False"},
        {formatValue(std::pair<std::int64_t, std::int64_t>{-3, -1}), "(-3,-1)"},
        {formatValue(std::pair<std::int64_t, std::int64_t>{-3, 0}), "(-3,0)"},
        {formatValue(std::pair<bool, mpz_class>{true, 7}), "(True,7)"},
        {formatValue(std::vector<std::int64_t>{}), "[]"},
        {formatValue(std::vector<std::vector<std::int64_t>>{{}}), "[[]]"},
        {formatValue(std::vector<std::int64_t>{-1, 2}), "[-1,2]"},
        {formatValue(std::vector<std::vector<std::int64_t>>{{1, 2}, {3}}), "[[1,2],[3]]"},
        {formatValue(Pairs{{0, 2}, {0, 3}}), "[(0,2),(0,3)]"},
        {formatValue(std::vector<common::Edge>{{0, 2}, {-1, -9}}), "[(0,2),(-1,-9)]"},
        {formatValue(std::vector<std::vector<std::vector<bool>>>{{{true}, {}}, {}}),
         "[[[True],[]],[]]"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.rendered, row.expected);
}

// The prefix must survive unchanged, with the list text joined straight onto it. The second
// element is far beyond int64, so GMP values are also printed in full when appended.
TEST(FormatValue, AppendsWithoutDisturbingEarlierText) {
    std::string out = "the list is ";
    common::appendValue(
        out, std::vector<mpz_class>{mpz_class(-5), mpz_class("123456789012345678901234567890")});
    EXPECT_EQ(out, "the list is [-5,123456789012345678901234567890]");
}

}  // namespace
