// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/model/LabParameters.h"

#include "state/NumberText.h"
#include "state/Translation.h"

#include <cmath>

namespace {

enum class Kind { Real, Whole, PowerOfTwo };

struct NumberParameter {
    const char* name;
    const char* unit;  // as axes and file titles name it; "" for counts
    Kind kind;
    double min, max;
    double LabParameters::*value;
    bool arrayable;
    // The refusal of a value out of range, a whole sentence with its unit in
    // it, as a translation needs it: %1 the name, %2 and %3 the ends.
    const char* range;
};

// One row per number a student can type; at is derived and handled apart.
const NumberParameter kNumbers[] = {
    // TRANSLATORS: the refusal of a typed value: %1 is the parameter's name,
    // typed as it stands; us (microseconds), s, Hz, dB and degrees are units.
    {"pw", "us", Kind::Real, 0, 1000, &LabParameters::pw, true, N_("%1 must be a number from %2 to %3 us")},
    {"p1", "us", Kind::Real, 0, 1000, &LabParameters::p1, true, N_("%1 must be a number from %2 to %3 us")},
    {"d1", "s", Kind::Real, 0, 3600, &LabParameters::d1, true, N_("%1 must be a number from %2 to %3 s")},
    {"d2", "s", Kind::Real, 0, 3600, &LabParameters::d2, true, N_("%1 must be a number from %2 to %3 s")},
    {"tau", "s", Kind::Real, 0, 100, &LabParameters::tau, true, N_("%1 must be a number from %2 to %3 s")},
    {"n", "", Kind::Whole, 1, 4096, &LabParameters::n, false, N_("%1 must be a whole number from %2 to %3")},
    {"nt", "", Kind::Whole, 1, 100000, &LabParameters::nt, true, N_("%1 must be a whole number from %2 to %3")},
    {"ss", "", Kind::Whole, 0, 1000, &LabParameters::ss, false, N_("%1 must be a whole number from %2 to %3")},
    {"np", "", Kind::Whole, 16, 65536, &LabParameters::np, false, N_("%1 must be a whole number from %2 to %3")},
    {"sw", "Hz", Kind::Real, 100, 100000, &LabParameters::sw, false, N_("%1 must be a number from %2 to %3 Hz")},
    {"gain", "dB", Kind::Real, 0, 60, &LabParameters::gain, true, N_("%1 must be a number from %2 to %3 dB")},
    {"tof", "Hz", Kind::Real, -10000, 10000, &LabParameters::tof, true, N_("%1 must be a number from %2 to %3 Hz")},
    {"lb", "Hz", Kind::Real, 0, 100, &LabParameters::lb, false, N_("%1 must be a number from %2 to %3 Hz")},
    {"fn", "", Kind::PowerOfTwo, 256, 262144, &LabParameters::fn, false,
     N_("%1 must be a power of two from %2 to %3")},
    {"rp", "degrees", Kind::Real, -3600, 3600, &LabParameters::rp, false,
     N_("%1 must be a number from %2 to %3 degrees")},
    {"lp", "degrees", Kind::Real, -3600, 3600, &LabParameters::lp, false,
     N_("%1 must be a number from %2 to %3 degrees")},
};

// TRANSLATORS: a list of parameter names, typed as they stand: translate only
// the "and".
const char* const kArrayable = N_("pw, p1, d1, d2, tau, nt, gain and tof");

const NumberParameter* FindNumber(std::string_view name)
{
    for (const NumberParameter& row : kNumbers) {
        if (name == row.name) return &row;
    }
    return nullptr;
}

std::string RangeMessage(const NumberParameter& row)
{
    return Format(Tr(row.range), row.name, PlainText(row.min), PlainText(row.max));
}

bool IsPowerOfTwo(double v)
{
    int exponent = 0;
    return std::frexp(v, &exponent) == 0.5;
}

// The value a text gives a number parameter, or a refusal.
bool ReadNumber(const NumberParameter& row, std::string_view text, double& value, std::string& refusal)
{
    value = TextToNumber(text);
    const bool inRange = IsWhollyNumber(text) && std::isfinite(value) && value >= row.min && value <= row.max;
    const bool kindOk = row.kind == Kind::Real || (row.kind == Kind::Whole && value == std::floor(value)) ||
                        (row.kind == Kind::PowerOfTwo && IsPowerOfTwo(value));
    if (inRange && kindOk) return true;
    refusal = RangeMessage(row);
    return false;
}


std::string SetAcquisitionTime(LabParameters& p, std::string_view text)
{
    const double np = std::round(TextToNumber(text) * p.sw);
    const NumberParameter& npRow = *FindNumber("np");
    if (IsWhollyNumber(text) && np >= npRow.min && np <= npRow.max) {
        p.np = np;
        return {};
    }
    // TRANSLATORS: at, np and sw are parameter names, typed as they stand.
    return Format(Tr("at must be a number from %1 to %2 s (np = at x sw, from %3 to %4 points at sw %5 Hz)"),
                  PlainText(npRow.min / p.sw), PlainText(npRow.max / p.sw), PlainText(npRow.min),
                  PlainText(npRow.max), PlainText(p.sw));
}

void EndArrayOf(LabParameters& p, std::string_view name)
{
    if (p.arrayName == name) {
        p.arrayName.clear();
        p.arrayValues.clear();
    }
}

std::string ValueText(const LabParameters& p, std::string_view name, double value)
{
    if (name == "p1" && !p.p1Set) return PlainText(2 * value);
    return PlainText(value);
}

}  // namespace

