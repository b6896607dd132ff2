/*
 * Pins down which texts count as numbers and how numbers are turned back into text. The parsers
 * take the whole text or nothing: blanks, trailing characters and values out of range give an
 * empty result, not a partial or clamped one. The formatters are checked by feeding their text to
 * the parsers.
 */
#include "platform/engine/NumberParser.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

using namespace engine;

TEST(NumberParser, ReadsWholeDecimalNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // An empty expectation means the text is refused. 1e309 is too large for a double, and 1e-320
    // is below the smallest normal one, so both are refused although their syntax is right.
    const Case cases[] = {
        {"1", 1},       {"-0.5", -0.5}, {"+2", 2},      {"2.", 2},        {".25", 0.25}, {"1e3", 1000},
        {"1E-3", 1e-3}, {"0", 0},       {"-0", 0},      {"1e300", 1e300}, {"", {}},      {" 1", {}},
        {"1 ", {}},     {"1x", {}},     {".", {}},      {"e5", {}},       {"1e", {}},    {"1e+", {}},
        {"0x10", {}},   {"inf", {}},    {"nan", {}},    {"NaN", {}},      {"--1", {}},   {"+-1", {}},
        {"1e309", {}},  {"1e-320", {}}, {"-1e999", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseDouble(c.text), c.expected) << c.text;
}

TEST(NumberParser, FloatsThatDoNotFitAreRefused) {
    EXPECT_EQ(parseFloat("1e39"), std::nullopt);
    EXPECT_EQ(parseFloat("1e-50"), std::nullopt);
    EXPECT_EQ(parseFloat("1e300"), std::nullopt);
    // A written zero is accepted, while 1e-50 is refused above because it would only become zero
    // by rounding.
    EXPECT_EQ(parseFloat("0.000"), 0.0f);
    EXPECT_EQ(parseFloat("3.4028235e38"), FLT_MAX);
    EXPECT_EQ(parseFloat("0.1"), 0.1f);
}

TEST(NumberParser, IntegersInRange) {
    EXPECT_EQ(parseInt("2147483647"), INT_MAX);
    EXPECT_EQ(parseInt("-2147483648"), INT_MIN);
    EXPECT_EQ(parseInt("+7"), 7);
    EXPECT_EQ(parseInt("2147483648"), std::nullopt);
    EXPECT_EQ(parseInt("1.0"), std::nullopt);
    EXPECT_EQ(parseInt("++7"), std::nullopt);
    EXPECT_EQ(parseInt(""), std::nullopt);
    EXPECT_EQ(parseLong("9223372036854775807"), LLONG_MAX);
    EXPECT_EQ(parseLong("9223372036854775808"), std::nullopt);
}

TEST(NumberParser, FormatsTheShortestTextThatReadsBack) {
    // The float nearest to 0.1 is not exactly 0.1, but "0.1" is enough to read the same float
    // back, so no further digits may appear.
    EXPECT_EQ(formatFloat(0.1f), "0.1");
    EXPECT_EQ(formatFloat(3.0f), "3");
    EXPECT_EQ(formatFloat(-2.5f), "-2.5");
    for (float v : {FLT_MAX, FLT_MIN, 1.0f / 3.0f, 123456.789f, -1e-20f})
        EXPECT_EQ(parseFloat(formatFloat(v)), v) << formatFloat(v);
    for (double v : {DBL_MAX, 0.1, 1.0 / 3.0, -1e-300})
        EXPECT_EQ(parseDouble(formatDouble(v)), v) << formatDouble(v);
}
