// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Reads the number at the start of a text. Blanks, tabs and line feeds are
// ignored wherever they stand; then an optional sign, digits with at most one
// decimal point "." and an optional exponent (E or e, optional sign, digits).
// Reading stops at the first character that cannot continue the number; a text
// with no digits gives 0. The decimal point is "." whatever the locale.
// A number past the range of a double gives an infinity of its sign, so a
// caller that needs a finite value can refuse it with std::isfinite.
double TextToNumber(std::string_view text);

// Shortest decimal form with up to 15 significant digits: no trailing zeros, no
// point for a whole number, "0.67" for a magnitude below 1, no blank.
std::string PlainText(double value);
// The same for a single-precision value: up to 7 significant digits.
std::string PlainText(float value);

// As PlainText, but a magnitude below 1 has no zero before the point and a
// non-negative value is preceded by one blank: " .3", " 5", "-.5".
std::string LeadingBlankText(double value);
std::string LeadingBlankText(float value);

// The shortest plain text, 17 significant digits at most, that TextToNumber
// (and any correct reader) reads back as the same double: "0.1", "-500",
// "1.2246467991473532E-16". The decimal point is "." whatever the locale.
std::string RoundTripText(double value);

// The patterns "0.0" (decimals 1) and "0.00" (decimals 2): at least one digit
// before the point and exactly `decimals` after it, halves rounded away from
// zero. A value that rounds to zero is written without a minus sign.
std::string PatternText(double value, int decimals);

// The largest whole number not above x, also for negative x.
double Floor(double x);
