// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/Magnetization.h"

#include "state/Translation.h"

#include <cmath>

namespace {

constexpr double kUnreachedOffset = 1000;  // seconds, where the logarithm's argument is 0

bool PositiveFinite(double v)
{
    return std::isfinite(v) && v > 0;
}

double FlipAngle(const SimulatorState& s, double pw90)
{
    return s.PulseWidth * (s.Pi / 2) / pw90;
}

}  // namespace

double ArcCos(double x)
{
    if (x >= 1) return 0;
    if (x <= -1) return 4 * std::atan(1.0);
    return std::atan(-x / std::sqrt(1 - x * x)) + 2 * std::atan(1.0);
}

void ApplyPulse(SimulatorState& s)
{
    const double beta = FlipAngle(s, s.PW90);
    const double mz0 = std::cos(beta);
    s.MxyAfterPulse = std::sin(beta);
    s.T1Offset = mz0 < 1 ? -s.T1 * std::log((1 - mz0) / 2) : kUnreachedOffset;
    s.T2Offset = std::fabs(s.MxyAfterPulse) > 0 ? -s.T2 * std::log(std::fabs(s.MxyAfterPulse)) : kUnreachedOffset;
    s.PrecessionPhase = s.MxyAfterPulse > 0 ? 0 : s.Pi;
}

double TransverseMagnetization(const SimulatorState& s, double t)
{
    return std::exp(-(t + s.T2Offset) / s.T2);
}

MagnetizationView EvolveMagnetization(const SimulatorState& s, double t)
{
    const double mxy = TransverseMagnetization(s, t);
    const double mz = 1 - 2 * std::exp(-(t + s.T1Offset) / s.T1);
    MagnetizationView view{};
    view.tilt = ArcCos(mz);
    view.spread = ArcCos(mxy);
    const double rod = kNucleusLength * std::sin(view.tilt);
    const double z = kNucleusLength * std::cos(view.tilt);
    const double phi1 = s.PrecessionPhase - view.spread;
    const double phi2 = s.PrecessionPhase + view.spread;
    view.nuclei = {rod * std::cos(phi1), rod * std::sin(phi1), z, rod * std::cos(phi2), rod * std::sin(phi2), z};
    view.mx = (view.nuclei.x1 + view.nuclei.x2) / (2 * kNucleusLength);
    view.my = (view.nuclei.y1 + view.nuclei.y2) / (2 * kNucleusLength);
    return view;
}

std::string RefusalOfAcquisitionTime(double acquisitionTime)
{
    // The FID graph is as wide as a scan, in single precision: the time must
    // fit there too, neither rounding to 0 nor overflowing.
    const auto graphWidth = static_cast<float>(acquisitionTime);
    if (PositiveFinite(acquisitionTime) && std::isfinite(graphWidth) && graphWidth > 0) return {};
    return Tr("The acquisition time at must be a positive number of seconds, for example at=30.");
}

std::string RefusalOfScan(const SimulatorState& s, const SampleValues& sample)
{
    std::string why = RefusalOfAcquisitionTime(s.AcquisitionTime);
    auto add = [&why](const std::string& line) { why += (why.empty() ? "" : "\r") + line; };
    if (!std::isfinite(s.PulseWidth))
        add(Tr("The pulse width pw must be a number of microseconds, for example pw=3."));
    if (!PositiveFinite(sample.PW90))
        add(Tr("PW90 (us) under Sample Properties must be a positive number of microseconds, for example 1."));
    if (!PositiveFinite(sample.T1))
        add(Tr("T1 (s) under Sample Properties must be a positive number of seconds, for example 10."));
    if (!PositiveFinite(sample.T2))
        add(Tr("T2 (s) under Sample Properties must be a positive number of seconds, for example 5."));
    if (why.empty() && !std::isfinite(FlipAngle(s, sample.PW90)))
        add(Tr("The pulse width pw is too large for the sample's PW90: the flip angle cannot be computed."));
    return why;
}
