// SPDX-License-Identifier: GPL-3.0-or-later
// Text to number: any text reads as a number, never NaN, by the rule of the
// number at the start of a text (blanks, tabs and line feeds ignored wherever
// they stand; an optional sign, digits with at most one point, an optional
// exponent whose letter counts only when digits follow it; reading stops at
// the first character that cannot continue; no digits give 0). The rule is
// written out here a second way, with the C library's strtod for the value.
#include "FuzzCheck.h"
#include "state/NumberText.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

bool Ignored(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

bool Digit(char c)
{
    return c >= '0' && c <= '9';
}

// The characters of the leading number with the ignored ones dropped, or an
// empty text when the text holds no digits there.
std::string LeadingNumber(std::string_view text)
{
    std::string kept;
    for (const char c : text) {
        if (!Ignored(c)) kept += c;
    }
    std::size_t i = 0;
    std::string number;
    if (i < kept.size() && (kept[i] == '+' || kept[i] == '-')) number += kept[i++];
    bool point = false;
    bool digits = false;
    while (i < kept.size() && (Digit(kept[i]) || (kept[i] == '.' && !point))) {
        point = point || kept[i] == '.';
        digits = digits || Digit(kept[i]);
        number += kept[i++];
    }
    if (!digits) return {};
    if (i < kept.size() && (kept[i] == 'e' || kept[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < kept.size() && (kept[j] == '+' || kept[j] == '-')) exponent += kept[j++];
        const std::size_t firstDigit = j;
        while (j < kept.size() && Digit(kept[j])) exponent += kept[j++];
        if (j > firstDigit) number += exponent;
    }
    return number;
}

bool Same(double a, double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = AsText(data, size);
    const double value = TextToNumber(text);
    FUZZ_CHECK(!std::isnan(value), text);

    const std::string number = LeadingNumber(text);
    if (number.empty()) {
        FUZZ_CHECK(Same(value, 0.0), text);
        return 0;
    }
    // strtod rounds correctly, gives an infinity past the largest double and
    // 0 of the right sign below the smallest; the program must agree exactly.
    const double expected = std::strtod(number.c_str(), nullptr);
    FUZZ_CHECK(Same(value, expected), text);

    // Reading stops where the number ends: the number alone reads the same,
    // and so does the number with a unit after it or blanks around it.
    FUZZ_CHECK(Same(TextToNumber(number), value), text);
    FUZZ_CHECK(Same(TextToNumber(number + "us"), value), text);
    FUZZ_CHECK(Same(TextToNumber(number + "\xC2\xB5s"), value), text);
    FUZZ_CHECK(Same(TextToNumber(" \t" + std::string(text) + "\n"), value), text);
    // A number without a sign of its own takes a minus sign in front.
    if (number[0] != '+' && number[0] != '-') FUZZ_CHECK(Same(TextToNumber("-" + std::string(text)), -value), text);
    return 0;
}
