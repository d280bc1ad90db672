// SPDX-License-Identifier: GPL-3.0-or-later
#include "LabFixture.h"

#include "lab/model/Fits.h"
#include "lab/model/Processing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

const double kPi = 4 * std::atan(1.0);

// A noise-free FID of one line: amplitude, offset (Hz), T2, phase (degrees).
LabFid Line(double sw, int np, double hz, double t2, double degrees = 0)
{
    // With scans at 1, the points are already per scan; firstSeconds keeps its default.
    LabFid f;
    f.scans = 1;
    // One point per dwell of 1 / sw, so at sw 1000 there is one every millisecond.
    f.stepSeconds = 1 / sw;
    for (int k = 0; k < np; ++k) {
        const double t = k / sw;
        f.points.push_back(1000.0 * std::exp(-t / t2) * std::polar(1.0, 2 * kPi * hz * t + degrees * kPi / 180));
    }
    return f;
}

TEST(Transform, PutsALorentzianWhereItsOffsetIs)
{
    const double sw = 1000, t2 = 0.5;
    const LabFid f = Line(sw, 8192, 37.5, t2);
    LabProcessing p;
    p.fn = 16384;
    const LabSpectrum s = Transform(f, sw, 400, p);
    ASSERT_EQ(s.points.size(), 16384u);
    // The centre point of 16384 is 0 Hz, and point 0 is -sw / 2 = -500 Hz.
    EXPECT_EQ(s.HzAt(8192), 0);
    EXPECT_EQ(s.HzAt(0), -500);
    // 40 Hz lies 16384 / 1000 x 40 = 655.36 points from the centre; at sfrq 400 that is 0.1 ppm
    // above the 4.7 ppm centre, giving 4.8.
    EXPECT_DOUBLE_EQ(s.PpmAt(8192 + 16384 / 1000.0 * 40), 4.8);
    const PeakReading peak = TallestPeak(s);
    EXPECT_NEAR(peak.hz, 37.5, 0.01);
    EXPECT_NEAR(peak.ppm, 4.7 + 37.5 / 400, 1e-4);
    // The Fourier integral of 1000 exp(-t/T2): a height of 1000 T2 and a
    // width of 1 / (pi T2).
    EXPECT_NEAR(peak.height, 1000 * t2, 0.01 * 1000 * t2);
    // With T2 0.5 s the expected height is 500 and the width 0.64 Hz.
    EXPECT_NEAR(peak.widthHz, 1 / (kPi * t2), 0.02 / (kPi * t2));
    // The integral over the line is the first point: pi times height times
    // half width.
    EXPECT_NEAR(Integral(s, 4.7 + 17.5 / 400, 4.7 + 57.5 / 400), 500, 0.02 * 500);
}

TEST(Transform, LineBroadeningAddsLbToTheWidth)
{
    const double sw = 1000, t2 = 0.5;
    LabProcessing p;
    p.fn = 16384;
    p.lb = 2;
    const PeakReading peak = TallestPeak(Transform(Line(sw, 8192, 0, t2), sw, 400, p));
    // An lb of 2 adds 2 Hz to the 0.64 Hz natural width, about 2.64 Hz in all.
    EXPECT_NEAR(peak.widthHz, 1 / (kPi * t2) + 2, 0.02 * (1 / (kPi * t2) + 2));
}

TEST(AutoPhase, MakesTheTallestLineAbsorptive)
{
    const double sw = 1000;
    for (const double wrong : {-170.0, -90.0, 30.0, 135.0}) {
        SCOPED_TRACE(wrong);
        LabProcessing p;
        p.fn = 8192;
        const LabFid f = Line(sw, 4096, -120, 0.2, wrong);
        // AutoPhaseRp reads the tallest line of the spectrum and returns the rp that must cancel
        // the phase built into the FID.
        p.rp = AutoPhaseRp(Transform(f, sw, 400, p), 0);
        // std::remainder folds the sum into -180 to 180, so for a wrong phase of 135 an rp of 225
        // counts as well as -135.
        EXPECT_NEAR(std::remainder(p.rp + wrong, 360.0), 0, 0.5);
        const PeakReading peak = TallestPeak(Transform(f, sw, 400, p));
        // Once absorptive, the line of T2 0.2 s is 1000 x 0.2 = 200 high.
        EXPECT_NEAR(peak.height, 200, 2);
    }
}

