// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct ReadRow {
    const char* name;
    std::string text;
    double want;
};

// The rows show that blanks, tabs and line feeds are skipped anywhere in the number, so " - 1 2 .
// 5" reads −12.5. Reading stops at the first other character or a second point. An exponent marker
// with no digits after it is ignored, and text with no digits reads 0.
TEST(TextToNumber, ReadsTheLeadingNumber)
{
    const ReadRow rows[] = {
        {"leading blank", " 1.00", 1},
        {"unit suffix", "3us", 3},
        {"no digits", "abc", 0},
        {"empty", "", 0},
        {"exponent", "1e3", 1000},
        {"capital exponent, negative", "1E-2", 0.01},
        {"negative fraction without zero", "-.5", -0.5},
        {"second point stops", "1.2.3", 1.2},
        {"lone point", ".", 0},
        {"lone sign", "-", 0},
        {"plus sign", "+7", 7},
        {"exponent without mantissa", "e5", 0},
        {"exponent without digits", "1e", 1},
        {"exponent sign without digits", "2e+", 2},
        {"exponent then letters", "4e-x", 4},
        {"blanks inside", " - 1 2 . 5", -12.5},
        {"tabs and line feeds", "\t3\n4", 34},
        {"trailing point", "5.", 5},
        {"comma is no point", "2,5", 2},
        {"non-ASCII start", "\xC3\xA9" "5", 0},
        {"last five of the pw line", "  1.00", 1},
        {"many digits", "12345678901234567890", 12345678901234567890.0},
        {"largest double", "1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"underflow", "1e-999", 0},
        {"zero with huge exponent", "0e99999", 0},
    };
    for (const ReadRow& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(TextToNumber(r.text), r.want);
    }
}

// Overflow gives an infinity of the number's sign. The last row shows that the mantissa's own
// scale counts before overflow is judged: 0.0001e312 is 1e308 and stays finite.
TEST(TextToNumber, PastTheRangeOfADoubleIsInfiniteNotACrash)
{
    const ReadRow rows[] = {
        {"big exponent", "1e999", INFINITY},
        {"just past the largest", "2e308", INFINITY},
        {"negative", "-2e308", -INFINITY},
        {"exponent digits without end", "1e99999999999999999999999", INFINITY},
        {"ten thousand nines", std::string(10000, '9'), INFINITY},
        {"small mantissa, big exponent", "0.0001e312", 1e308},
    };
    for (const ReadRow& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(TextToNumber(r.text), r.want);
    }
}

TEST(TextToNumber, AnyTextIsReadWithoutFailing)
{
    std::string text;
    // The text holds each byte from 1 to 255 once. Every one of its suffixes is read, so each byte
    // gets a turn as the first one.
    for (int c = 1; c < 256; ++c) text += static_cast<char>(c);
    for (std::size_t start = 0; start < text.size(); ++start) {
        EXPECT_FALSE(std::isnan(TextToNumber(text.substr(start))));
    }
}

struct TextRow {
    const char* name;
    double value;
    const char* want;
};

// Values print with at most 15 significant digits, with trailing zeros dropped. So 0.1 + 0.2 shows
// "0.3", because its binary error lies past the fifteenth digit. Past 15 whole digits, or for tiny
// values, the E form is used. Negative zero prints without its sign.
TEST(PlainText, ShortestFormUpTo15Digits)
{
    const TextRow rows[] = {
        {"lock level", 53.22, "53.22"},
        {"below one keeps its zero", 0.67, "0.67"},
        {"whole number", 90, "90"},
        {"zero", 0, "0"},
        {"negative zero", -0.0, "0"},
        {"negative whole", -3, "-3"},
        {"read-out just below saturation", 100.73, "100.73"},
        {"a third", 1.0 / 3, "0.333333333333333"},
        {"sum error hidden", 0.1 + 0.2, "0.3"},
        {"negative fraction", -0.5, "-0.5"},
        {"small", 0.001, "0.001"},
        {"large whole", 123456789012345.0, "123456789012345"},
        {"past 15 digits", 1e15, "1E+15"},
        {"tiny", 1.5e-16, "1.5E-16"},
    };
    for (const TextRow& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(PlainText(r.value), r.want);
    }
}

// Rounded to 15 digits, the largest doubles would end in ...232, which reads back above the
// largest double and so as infinity; these rows must end in ...231 instead. Lower down, rounding
// is as usual: 1.797693134862296e308 rounds to 1.79769313486230, and dropping the zero gives
// "1.7976931348623E+308".
TEST(PlainText, LargestDoublesAreCutSoTheyReadBackFinite)
{
    const double largest = std::numeric_limits<double>::max();
    const TextRow rows[] = {
        {"largest", largest, "1.79769313486231E+308"},
        {"largest negative", -largest, "-1.79769313486231E+308"},
        {"first that would round past the largest", 1.797693134862315e308, "1.79769313486231E+308"},
        {"just below it, rounded as ever", 1.797693134862314e308, "1.79769313486231E+308"},
        {"rounded up as ever below", 1.797693134862296e308, "1.7976931348623E+308"},
        {"next below the largest", std::nextafter(largest, 0.0), "1.79769313486231E+308"},
    };
    for (const TextRow& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(PlainText(r.value), r.want);
        // Both text forms of every row must read back as a finite number.
        EXPECT_TRUE(std::isfinite(TextToNumber(PlainText(r.value))));
        EXPECT_TRUE(std::isfinite(TextToNumber(LeadingBlankText(r.value))));
    }
    EXPECT_EQ(LeadingBlankText(largest), " 1.79769313486231E+308");
}

TEST(PlainText, SinglePrecisionUsesSevenDigits)
{
    // Single-precision values are printed from seven digits, so 86399.99f shows as written rather
    // than with the extra digits its exact binary value holds.
    EXPECT_EQ(PlainText(0.1f), "0.1");
    EXPECT_EQ(PlainText(2.7f), "2.7");
    EXPECT_EQ(PlainText(86399.99f), "86399.99");
}

// A non-negative value gets a blank before it, and a value below one loses the zero before its
// point. A negative value shows its minus sign where the blank would be.
TEST(LeadingBlankText, BlankBeforeAndNoZeroBeforeThePoint)
{
    const TextRow rows[] = {
        {"below one", 0.3, " .3"},
        {"whole", 5, " 5"},
        {"fraction", 2.5, " 2.5"},
        {"two digits", 12.7, " 12.7"},
        {"sum of tenths", 0.1 + 0.2, " .3"},
        {"zero", 0, " 0"},
        {"twenty", 20, " 20"},
        {"minutes", 1.5, " 1.5"},
        {"negative has no blank", -0.5, "-.5"},
    };
    for (const TextRow& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(LeadingBlankText(r.value), r.want);
    }
}

TEST(LeadingBlankText, SinglePrecisionHidesItsLastBit)
{
    // Printed as floats, these values show the short decimal that was written.
    EXPECT_EQ(LeadingBlankText(0.7f), " .7");
    EXPECT_EQ(LeadingBlankText(10.0f), " 10");
    EXPECT_EQ(LeadingBlankText(4.9f), " 4.9");
    // Widened to double, the same value shows its binary error.
    EXPECT_NE(LeadingBlankText(static_cast<double>(4.9f)), " 4.9");
}

struct PatternRow {
    const char* name;
    double value;
    int decimals;
    const char* want;
};

// Halves round away from zero on both sides: 0.125 gives 0.13 and −0.125 gives −0.13. A carry runs
// through every nine, so 99.995 gives 100.00. A negative value that rounds to zero, such as
// −0.001, prints with no sign.
TEST(PatternText, FixedDecimalsRoundedHalfAwayFromZero)
{
    const PatternRow rows[] = {
        {"zero, one decimal", 0, 1, "0.0"},
        {"time", 12.3, 1, "12.3"},
        {"Mx rounds", 0.7071, 2, "0.71"},
        {"minus one", -1, 2, "-1.00"},
        {"exact half goes up", 0.125, 2, "0.13"},
        {"negative exact half goes down", -0.125, 2, "-0.13"},
        {"half of a tenth", 0.25, 1, "0.3"},
        {"carry into the units", 9.96, 1, "10.0"},
        {"carry through nines", 99.995, 2, "100.00"},
        {"negative rounding to zero has no sign", -0.001, 2, "0.00"},
        {"negative half", -0.5, 1, "-0.5"},
        {"time of day", 36000.04, 1, "36000.0"},
        {"just below a half", 0.0449999, 1, "0.0"},
    };
    for (const PatternRow& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(PatternText(r.value, r.decimals), r.want);
    }
}

TEST(Floor, LargestWholeNumberNotAbove)
{
    const struct {
        double x, want;
    } rows[] = {{2.5, 2}, {-2.5, -3}, {-3, -3}, {0, 0}, {0.999999, 0}, {-0.000001, -1}};
    // Rounding is always downwards, so negative fractions move away from zero: −2.5 gives −3 and
    // −0.000001 gives −1.
    for (const auto& r : rows) EXPECT_EQ(Floor(r.x), r.want) << r.x;
}

}  // namespace
