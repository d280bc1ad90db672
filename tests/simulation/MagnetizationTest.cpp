// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/Magnetization.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Pi is computed as 4·atan(1) so that the expected values follow the same double arithmetic as the
// code under test.
const double kPi = 4 * std::atan(1.0);

// Inputs beyond ±1 clamp to the ends of the range: 2 and 1e300 give 0, while -2 and -1e300 give π.
TEST(ArcCos, CoversMinusOneToOne)
{
    const struct {
        double x, want;
    } rows[] = {{1, 0}, {-1, kPi}, {0, kPi / 2}, {0.5, kPi / 3}, {-0.5, 2 * kPi / 3},
                {2, 0}, {-2, kPi}, {1e300, 0}, {-1e300, kPi}};
    for (const auto& r : rows) EXPECT_NEAR(ArcCos(r.x), r.want, 1e-15) << r.x;
}

// With a PW90 of 1, a pulse width of n gives n × 90 degrees. T1 is 10, T2 is 5 and the acquisition
// time is 30.
SimulatorState Sample(double pw, double pw90 = 1, double t1 = 10, double t2 = 5)
{
    SimulatorState s;
    s.Pi = kPi;
    s.PulseWidth = pw;
    s.PW90 = pw90;
    s.T1 = t1;
    s.T2 = t2;
    s.AcquisitionTime = 30;
    return s;
}

TEST(Pulse, FlipAngleSetsTheStartOfBothCurves)
{
    const struct {
        const char* name;
        double pw;
        double mxy, t1Offset, t2Offset, phase;
        double tolerance;
    } rows[] = {
        {"90 degrees", 1, 1, 10 * std::log(2.0), 0, 0, 1e-12},
        {"180 degrees", 2, 1.2246467991473532e-16, 0, -5 * std::log(1.2246467991473532e-16), 0, 1e-12},
        {"270 degrees", 3, -1, -10 * std::log(0.5 * (1 - std::cos(3 * kPi / 2))), 0, kPi, 1e-12},
        {"360 degrees", 4, -2.4492935982947064e-16, 1000, -5 * std::log(2.4492935982947064e-16), kPi, 1e-12},
        {"no pulse", 0, 0, 1000, 1000, kPi, 0},
    };
    // Mxy is the sine of the flip angle. The T1 offset equals -T1·ln(0.5(1 - cos θ)), so 90
    // degrees gives 10·ln 2. The T2 offset equals -T2·ln|Mxy|. Both are 1000 where the logarithm's
    // argument is 0. The phase is 0 for positive Mxy and π for the rows whose Mxy is zero or
    // negative.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        SimulatorState s = Sample(r.pw);
        ApplyPulse(s);
        // The tolerance of 1e-20 requires even the tiny sine residues at 180 and 360 degrees to
        // match.
        EXPECT_NEAR(s.MxyAfterPulse, r.mxy, 1e-20);
        EXPECT_NEAR(s.T1Offset, r.t1Offset, r.tolerance);
        EXPECT_NEAR(s.T2Offset, r.t2Offset, r.tolerance);
        EXPECT_EQ(s.PrecessionPhase, r.phase);
    }
}

TEST(Pulse, OneEightyDegreesSpreadsTheNucleiAtOnce)
{
    SimulatorState s = Sample(2);
    ApplyPulse(s);
    // The ratio is -ln(1.22e-16), about 36.6 T2 already elapsed, which is why the spread is
    // immediate.
    EXPECT_NEAR(s.T2Offset / s.T2, 36.6, 0.1);
    const MagnetizationView view = EvolveMagnetization(s, 0);
    EXPECT_NEAR(view.tilt, kPi, 1e-12);
    EXPECT_NEAR(view.spread, kPi / 2, 1e-12);
}

TEST(Evolution, NinetyDegreesPutsBothNucleiAlongX)
{
    SimulatorState s = Sample(1);
    ApplyPulse(s);
    const MagnetizationView view = EvolveMagnetization(s, 0);
    const NucleusVectors& n = view.nuclei;
    EXPECT_NEAR(view.tilt, kPi / 2, 1e-12);
    // Right after a 90-degree pulse the nuclei have not spread.
    EXPECT_EQ(view.spread, 0);
    EXPECT_NEAR(view.mx, 1, 1e-12);
    // Each nucleus vector is drawn with a length of 500.
    EXPECT_NEAR(n.x1, 500, 1e-9);
    EXPECT_NEAR(n.x2, 500, 1e-9);
    EXPECT_NEAR(n.y1, 0, 1e-9);
    EXPECT_NEAR(n.z1, 0, 1e-9);
}