// aph on the element shown: the receiver puts the FID of a pulse about x on
// the real axis, so from any rp typed aph comes back to 0 on a positive line,
// and to 180 degrees on an inverted one.
TEST(AutoPhase, OfAnExperimentPhasesTheElementShown)
{
    const LabInputs in = LabInputsFor(1, 0.2);
    // With T1 1 s, d2 0.05 leaves the line inverted (1 - 2 exp(-0.05) = -0.90) and d2 3 nearly
    // relaxed (1 - 2 exp(-3) = 0.90); rp 75 and -120 are typed wrong for aph to undo.
    const LabParameters ir = Typed({{"seq", "ir"}, {"np", "1024"}, {"d1", "5"}, {"rp", "75"}, {"d2", "0.05,3"}});
    const LabParameters cpmg = Typed({{"seq", "cpmg"}, {"n", "16"}, {"rp", "-120"}});
    const struct {
        const char* name;
        LabParameters p;
        int element;
        double rp;
    } rows[] = {
        {"the relaxed element of an inversion recovery", ir, 1, 0},
        {"its inverted element", ir, 0, 180},
        {"a cpmg run", cpmg, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const LabData data = Acquired(r.p, in, 4);
        LabProcessing p = ProcessingOf(r.p);
        p.rp = AutoPhaseOf(data, r.element, p);
        // Only the size is compared, because 180 and -180 degrees are the same phase.
        EXPECT_NEAR(std::abs(p.rp), r.rp, 1);
        const LabHeights h = HeightsOf(data, p);
        EXPECT_GT(h.heights[static_cast<std::size_t>(r.element)], 0);
        if (r.p.seq == LabSequence::InversionRecovery) {
            // In the inversion recovery, the element not chosen must then have the opposite sign.
            EXPECT_LT(h.heights[0] * h.heights[1], 0) << "one line up, one down";
        }
    }
    LabExperiment nothing(LabParameters{}, in, 4);
    // With nothing acquired, or with element 2 of a two-element array, AutoPhaseOf returns the rp
    // it was given, 33, unchanged.
    EXPECT_EQ(AutoPhaseOf(nothing.Data(), 0, {0, 8192, 33, 0}), 33);
    EXPECT_EQ(AutoPhaseOf(Acquired(ir, in, 4), 2, {0, 8192, 33, 0}), 33);
}

TEST(NoiseRms, IsTheNoiseOfTheQuietestStretch)
{
    const LabInputs in = LabInputsFor(1, 0.2);
    const LabParameters p = Typed({{"np", "4096"}, {"fn", "4096"}});
    const LabSpectrum s = TransformElement(Acquired(p, in, 4), 0, ProcessingOf(p));
    // White noise of sigma per point and channel in the FID (ADC units)
    // becomes sigma x dwell x sqrt(np) in the spectrum.
    const double sigma = kNoisePerPoint * kAdcPerMagnetization * 100;
    // The dwell is 1 / sw; with the start sw 4000 and np 4096 this is sigma / 4000 x 64 = 0.016
    // sigma.
    const double want = sigma / p.sw * std::sqrt(p.np);
    // NoiseRms must find the noise within 10 % even with the water line in the spectrum.
    EXPECT_NEAR(NoiseRms(s), want, 0.1 * want);
}

TEST(PeakText, WritesTheTallestPeakInItsForm)
{
    // The rows show the form: ppm to two decimals, height to one, width to two significant digits,
    // and S/N as a whole number, left out when no noise was measured. A peak not found, a NaN ppm
    // or an infinite S/N all read as an empty spectrum.
    const struct {
        const char* name;
        PeakReading peak;
        const char* want;
    } rows[] = {
        {"usual", {true, 0, 0, 4.7123, 123.44, 1.234, 2, 56.4}, "peak 4.71 ppm, height 123.4, width 1.2 Hz, S/N 56"},
        {"narrow and negative", {true, 0, 0, 1.2249, -50.06, 0.6366, 5, 10.01}, "peak 1.22 ppm, height -50.1, width 0.64 Hz, S/N 10"},
        {"no noise measured", {true, 0, 0, 4.7, 10, 1, 0, 0}, "peak 4.70 ppm, height 10.0, width 1.0 Hz"},
        {"nothing found", {}, "no peak: the spectrum is empty"},
        {"not a number", {true, 0, 0, std::nan(""), 1, 1, 1, 1}, "no peak: the spectrum is empty"},
        {"infinite S/N", {true, 0, 0, 4.7, 1, 1, 1, std::numeric_limits<double>::infinity()}, "no peak: the spectrum is empty"},
    };
    for (const auto& r : rows) EXPECT_EQ(PeakText(r.peak), r.want) << r.name;
}

TEST(UncertainValueText, RoundsTheValueToItsUncertainty)
{
    // Below 1, sigma's first significant digit sets the decimals, or its first two when that digit
    // is 1 (0.0153 keeps 0.015 and 2.031). Above 1 both print whole (1235 ± 320). Sigma 0 gives
    // three decimals, and -0.004 rounds to 0.00 without a sign.
    const struct {
        double value, sigma;
        const char* want;
    } rows[] = {
        {2.0312, 0.0423, "T1 = 2.03 \xC2\xB1 0.04 s"},
        {2.0312, 0.0153, "T1 = 2.031 \xC2\xB1 0.015 s"},
        {0.5123, 0.0087, "T1 = 0.512 \xC2\xB1 0.009 s"},
        {123.4, 15, "T1 = 123 \xC2\xB1 15 s"},
        {1234.5, 320, "T1 = 1235 \xC2\xB1 320 s"},
        {2.5, 0, "T1 = 2.500 \xC2\xB1 0.000 s"},
        {-0.004, 0.02, "T1 = 0.00 \xC2\xB1 0.02 s"},
    };
    for (const auto& r : rows) EXPECT_EQ(UncertainValueText("T1", r.value, r.sigma, "s"), r.want);
}

TEST(Fits, FindTheValuesOfExactCurves)
{
    // Seven times from 0.05 to 8 cover both the fast and the slow part of each curve.
    const std::vector<double> t = {0.05, 0.2, 0.5, 1, 2, 4, 8};
    const struct {
        const char* name;
        LabFitModel model;
        double (*curve)(double);
        // Each curve is exact: a recovery of 100 - 190 exp(-t/1.7), a decay with 0.9, and a
        // nutation 50 sin(pi/2 t/3.1) whose top is at t = 3.1.
        double value;
    } rows[] = {
        {"recovery", LabFitModel::Recovery, [](double x) { return 100 - 190 * std::exp(-x / 1.7); }, 1.7},
        {"decay", LabFitModel::Decay, [](double x) { return 80 * std::exp(-x / 0.9); }, 0.9},
        {"nutation", LabFitModel::Nutation, [](double x) { return 50 * std::sin(kPi / 2 * x / 3.1); }, 3.1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<double> y;
        for (double x : t) y.push_back(r.curve(x));
        const LabFit fit = FitModel(r.model, t, y);
        ASSERT_TRUE(fit.ok) << fit.text;
        EXPECT_NEAR(fit.value, r.value, 1e-6 * r.value);
        EXPECT_LT(fit.sigma, 1e-6 * r.value);
        // FitCurve evaluates the fitted model at x, so this also checks the fitted amplitudes, not
        // only the value.
        for (double x : t) EXPECT_NEAR(FitCurve(fit, x), r.curve(x), 1e-6 * 100);
    }
}

// The uncertainty is the spread the noise gives: data with noise of a known
// size, fitted many times, scatter about the truth as sigma says.
TEST(Fits, UncertaintyMatchesTheScatter)
{
    std::vector<double> t;
    for (int k = 1; k <= 20; ++k) t.push_back(0.1 * k);
    // A fixed seed of 7 makes the noise, and so the test, the same on every run.
    std::mt19937_64 g(7);
    std::normal_distribution<double> noise(0, 1);
    double sumSquares = 0, sumSigma = 0;
    constexpr int kTries = 200;
    for (int n = 0; n < kTries; ++n) {
        std::vector<double> y;
        // Each try adds unit normal noise to 100 exp(-t/0.8) over 20 times from 0.1 to 2 s.
        for (double x : t) y.push_back(100 * std::exp(-x / 0.8) + noise(g));
        const LabFit fit = FitModel(LabFitModel::Decay, t, y);
        ASSERT_TRUE(fit.ok) << fit.text;
        sumSquares += (fit.value - 0.8) * (fit.value - 0.8);
        sumSigma += fit.sigma;
    }
    // The root mean square error of the fitted value about the true 0.8 must agree with the mean
    // reported sigma within 20 %.
    EXPECT_NEAR(std::sqrt(sumSquares / kTries), sumSigma / kTries, 0.2 * sumSigma / kTries);
}

// Hostile data: a message in plain words, never a number that is none.
TEST(Fits, RefuseWhatCannotBeFitted)
{
    const double nan = std::nan("");
    // A recovery with three points falls short of the four that A - B exp(-t/T1) needs, and four
    // points all at one time leave no spread to fit.
    const struct {
        const char* name;
        LabFitModel model;
        std::vector<double> t, y;
    } rows[] = {
        {"nothing", LabFitModel::Decay, {}, {}},
        {"fewer points than the model needs", LabFitModel::Recovery, {1, 2, 3}, {1, 2, 3}},
        {"all at one time", LabFitModel::Decay, {1, 1, 1, 1}, {4, 3, 2, 1}},
        {"all zero", LabFitModel::Nutation, {1, 2, 3, 4}, {0, 0, 0, 0}},
        {"not a number", LabFitModel::Decay, {1, 2, 3}, {1, nan, 3}},
        {"infinite", LabFitModel::Recovery, {1, 2, 3, 4}, {1, 2, 3, std::numeric_limits<double>::infinity()}},
        {"negative times only", LabFitModel::Decay, {-3, -2, -1}, {1, 2, 3}},
        {"lengths that differ", LabFitModel::Decay, {1, 2, 3, 4}, {1, 2}},
        {"no model", LabFitModel::None, {1, 2, 3}, {1, 2, 3}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const LabFit fit = FitModel(r.model, r.t, r.y);
        EXPECT_FALSE(fit.ok);
        EXPECT_NE(fit.text, "");
        EXPECT_TRUE(HasNoNumberWords(fit.text)) << fit.text;
    }
}

TEST(Fits, AnExperimentWithNothingToFitGetsAMessage)
{
    const LabInputs in = LabInputsFor(1, 0.2);
    const struct {
        const char* name;
        LabParameters p;
        // When acquire is false, the experiment is built but never run, so its data hold nothing.
        bool acquire;
        const char* message;
    } rows[] = {
        {"nothing acquired", Typed({{"seq", "ir"}, {"d2", "1,2,3,4"}}), false,
         "nothing to fit: acquire first, for example seq=ir, array d2=0.1,0.3,1,3,10, go"},
        {"a single one-pulse run", Typed({{"np", "256"}}), true,
         "fit works on an ir array of d2, an echo array of tau, an array of pw or a cpmg run"},
        {"an array of nt", Typed({{"np", "256"}, {"nt", "1,2"}}), true,
         "fit works on an ir array of d2, an echo array of tau, an array of pw or a cpmg run"},
        {"too short an ir array", Typed({{"seq", "ir"}, {"np", "256"}, {"d2", "0.1,1"}}), true,
         "fit needs at least 4 points for A - B exp(-t/T1)"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        LabExperiment e(r.p, in, 4);
        // RunToEnd acquires every element before the fit; the last row's two d2 values are still
        // under the four a recovery fit needs.
        if (r.acquire) e.RunToEnd();
        const LabFit fit = FitLabData(e.Data(), ProcessingOf(r.p));
        EXPECT_FALSE(fit.ok);
        EXPECT_EQ(fit.text, r.message);
    }
}

TEST(Transform, RefusesWhatIsNoFid)
{
    const LabInputs in = LabInputsFor(1, 0.2);
    const LabParameters cpmg = Typed({{"seq", "cpmg"}, {"n", "8"}});
    // A cpmg run holds echo tops rather than an FID, so the transform is refused with a pointer to
    // fit.
    EXPECT_EQ(RefusalOfTransform(Acquired(cpmg, in, 4)),
              "wft transforms an FID: a cpmg run holds one point per echo top; fit them with fit");
    LabExperiment nothing(LabParameters{}, in, 4);
    EXPECT_EQ(RefusalOfTransform(nothing.Data()), "nothing to transform: acquire an FID first with go");
    // An empty refusal means the transform may go ahead.
    EXPECT_EQ(RefusalOfTransform(Acquired(Typed({{"np", "256"}}), in, 4)), "");
}

}  // namespace
