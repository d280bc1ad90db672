// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/model/LabParameters.h"

#include "state/NumberText.h"

#include <cmath>

namespace {

enum class Kind { Real, Whole, PowerOfTwo };

struct NumberParameter {
    const char* name;
    const char* unit;  // as a message names it; "" for counts
    Kind kind;
    double min, max;
    double LabParameters::*value;
    bool arrayable;
};

// One row per number a student can type; at is derived and handled apart.
const NumberParameter kNumbers[] = {
    {"pw", "us", Kind::Real, 0, 1000, &LabParameters::pw, true},
    {"p1", "us", Kind::Real, 0, 1000, &LabParameters::p1, true},
    {"d1", "s", Kind::Real, 0, 3600, &LabParameters::d1, true},
    {"d2", "s", Kind::Real, 0, 3600, &LabParameters::d2, true},
    {"tau", "s", Kind::Real, 0, 100, &LabParameters::tau, true},
    {"n", "", Kind::Whole, 1, 4096, &LabParameters::n, false},
    {"nt", "", Kind::Whole, 1, 100000, &LabParameters::nt, true},
    {"ss", "", Kind::Whole, 0, 1000, &LabParameters::ss, false},
    {"np", "", Kind::Whole, 16, 65536, &LabParameters::np, false},
    {"sw", "Hz", Kind::Real, 100, 100000, &LabParameters::sw, false},
    {"gain", "dB", Kind::Real, 0, 60, &LabParameters::gain, true},
    {"tof", "Hz", Kind::Real, -10000, 10000, &LabParameters::tof, true},
    {"lb", "Hz", Kind::Real, 0, 100, &LabParameters::lb, false},
    {"fn", "", Kind::PowerOfTwo, 256, 262144, &LabParameters::fn, false},
    {"rp", "degrees", Kind::Real, -3600, 3600, &LabParameters::rp, false},
    {"lp", "degrees", Kind::Real, -3600, 3600, &LabParameters::lp, false},
};

const char kArrayable[] = "pw, p1, d1, d2, tau, nt, gain and tof";

const NumberParameter* FindNumber(std::string_view name)
{
    for (const NumberParameter& row : kNumbers) {
        if (name == row.name) return &row;
    }
    return nullptr;
}

std::string RangeMessage(const NumberParameter& row)
{
    const std::string range = "from " + PlainText(row.min) + " to " + PlainText(row.max);
    switch (row.kind) {
    case Kind::Whole:
        return std::string(row.name) + " must be a whole number " + range;
    case Kind::PowerOfTwo:
        return std::string(row.name) + " must be a power of two " + range;
    case Kind::Real:
        break;
    }
    return std::string(row.name) + " must be a number " + range + (*row.unit ? " " : "") + row.unit;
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
    return "at must be a number from " + PlainText(npRow.min / p.sw) + " to " + PlainText(npRow.max / p.sw) +
           " s (np = at x sw, from " + PlainText(npRow.min) + " to " + PlainText(npRow.max) + " points at sw " +
           PlainText(p.sw) + " Hz)";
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
        return "seq must be one of onepulse, ir, echo, cpmg";
    }
    if (name == "sample") {
        for (LabSampleKind s : {LabSampleKind::Water, LabSampleKind::Ethanol}) {
            if (word == SampleWord(s)) {
                p.sample = s;
                return {};
            }
        }
        return "sample must be water or ethanol";
    }
    if (name == "at") return SetAcquisitionTime(p, text);
    const NumberParameter* row = FindNumber(name);
    if (row == nullptr) return "unknown parameter " + std::string(name);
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
        const std::string what = IsLabParameter(name) ? std::string(name) + " cannot be arrayed"
                                                      : "unknown parameter " + std::string(name);
        return what + ": the parameters that can be arrayed are " + kArrayable;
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
            return "array " + std::string(name) + ": " + (shown.empty() ? std::string("a value is missing") : "\"" + shown + "\" is refused") +
                   "; " + refusal;
        }
        read.push_back(value);
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    if (read.size() < 2)
        return "an array needs at least two values, separated by commas, for example array " + std::string(name) + "=" +
               PlainText(p.*row->value) + "," + PlainText(2 * p.*row->value + (p.*row->value == 0 ? 1 : 0));
    if (read.size() > static_cast<std::size_t>(kMaxArrayValues))
        return "an array has at most " + std::to_string(kMaxArrayValues) + " values";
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
