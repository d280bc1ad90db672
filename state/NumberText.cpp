// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

bool IsIgnored(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Decimal digits of a value, significant to `digits`, with the decimal point
// placed: the mantissa without trailing zeros and the exponent of its first
// digit, from printf's correctly rounded scientific form.
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading or trailing zeros; empty for 0
    int exponent = 0;    // value = 0.d1d2d3... * 10^(exponent + 1)
};

Decimal ToDecimal(double value, int significant, bool roundTowardZero = false)
{
    Decimal d;
    if (value == 0) return d;
    // Cutting needs the exact digits, which printf gives in full; a double
    // large enough to be cut is a whole number of 309 digits.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*e", roundTowardZero ? 340 : significant - 1, value);
    const char* p = buffer;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p != 'e'; ++p) {
        if (IsDigit(*p)) d.digits += *p;
    }
    d.exponent = std::atoi(p + 1);
    if (d.digits.size() > static_cast<std::size_t>(significant)) d.digits.resize(static_cast<std::size_t>(significant));
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Whether large decimal digits name a number past the largest double. The
// digits go to strtod as a whole number and a power of ten, so no decimal
// point and no process locale is involved.
bool PastTheLargestDouble(const Decimal& d)
{
    const long long power = d.exponent + 1 - static_cast<long long>(d.digits.size());
    const std::string text = d.digits + "e" + std::to_string(power);
    return std::isinf(std::strtod(text.c_str(), nullptr));
}

// Writes the digits in plain notation for magnitudes that fit on a caption (or
// within 10^-plainRange .. 10^plainRange) and in exponent notation ("1E+20",
// "1.5E-16") beyond them.
std::string Format(double value, int significant, bool leadingBlankForm, int plainRange = 0)
{
    if (plainRange == 0) plainRange = significant;
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    Decimal d = ToDecimal(value, significant);
    // The largest doubles round up past the largest double at 15 digits
    // (1.7976931348623157E+308 to 1.79769313486232E+308), and that text would
    // read back as infinity; they are cut to 1.79769313486231E+308 instead.
    if (d.exponent >= std::numeric_limits<double>::max_exponent10 && PastTheLargestDouble(d))
        d = ToDecimal(value, significant, true);
    std::string text;
    if (d.digits.empty()) {
        text = "0";
    } else if (d.exponent >= plainRange || d.exponent < -plainRange) {
        text = d.digits.substr(0, 1);
        if (d.digits.size() > 1) text += "." + d.digits.substr(1);
        char exponent[16];
        std::snprintf(exponent, sizeof exponent, "E%c%02d", d.exponent < 0 ? '-' : '+',
                      std::abs(d.exponent));
        text += exponent;
    } else if (d.exponent < 0) {
        text = leadingBlankForm ? "." : "0.";
        text += std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    } else {
        const auto whole = static_cast<std::size_t>(d.exponent) + 1;
        if (d.digits.size() <= whole) {
            text = d.digits + std::string(whole - d.digits.size(), '0');
        } else {
            text = d.digits.substr(0, whole) + "." + d.digits.substr(whole);
        }
    }
    if (d.negative) return "-" + text;
    return leadingBlankForm ? " " + text : text;
}

}  // namespace

double TextToNumber(std::string_view text)
{
    // Gather the characters that continue the number, skipping the ignored ones.
    std::string number;
    std::size_t i = 0;
    auto peek = [&]() -> char {
        while (i < text.size() && IsIgnored(text[i])) ++i;
        return i < text.size() ? text[i] : '\0';
    };
    bool negative = false;
    if (char c = peek(); c == '+' || c == '-') {
        negative = c == '-';
        ++i;
    }
    bool point = false;
    std::size_t mantissaDigits = 0;
    long long fractionDigits = 0;
    bool seenNonZero = false;
    for (char c = peek(); IsDigit(c) || (c == '.' && !point); c = peek()) {
        ++i;
        if (c == '.') {
            point = true;
            continue;
        }
        ++mantissaDigits;
        number += c;
        if (c != '0') seenNonZero = true;
        if (point) ++fractionDigits;
    }
    if (mantissaDigits == 0) return 0;

    long long exponent = 0;
    if (char c = peek(); c == 'e' || c == 'E') {
        const std::size_t mark = i;
        ++i;
        bool exponentNegative = false;
        if (char s = peek(); s == '+' || s == '-') {
            exponentNegative = s == '-';
            ++i;
        }
        bool exponentDigits = false;
        for (char d = peek(); IsDigit(d); d = peek()) {
            ++i;
            exponentDigits = true;
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (d - '0');
        }
        if (exponentDigits) {
            if (exponentNegative) exponent = -exponent;
        } else {
            i = mark;  // "1e" and "1e+" read as 1: the exponent has no digits
        }
    }
    if (!seenNonZero) return negative ? -0.0 : 0.0;

    // The digits as a whole number and a power of ten: with no decimal point
    // in it, the C library reads the text the same whatever the process
    // locale (the toolkit sets it from the user's), correctly rounded. Past
    // the range of a double it gives an infinity, below it 0.
    number += 'e';
    number += std::to_string(exponent - fractionDigits);
    const double value = std::strtod(number.c_str(), nullptr);
    return negative ? -value : value;
}

std::string PlainText(double value)
{
    return Format(value, 15, false);
}

std::string PlainText(float value)
{
    return Format(value, 7, false);
}

std::string LeadingBlankText(double value)
{
    return Format(value, 15, true);
}

std::string LeadingBlankText(float value)
{
    return Format(value, 7, true);
}

std::string RoundTripText(double value)
{
    // Seventeen significant digits always read back the same double; fewer
    // digits first, so that times and exact fractions stay short.
    constexpr int kPlainRange = 15;
    if (!std::isfinite(value)) return Format(value, 17, false);
    for (int significant = 1; significant < 17; ++significant) {
        std::string text = Format(value, significant, false, kPlainRange);
        if (TextToNumber(text) == value) return text;
    }
    return Format(value, 17, false, kPlainRange);
}

std::string PatternText(double value, int decimals)
{
    if (!std::isfinite(value)) return PlainText(value);
    // printf gives the exact decimal expansion to 40 places; round it by hand so
    // that an exact half goes away from zero.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.40f", std::fabs(value));
    std::string digits(buffer);
    const std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string fraction = digits.substr(point + 1, static_cast<std::size_t>(decimals));
    const bool roundUp = digits[point + 1 + static_cast<std::size_t>(decimals)] >= '5';
    std::string kept = whole + fraction;
    if (roundUp) {
        int k = static_cast<int>(kept.size()) - 1;
        while (k >= 0 && kept[static_cast<std::size_t>(k)] == '9') kept[static_cast<std::size_t>(k--)] = '0';
        if (k < 0) kept.insert(kept.begin(), '1');
        else ++kept[static_cast<std::size_t>(k)];
    }
    const std::size_t wholeDigits = kept.size() - static_cast<std::size_t>(decimals);
    std::string text = kept.substr(0, wholeDigits) + "." + kept.substr(wholeDigits);
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    return (value < 0 && !zero) ? "-" + text : text;
}

double Floor(double x)
{
    return std::floor(x);
}