std::string Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t from = 0, to = text.size();
    while (from < to && blank(text[from])) ++from;
    while (to > from && blank(text[to - 1])) --to;
    return std::string(text.substr(from, to - from));
}

bool IsWhollyNumber(std::string_view text)
{
    const std::string t = Trimmed(text);
    std::size_t i = 0;
    const auto digits = [&]() {
        const std::size_t from = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        return i - from;
    };
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t mantissa = digits();
    if (i < t.size() && t[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == t.size();
}

double AcquisitionTimeOf(const LabParameters& p)
{
    return p.np / p.sw;
}

double P1Of(const LabParameters& p)
{
    return p.p1Set ? p.p1 : 2 * p.pw;
}

std::string SequenceWord(LabSequence seq)
{
    switch (seq) {
    case LabSequence::OnePulse: return "onepulse";
    case LabSequence::InversionRecovery: return "ir";
    case LabSequence::Echo: return "echo";
    case LabSequence::Cpmg: return "cpmg";
    }
    return {};
}

std::string SampleWord(LabSampleKind sample)
{
    return sample == LabSampleKind::Ethanol ? "ethanol" : "water";
}

std::string UnitOf(std::string_view name)
{
    if (name == "at") return "s";
    const NumberParameter* row = FindNumber(name);
    return row == nullptr ? "" : row->unit;
}

bool IsLabParameter(std::string_view name)
{
    for (const char* known : kLabParameterNames) {
        if (name == known) return true;
    }
    return false;
}

std::string SetLabParameter(LabParameters& p, std::string_view name, std::string_view text)
{
    const std::string word = Trimmed(text);
    if (name == "seq") {
        for (LabSequence s : {LabSequence::OnePulse, LabSequence::InversionRecovery, LabSequence::Echo, LabSequence::Cpmg}) {
            if (word == SequenceWord(s)) {
                p.seq = s;
                return {};
            }
        }
        // TRANSLATORS: seq and its words onepulse, ir, echo and cpmg are typed as they stand.
        return Tr("seq must be one of onepulse, ir, echo, cpmg");
    }
    if (name == "sample") {
        for (LabSampleKind s : {LabSampleKind::Water, LabSampleKind::Ethanol}) {
            if (word == SampleWord(s)) {
                p.sample = s;
                return {};
            }
        }
        // TRANSLATORS: sample and its words water and ethanol are typed as they stand.
        return Tr("sample must be water or ethanol");
    }
    if (name == "at") return SetAcquisitionTime(p, text);
    const NumberParameter* row = FindNumber(name);
    // TRANSLATORS: %1 is the name typed.
    if (row == nullptr) return Format(Tr("unknown parameter %1"), std::string(name));
    double value = 0;
    std::string refusal;
    if (!ReadNumber(*row, text, value, refusal)) return refusal;
    p.*row->value = value;
    if (name == "p1") p.p1Set = true;
    EndArrayOf(p, name);
    // p1 follows pw until it is set; an array of pw carries p1 with it.
    if (name == "pw" && !p.p1Set) p.p1 = 2 * value;
    return {};
}

std::string ArrayLabParameter(LabParameters& p, std::string_view name, std::string_view values)
{
    const NumberParameter* row = FindNumber(name);
    if (row == nullptr || !row->arrayable) {
        return Format(IsLabParameter(name)
                          // TRANSLATORS: %1 is a parameter's name, %2 the list of those that can be arrayed.
                          ? Tr("%1 cannot be arrayed: the parameters that can be arrayed are %2")
                          // TRANSLATORS: %1 is the name typed, %2 the list of those that can be arrayed.
                          : Tr("unknown parameter %1: the parameters that can be arrayed are %2"),
                      std::string(name), Tr(kArrayable));
    }
    std::vector<double> read;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = values.find(',', from);
        const std::string_view item = values.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
        double value = 0;
        std::string refusal;
        if (!ReadNumber(*row, item, value, refusal)) {
            const std::string shown = Trimmed(item);
            // TRANSLATORS: %1 is the parameter's name, %2 why its value is refused.
            if (shown.empty()) return Format(Tr("array %1: a value is missing; %2"), std::string(name), refusal);
            // TRANSLATORS: %1 is the parameter's name, %2 the value as typed, %3 why it is refused.
            return Format(Tr("array %1: \"%2\" is refused; %3"), std::string(name), shown, refusal);
        }
        read.push_back(value);
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    if (read.size() < 2)
        // TRANSLATORS: "array %1=%2,%3" is a line to type: keep it as it stands.
        return Format(Tr("an array needs at least two values, separated by commas, for example array %1=%2,%3"),
                      std::string(name), PlainText(p.*row->value),
                      PlainText(2 * p.*row->value + (p.*row->value == 0 ? 1 : 0)));
    if (read.size() > static_cast<std::size_t>(kMaxArrayValues))
        return Format(TrN("an array has at most %1 value", "an array has at most %1 values", kMaxArrayValues),
                      std::to_string(kMaxArrayValues));
    p.arrayName = row->name;
    p.arrayValues = read;
    if (p.arrayName == "p1") p.p1Set = true;
    return {};
}

std::vector<std::string> LabParameterLines(const LabParameters& p)
{
    std::vector<std::string> lines;
    for (const char* name : kLabParameterNames) {
        std::string value;
        const std::string_view n = name;
        if (n == "seq") {
            value = SequenceWord(p.seq);
        } else if (n == "sample") {
            value = SampleWord(p.sample);
        } else if (n == "at") {
            value = PlainText(AcquisitionTimeOf(p));
        } else if (p.arrayName == n || (n == "p1" && !p.p1Set && p.arrayName == "pw")) {
            for (std::size_t k = 0; k < p.arrayValues.size(); ++k) value += (k ? "," : "") + ValueText(p, n, p.arrayValues[k]);
        } else if (n == "p1") {
            value = PlainText(P1Of(p));
        } else {
            value = PlainText(p.*FindNumber(n)->value);
        }
        std::string line = name;
        line.resize(kLabNameField, ' ');
        lines.push_back(line + value);
    }
    return lines;
}

int ArrayElements(const LabParameters& p)
{
    return p.arrayName.empty() ? 1 : static_cast<int>(p.arrayValues.size());
}

LabParameters ElementParameters(const LabParameters& p, int element)
{
    LabParameters e = p;
    e.arrayName.clear();
    e.arrayValues.clear();
    if (p.arrayName.empty() || element < 0 || element >= ArrayElements(p)) return e;
    const double value = p.arrayValues[static_cast<std::size_t>(element)];
    e.*FindNumber(p.arrayName)->value = value;
    if (p.arrayName == "pw" && !p.p1Set) e.p1 = 2 * value;
    return e;
}
