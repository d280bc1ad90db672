// SPDX-License-Identifier: GPL-3.0-or-later
// Number to text, in its three forms, for any double and any float: each
// form has its shape, a finite value never prints "inf" or "nan", and the text
// reads back (TextToNumber) to a number that prints as the same text.
#include "FuzzCheck.h"
#include "state/NumberText.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool Digit(char c)
{
    return c >= '0' && c <= '9';
}

bool HasInfOrNan(const std::string& text)
{
    std::string lower;
    for (const char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    return lower.find("inf") != std::string::npos || lower.find("nan") != std::string::npos;
}

// The significant digits of a plain text: without sign, point, exponent, and
// leading or trailing zeros.
std::size_t SignificantDigits(const std::string& text)
{
    std::string digits;
    for (const char c : text.substr(0, text.find('E'))) {
        if (Digit(c)) digits += c;
    }
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    const std::size_t last = digits.find_last_not_of('0');
    return last - first + 1;
}

// The plain form: "-"?, then either digits with an optional point and
// fraction ending in a non-zero digit (one "0" before the point for a value
// below 1), or one digit, an optional fraction and "E", a sign and at least
// two exponent digits.
bool PlainShape(const std::string& text)
{
    std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
    const std::size_t start = i;
    while (i < text.size() && Digit(text[i])) ++i;
    const std::size_t whole = i - start;
    if (whole == 0) return false;
    if (whole > 1 && text[start] == '0') return false;
    const std::size_t exponent = text.find('E');
    const std::size_t end = exponent == std::string::npos ? text.size() : exponent;
    if (i < end) {
        if (text[i] != '.') return false;
        if (end - i < 2 || text[end - 1] == '0') return false;
        for (std::size_t j = i + 1; j < end; ++j) {
            if (!Digit(text[j])) return false;
        }
    }
    if (exponent == std::string::npos) return text != "-0";
    if (whole != 1 || text[start] == '0') return false;
    if (text.size() - exponent < 4) return false;
    if (text[exponent + 1] != '+' && text[exponent + 1] != '-') return false;
    for (std::size_t j = exponent + 2; j < text.size(); ++j) {
        if (!Digit(text[j])) return false;
    }
    return true;
}

// The leading-blank form from the plain form: one blank before a
// non-negative value, and no zero before the point.
std::string LeadingBlankFromPlain(const std::string& plain)
{
    const bool negative = plain[0] == '-';
    std::string body = negative ? plain.substr(1) : plain;
    if (body.size() > 1 && body[0] == '0' && body[1] == '.') body.erase(0, 1);
    return (negative ? "-" : " ") + body;
}

template <typename Real>
void CheckPlainForms(Real value, std::size_t digits, double relativeError)
{
    const std::string plain = PlainText(value);
    const std::string blank = LeadingBlankText(value);
    const std::string context = plain;
    if (std::isnan(value)) {
        FUZZ_CHECK(plain == "NaN", context);
        return;
    }
    if (std::isinf(value)) {
        FUZZ_CHECK(plain == (value > 0 ? "Infinity" : "-Infinity"), context);
        return;
    }
    FUZZ_CHECK(!HasInfOrNan(plain) && !HasInfOrNan(blank), context);
    FUZZ_CHECK(PlainShape(plain), context);
    FUZZ_CHECK(SignificantDigits(plain) <= digits, context);
    FUZZ_CHECK(plain.find('.') == std::string::npos || plain.find('E') != std::string::npos ||
                   value != std::trunc(value),
               context);
    FUZZ_CHECK((plain[0] == '-') == (value < 0 && plain != "0"), context);
    FUZZ_CHECK(blank == LeadingBlankFromPlain(plain), context + " | " + blank);

    const double back = TextToNumber(plain);
    FUZZ_CHECK(std::isfinite(back), context);
    const double v = static_cast<double>(value);
    FUZZ_CHECK(std::fabs(back - v) <= relativeError * std::fabs(v) + std::numeric_limits<Real>::denorm_min(), context);
    FUZZ_CHECK(PlainText(static_cast<Real>(back)) == plain, context);
    FUZZ_CHECK(TextToNumber(blank) == back, context + " | " + blank);
    if (value > 0) FUZZ_CHECK(PlainText(static_cast<Real>(-value)) == "-" + plain, context);
}

// The pattern form, against the value rounded by whole numbers: for a value
// below 2^60 / 100 its scaled magnitude is exact in long double, so the text
// expected is known digit by digit, halves away from zero.
void CheckPattern(double value, int decimals)
{
    const std::string text = PatternText(value, decimals);
    if (!std::isfinite(value)) {
        FUZZ_CHECK(text == PlainText(value), text);
        return;
    }
    FUZZ_CHECK(!HasInfOrNan(text), text);
    const bool negative = !text.empty() && text[0] == '-';
    const std::string body = negative ? text.substr(1) : text;
    const std::size_t point = body.find('.');
    FUZZ_CHECK(point != std::string::npos && point > 0, text);
    FUZZ_CHECK(body.size() - point - 1 == static_cast<std::size_t>(decimals), text);
    FUZZ_CHECK(point == 1 || body[0] != '0', text);
    for (std::size_t i = 0; i < body.size(); ++i) FUZZ_CHECK(i == point || Digit(body[i]), text);
    const bool zero = body.find_first_not_of("0.") == std::string::npos;
    FUZZ_CHECK(negative == (value < 0 && !zero), text);

    const double back = TextToNumber(text);
    FUZZ_CHECK(PatternText(back, decimals) == text, text);
    const double unit = decimals == 1 ? 0.1 : 0.01;
    FUZZ_CHECK(std::fabs(back - value) <= unit / 2 * (1 + 1e-9) + std::fabs(value) * 0x1p-52, text);

    const long double scaled = std::fabs(static_cast<long double>(value)) * (decimals == 1 ? 10.0L : 100.0L);
    if (scaled < 0x1p60L) {
        const long double below = std::floor(scaled);
        const auto n = static_cast<unsigned long long>(scaled - below >= 0.5L ? below + 1 : below);
        const unsigned long long scale = decimals == 1 ? 10 : 100;
        std::string fraction = std::to_string(n % scale);
        fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
        const std::string expected = (value < 0 && n != 0 ? "-" : "") + std::to_string(n / scale) + "." + fraction;
        FUZZ_CHECK(text == expected, text + " | " + expected);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // Raw bits reach every double; a value from the provider's own ranges
    // reaches ordinary magnitudes more often.
    const double fromBits = std::bit_cast<double>(input.ConsumeIntegral<std::uint64_t>());
    const float floatFromBits = std::bit_cast<float>(input.ConsumeIntegral<std::uint32_t>());
    const double ordinary = input.ConsumeFloatingPointInRange<double>(-1e6, 1e6);
    for (const double value : {fromBits, ordinary, static_cast<double>(floatFromBits)}) {
        CheckPlainForms(value, 15, 1e-14);
        CheckPattern(value, 1);
        CheckPattern(value, 2);
    }
    CheckPlainForms(floatFromBits, 7, 1e-6);
    CheckPlainForms(static_cast<float>(ordinary), 7, 1e-6);
    return 0;
}