TEST(Evolution, TwoSeventyDegreesPointsAlongMinusX)
{
    SimulatorState s = Sample(3);
    ApplyPulse(s);
    const MagnetizationView view = EvolveMagnetization(s, 0);
    EXPECT_NEAR((view.nuclei.x1 + view.nuclei.x2) / 2, -500, 1e-9);
    EXPECT_NEAR(view.mx, -1, 1e-12);
}

TEST(Evolution, RelaxesTowardsPlusZWithSpreadingNuclei)
{
    SimulatorState s = Sample(1);
    ApplyPulse(s);
    const MagnetizationView later = EvolveMagnetization(s, 5);  // one T2 later
    const NucleusVectors& n = later.nuclei;
    // After one T2 the cosine of the spread has fallen to e^-1.
    EXPECT_NEAR(std::cos(later.spread), std::exp(-1.0), 1e-12);
    EXPECT_NEAR(n.y1, -n.y2, 1e-9);  // symmetric about the phase
    EXPECT_NEAR(n.z1, n.z2, 0);
    EXPECT_NEAR(n.z1 / 500, 1 - std::exp(-0.5), 1e-9);  // Mz = 1 - exp(-t/T1) after 90 degrees
    // A time of 1000 is 100 T1, so the vector has fully relaxed to +z with no tilt.
    const MagnetizationView view = EvolveMagnetization(s, 1000);
    const NucleusVectors& relaxed = view.nuclei;
    EXPECT_EQ(view.tilt, 0);
    EXPECT_NEAR(relaxed.z1, 500, 1e-9);
    EXPECT_NEAR(relaxed.x1, 0, 1e-9);
}

TEST(Refusal, NamesEachUnusableValue)
{
    const struct {
        const char* name;
        double at, pw, pw90, t1, t2;
        const char* mentions;  // nullptr: no refusal
    } rows[] = {
        {"defaults", 30, 1, 1, 10, 5, nullptr},
        {"no pulse is a pulse", 30, 0, 1, 10, 5, nullptr},
        {"negative pulse is a pulse", 30, -2, 1, 10, 5, nullptr},
        {"T2 of 0", 30, 1, 1, 10, 0, "T2 (s)"},
        {"negative PW90", 30, 1, -1, 10, 5, "PW90 (us)"},
        {"T1 of 0", 30, 1, 1, 0, 5, "T1 (s)"},
        {"infinite T1", 30, 1, 1, INFINITY, 5, "T1 (s)"},
        {"at of 0", 0, 1, 1, 10, 5, "acquisition time at"},
        {"infinite at", INFINITY, 1, 1, 10, 5, "acquisition time at"},
        {"at too long for the graph", 9e99, 1, 1, 10, 5, "acquisition time at"},
        {"at too short for the graph", 1e-99, 1, 1, 10, 5, "acquisition time at"},
        {"shortest at that counts", 1e-30, 1, 1, 10, 5, nullptr},
        {"infinite pw", 30, INFINITY, 1, 10, 5, "pulse width pw"},
        {"flip angle past the range", 30, 1e300, 1e-300, 10, 5, "flip angle"},
    };
    // A zero or negative pulse is accepted. A T1, T2 or PW90 that is zero, negative or infinite is
    // refused. The acquisition time has bounds on both sides: 1e-30 passes but 1e-99 does not. A
    // flip angle of 1e300/1e-300 overflows and is refused.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        SimulatorState s = Sample(r.pw);
        s.AcquisitionTime = r.at;
        // T1, T2 and PW90 are passed apart from the state. An empty result means the scan is
        // accepted.
        const std::string why = RefusalOfScan(s, {r.t1, r.t2, r.pw90});
        if (r.mentions == nullptr) EXPECT_EQ(why, "");
        else EXPECT_NE(why.find(r.mentions), std::string::npos) << why;
    }
}

}  // namespace
