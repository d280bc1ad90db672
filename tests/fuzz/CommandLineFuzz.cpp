// SPDX-License-Identifier: GPL-3.0-or-later
// Typed command lines, then the start of a scan with typed sample values.
// After every line: the twelve name fields never change, an assignment stores
// its value exactly as typed in the line it names and nowhere else, at and pw
// are read from the last five characters of their lines and are never NaN.
// At the scan start: the scan is refused exactly when a value it needs is
// unusable; otherwise the pulse and the relaxation give finite nuclei of
// their length, angles in range and read-outs without NaN.
#include "FuzzCheck.h"
#include "experiment/Parameters.h"
#include "simulation/Magnetization.h"
#include "state/Characters.h"
#include "state/NumberText.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <string>

namespace {

bool Same(double a, double b)
{
    return (a == b && std::signbit(a) == std::signbit(b)) || (std::isnan(a) && std::isnan(b));
}

bool PositiveFinite(double v)
{
    return std::isfinite(v) && v > 0;
}

std::string StartField(int i)
{
    return std::string(kStartParameterLines[static_cast<std::size_t>(i)]).substr(0, kNameField);
}

std::string StartName(int i)
{
    const std::string field = StartField(i);
    return field.substr(0, field.find(' '));
}

// Whether a typed name selects line i: it begins with the line's name and
// the rest of its first seven characters are blanks. The names are ASCII,
// so bytes and characters agree wherever this can hold.
bool Selects(const std::string& typed, int i)
{
    const std::string name = StartName(i);
    if (typed.compare(0, name.size(), name) != 0) return false;
    for (std::size_t p = name.size(); p < kNameField && p < typed.size(); ++p) {
        if (typed[p] != ' ') return false;
    }
    return true;
}

// Five code points, UTF-8 encoded here rather than by the program.
std::string FiveCharacters(FuzzedDataProvider& input)
{
    std::string text;
    for (int k = 0; k < 5; ++k) {
        auto cp = input.ConsumeIntegralInRange<std::uint32_t>(0, input.ConsumeBool() ? 0x7F : 0x10FFFF);
        if (cp >= 0xD800 && cp <= 0xDFFF) cp -= 0x800;  // no surrogates
        if (cp < 0x80) {
            text += static_cast<char>(cp);
        } else if (cp < 0x800) {
            text += static_cast<char>(0xC0 | (cp >> 6));
            text += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            text += static_cast<char>(0xE0 | (cp >> 12));
            text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (cp >> 18));
            text += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return text;
}

std::string TypedLine(FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return input.ConsumeRandomLengthString(256);
    case 1: {
        const int i = input.ConsumeIntegralInRange(0, kParameterCount - 1);
        return StartName(i) + std::string(input.ConsumeIntegralInRange(0, 6), ' ') + "=" +
               input.ConsumeRandomLengthString(64);
    }
    case 2:
        return "ga";
    default:
        return input.ConsumeRandomLengthString(16) + "=" + input.ConsumeRandomLengthString(64);
    }
}

void CheckCharacters(const std::string& line)
{
    const std::size_t count = CharacterCount(line);
    for (const std::size_t k : {std::size_t{0}, std::size_t{1}, std::size_t{5}, kNameField, count / 2, count}) {
        if (k > count) continue;
        const std::string_view first = FirstCharacters(line, k);
        const std::string_view last = LastCharacters(line, count - k);
        FUZZ_CHECK(first.data() == line.data() && first.size() + last.size() == line.size(), line);
        FUZZ_CHECK(CharacterCount(first) == k && CharacterCount(last) == count - k, line);
    }
}

void CheckLine(SimulatorState& s, const std::string& line, const std::string& five)
{
    const auto before = s.ParameterLines;
    const CommandEffect effect = ApplyCommandLine(s, line);
    const std::size_t equals = line.find('=');
    FUZZ_CHECK(effect.assignment == (equals != std::string::npos), line);
    FUZZ_CHECK(effect.acquire == (line == "ga"), line);
    for (int i = 0; i < kParameterCount; ++i) {
        const std::string& now = s.ParameterLines[static_cast<std::size_t>(i)];
        FUZZ_CHECK(now.compare(0, kNameField, StartField(i)) == 0, line);
        if (effect.assignment && Selects(line.substr(0, equals), i)) {
            FUZZ_CHECK(now == StartField(i) + line.substr(equals + 1), line);
        } else {
            FUZZ_CHECK(now == before[static_cast<std::size_t>(i)], line);
        }
    }
    for (std::size_t i = kParameterCount; i < s.ParameterLines.size(); ++i) FUZZ_CHECK(s.ParameterLines[i].empty(), line);

    FUZZ_CHECK(!std::isnan(s.AcquisitionTime) && !std::isnan(s.PulseWidth), line);
    FUZZ_CHECK(Same(s.AcquisitionTime, ValueOfLastFive(s.ParameterLines[kAtLine])), line);
    FUZZ_CHECK(Same(s.PulseWidth, ValueOfLastFive(s.ParameterLines[kPwLine])), line);
    // Whatever comes before them, five well-formed characters at the end are
    // what is read.
    FUZZ_CHECK(Same(ValueOfLastFive(line + five), TextToNumber(five)), line + five);
    CheckCharacters(line);
}

void CheckReadouts(const SimulatorState& s, float t, const MagnetizationView& view)
{
    const NucleusVectors& n = view.nuclei;
    const std::string context = "t=" + PlainText(t);
    const double halfPi = 2 * std::atan(1.0);
    for (const double v : {n.x1, n.y1, n.z1, n.x2, n.y2, n.z2}) FUZZ_CHECK(std::isfinite(v), context);
    for (const double length : {n.x1 * n.x1 + n.y1 * n.y1 + n.z1 * n.z1, n.x2 * n.x2 + n.y2 * n.y2 + n.z2 * n.z2})
        FUZZ_CHECK(std::fabs(length - kNucleusLength * kNucleusLength) <= 1e-6 * kNucleusLength * kNucleusLength, context);
    FUZZ_CHECK(n.z1 == n.z2, context);
    FUZZ_CHECK(view.tilt >= 0 && view.tilt <= s.Pi, context);
    FUZZ_CHECK(view.spread >= 0 && view.spread <= halfPi, context);

    // The read-outs as the window writes them.
    const double tilt = TextToNumber(PlainText(Floor(180 * view.tilt / s.Pi)));
    const double spread = TextToNumber(PlainText(Floor(360 * view.spread / s.Pi)));
    FUZZ_CHECK(tilt >= 0 && tilt <= 180 && spread >= 0 && spread <= 180, context);
    const std::string time = PatternText(Floor(10 * static_cast<double>(t) + 0.5) / 10, 1);
    FUZZ_CHECK(std::isfinite(TextToNumber(time)) && time.find_first_not_of("-0123456789.") == std::string::npos,
               context + " " + time);
    const std::string mx = PatternText(view.mx, 2);
    const double mxRead = TextToNumber(mx);
    FUZZ_CHECK(mxRead >= -1 && mxRead <= 1 && mx.find_first_not_of("-0123456789.") == std::string::npos,
               context + " " + mx);
    // The FID point, in the graph's single precision.
    const auto y = static_cast<float>((n.x1 + n.x2) / 2);
    FUZZ_CHECK(std::isfinite(y) && std::fabs(y) <= kNucleusLength, context);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    SimulatorState s;
    s.Pi = 4 * std::atan(1.0);
    s.PrecessionStep = input.ConsumeBool() ? 0.1 : 0;
    for (int i = 0; i < kParameterCount; ++i) s.ParameterLines[static_cast<std::size_t>(i)] = kStartParameterLines[static_cast<std::size_t>(i)];
    ReadAcquisitionParameters(s);

    const std::string five = FiveCharacters(input);
    const int lines = input.ConsumeIntegralInRange(0, 8);
    for (int k = 0; k < lines; ++k) CheckLine(s, TypedLine(input), five);

    const std::string t1Text = input.ConsumeRandomLengthString(32);
    const std::string t2Text = input.ConsumeRandomLengthString(32);
    const std::string pw90Text = input.ConsumeRandomLengthString(32);
    const SampleValues sample = {TextToNumber(t1Text), TextToNumber(t2Text), TextToNumber(pw90Text)};
    const std::string context = "T1 " + t1Text + " | T2 " + t2Text + " | PW90 " + pw90Text + " | at " +
                                s.ParameterLines[kAtLine] + " | pw " + s.ParameterLines[kPwLine];

    const double at = s.AcquisitionTime;
    const bool atUsable = PositiveFinite(at) && PositiveFinite(static_cast<double>(static_cast<float>(at)));
    const bool usable = atUsable && std::isfinite(s.PulseWidth) && PositiveFinite(sample.PW90) &&
                        PositiveFinite(sample.T1) && PositiveFinite(sample.T2) &&
                        std::isfinite(s.PulseWidth * (s.Pi / 2) / sample.PW90);
    FUZZ_CHECK(RefusalOfAcquisitionTime(at).empty() == atUsable, context);
    FUZZ_CHECK(RefusalOfScan(s, sample).empty() == usable, context);
    if (!usable) return 0;

    s.T1 = sample.T1;
    s.T2 = sample.T2;
    s.PW90 = sample.PW90;
    ApplyPulse(s);
    FUZZ_CHECK(std::fabs(s.MxyAfterPulse) <= 1, context);
    FUZZ_CHECK(s.T1Offset >= 0 && s.T2Offset >= 0, context);
    FUZZ_CHECK(s.PrecessionPhase == (s.MxyAfterPulse > 0 ? 0 : s.Pi), context);

    // Ticks at the start, somewhere in, and at the end of the scan, with the
    // elapsed time in single precision as the tick forms it.
    const float width = static_cast<float>(at);
    for (const float t : {0.0f, static_cast<float>(input.ConsumeProbability<double>() * width), width}) {
        CheckReadouts(s, t, EvolveMagnetization(s, t));
        s.PrecessionPhase += s.PrecessionStep;
    }
    return 0;
}
