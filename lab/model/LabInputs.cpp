// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/model/LabInputs.h"

#include "experiment/Parameters.h"
#include "field/FieldModel.h"
#include "state/NumberText.h"
#include "state/Translation.h"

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
    // The main window's captions as it shows them, so that the student finds
    // the box the line names.
    const std::string properties = Tr("Sample Properties");
    if (!PositiveFinite(in.pw90))
        // TRANSLATORS: %1 is the caption of the sample's PW90 box ("PW90 (us)"),
        // %2 the heading above the sample boxes ("Sample Properties").
        add(Format(Tr("%1 under %2 must be a positive number of microseconds, for example 1."), Tr("PW90 (us)"),
                   properties));
    if (!PositiveFinite(in.t1))
        // TRANSLATORS: %1 is the caption of the sample's T1 box ("T1 (s)"), %2
        // the heading above the sample boxes ("Sample Properties").
        add(Format(Tr("%1 under %2 must be a positive number of seconds, for example 10."), Tr("T1 (s)"),
                   properties));
    if (!PositiveFinite(in.t2))
        // TRANSLATORS: %1 is the caption of the sample's T2 box ("T2 (s)"), %2
        // the heading above the sample boxes ("Sample Properties").
        add(Format(Tr("%1 under %2 must be a positive number of seconds, for example 5."), Tr("T2 (s)"),
                   properties));
    if (!(in.sfrq >= kLowestSfrq && in.sfrq <= kHighestSfrq))
        // TRANSLATORS: sfrq is a parameter's name, typed as it stands.
        add(Tr("sfrq in the main window's parameters must be a number of MHz from 1 to 2000, for example 399.908."));
    for (double b : in.field) {
        if (!std::isfinite(b)) {
            add(Tr("The field along the sample is not a number: set the shims again."));
            break;
        }
    }
    return why;
}
