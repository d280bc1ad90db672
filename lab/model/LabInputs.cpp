// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/model/LabInputs.h"

#include "experiment/Parameters.h"
#include "field/FieldModel.h"
#include "state/NumberText.h"

#include <cmath>

namespace {

bool PositiveFinite(double v)
{
    return std::isfinite(v) && v > 0;
}

// sfrq sets the ppm axis; past these limits a hertz is no longer a sensible
// fraction of a ppm.
constexpr double kLowestSfrq = 1, kHighestSfrq = 2000;

}  // namespace

LabFieldProfile LabFieldProfileOf(const SimulatorState& s)
{
    const Coefficients c = ShimCoefficients(s, {});
    LabFieldProfile profile{};
    for (int i = kFirstFieldPoint; i <= kLastPoint; ++i) profile[static_cast<std::size_t>(i - 1)] = FieldAt(s, c, i);
    return profile;
}

LabInputs ReadLabInputs(const SimulatorState& s, double pw90, double t1, double t2)
{
    LabInputs in;
    in.field = LabFieldProfileOf(s);
    in.pw90 = pw90;
    in.t1 = t1;
    in.t2 = t2;
    in.sfrq = TextToNumber(ParameterValue(s, "sfrq"));
    in.nucleus = ParameterValue(s, "tn");
    return in;
}

std::string RefusalOfLabInputs(const LabInputs& in)
{
    std::string why;
    auto add = [&why](const std::string& line) { why += (why.empty() ? "" : "\n") + line; };
    if (!PositiveFinite(in.pw90))
        add("PW90 (us) under Sample Properties must be a positive number of microseconds, for example 1.");
    if (!PositiveFinite(in.t1))
        add("T1 (s) under Sample Properties must be a positive number of seconds, for example 10.");
    if (!PositiveFinite(in.t2))
        add("T2 (s) under Sample Properties must be a positive number of seconds, for example 5.");
    if (!(in.sfrq >= kLowestSfrq && in.sfrq <= kHighestSfrq))
        add("sfrq in the main window's parameters must be a number of MHz from 1 to 2000, for example 399.908.");
    for (double b : in.field) {
        if (!std::isfinite(b)) {
            add("The field along the sample is not a number: set the shims again.");
            break;
        }
    }
    return why;
}
