// SPDX-License-Identifier: GPL-3.0-or-later
#include "LabFixture.h"

#include "lab/model/Fits.h"
#include "lab/model/Isochromats.h"
#include "lab/model/Processing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>

// Facts of the physics, each against the sample's own values. A well-shimmed
// magnet puts every isochromat at one offset, so a handful of them is the
// whole sample; a scrambled magnet needs a few hundred.

namespace {

constexpr int kFewIsochromats = 4;
constexpr int kSpreadIsochromats = 200;
const double kPi = 4 * std::atan(1.0);

// The element is found by exact equality of x, so callers pass the same literal as typed in the
// array (1.3863, not a computed 2 ln 2); a miss records a failure and returns 0 rather than
// stopping the test.
double Height(const LabHeights& h, double x)
{
    for (std::size_t k = 0; k < h.x.size(); ++k) {
        if (h.x[k] == x) return h.heights[k];
    }
    ADD_FAILURE() << "no element at " << x;
    return 0;
}

TEST(InversionRecovery, PassesZeroNearT1Ln2AndFitsT1)
{
    // With T1 2 s, M crosses zero at d2 = T1 ln 2 = 1.3863 s; at d2 1 the factor 1 - 2 exp(-0.5)
    // is -0.21, and at d2 2 it is 1 - 2 exp(-1) = 0.26, which the sign checks below rely on.
    const double t1 = 2;
    const LabInputs in = LabInputsFor(t1, 0.1);
    const LabParameters p = Typed({{"seq", "ir"}, {"d1", "12"}, {"sw", "1000"}, {"np", "512"}, {"fn", "2048"}, {"nt", "4"},
                                   {"d2", "0.05,0.2,0.5,1,1.3863,2,4,8"}});
    const LabData data = Acquired(p, in, kFewIsochromats);
    const LabHeights h = HeightsOf(data, ProcessingOf(p));
    ASSERT_EQ(h.heights.size(), 8u);
    // The whole magnetization, from the last delay: M(d2) = M0 (1 - 2 exp(-d2 / T1)).
    const double full = Height(h, 8) / (1 - 2 * std::exp(-8 / t1));
    EXPECT_NEAR(Height(h, 0.05), full * (1 - 2 * std::exp(-0.05 / t1)), 0.02 * full);
    EXPECT_LT(Height(h, 1), 0);
    EXPECT_GT(Height(h, 2), 0);
    EXPECT_LT(std::abs(Height(h, 1.3863)), 0.02 * full);

    // FitLabData picks the model from the run itself: an inversion recovery with an array of d2
    // must come out as Recovery, with T1 within 3 %.
    const LabFit fit = FitLabData(data, ProcessingOf(p));
    ASSERT_TRUE(fit.ok) << fit.text;
    EXPECT_EQ(fit.model, LabFitModel::Recovery);
    EXPECT_NEAR(fit.value, t1, 0.03 * t1);
    EXPECT_LT(fit.sigma, 0.03 * t1);
    // rfind starting at 0 can only match at position 0, so this checks that the text begins with
    // "T1 = ".
    EXPECT_EQ(fit.text.rfind("T1 = ", 0), 0u) << fit.text;
}

// The real part of the first point of the first element, per scan.
double FirstPoint(const LabData& d)
{
    // Dividing by the scan count gives the size of one scan, so runs with different nt compare
    // directly.
    return d.fids[0].points[0].real() / d.fids[0].scans;
}

// The mean size of the FID between two times, per scan.
double MeanSize(const LabData& d, double from, double to)
{
    const LabFid& f = d.fids[0];
    double sum = 0;
    int n = 0;
    for (std::size_t k = 0; k < f.points.size(); ++k) {
        // The time of point k counts from firstSeconds in steps of stepSeconds.
        const double t = f.firstSeconds + static_cast<double>(k) * f.stepSeconds;
        if (t >= from && t <= to) {
            // Magnitudes are averaged, so the phase of each point does not matter, only how far
            // the FID has decayed.
            sum += std::abs(f.points[k]);
            ++n;
        }
    }
    return sum / n / f.scans;
}

TEST(Echo, RefocusesTheShimsButNotT2)
{
    const double t2 = 1, tau = 0.05;
    // Going by the spectrum test below, the first number is Z0, moving the line half a hertz per
    // step from 50, and the second is Z1; {50, 10} leaves the line in place and spreads it over
    // about 10 Hz.
    const Magnet right = {}, scrambled = {50, 10};
    const LabParameters fid = Typed({{"sw", "250"}, {"np", "128"}, {"nt", "64"}, {"d1", "5"}});
    LabParameters echo = fid;
    ASSERT_EQ(SetLabParameter(echo, "seq", "echo"), "");
    ASSERT_EQ(SetLabParameter(echo, "tau", "0.05"), "");

    const LabData fidRight = Acquired(fid, LabInputsFor(1, t2, 1, right), kSpreadIsochromats);
    const LabData fidScrambled = Acquired(fid, LabInputsFor(1, t2, 1, scrambled), kSpreadIsochromats);
    const double start = FirstPoint(fidRight);
    // The FID with the shims right decays with T2; scrambled, the spread of
    // 10 Hz has taken it within a tenth of a second.
    EXPECT_NEAR(MeanSize(fidRight, 0.15, 0.25), start * std::exp(-0.2 / t2), 0.02 * start);
    // Scrambled, less than a quarter of that remains between 0.15 and 0.25 s.
    EXPECT_LT(MeanSize(fidScrambled, 0.15, 0.25), 0.25 * start * std::exp(-0.2 / t2));

    const double echoRight = FirstPoint(Acquired(echo, LabInputsFor(1, t2, 1, right), kSpreadIsochromats));
    const double echoScrambled = FirstPoint(Acquired(echo, LabInputsFor(1, t2, 1, scrambled), kSpreadIsochromats));
    // The 180 degree pulse refocuses the spread of the scrambled shims, so at the echo top both
    // magnets give the same size within 2 %.
    EXPECT_NEAR(echoScrambled, echoRight, 0.02 * echoRight);
    // Only T2 remains: with tau 0.05 s the echo forms 2 tau = 0.1 s after excitation, leaving
    // exp(-0.1) = 0.90 of the start.
    EXPECT_NEAR(echoRight, start * std::exp(-2 * tau / t2), 0.02 * start);
}

TEST(Echo, CpmgFitsT2WhateverTheShims)
{
    const double t2 = 0.5;
    // Two hundred echoes spaced 2 tau = 0.01 s apart span 2 s, four times the T2 of 0.5 s, which
    // gives the fit a full decay.
    const LabParameters p = Typed({{"seq", "cpmg"}, {"tau", "0.005"}, {"n", "200"}, {"nt", "4"}, {"d1", "5"}});
    // A right magnet and two scrambled ones with Z1 of opposite sign must all give the same T2,
    // since each echo refocuses the shim spread.
    for (const Magnet magnet : {Magnet{}, Magnet{50, 10}, Magnet{44, -10}}) {
        SCOPED_TRACE(magnet.z1);
        const LabData data = Acquired(p, LabInputsFor(1, t2, 1, magnet), kSpreadIsochromats);
        const LabFit fit = FitLabData(data, ProcessingOf(p));
        ASSERT_TRUE(fit.ok) << fit.text;
        EXPECT_NEAR(fit.value, t2, 0.03 * t2);
        EXPECT_EQ(fit.text.rfind("T2 = ", 0), 0u) << fit.text;
    }
}

TEST(Echo, AnArrayOfTauFitsT2)
{
    const double t2 = 0.3;
    const LabParameters p = Typed({{"seq", "echo"}, {"sw", "1000"}, {"np", "256"}, {"fn", "1024"}, {"d1", "5"},
                                   {"nt", "16"}, {"tau", "0.01,0.05,0.1,0.2,0.3,0.5"}});
    const LabData data = Acquired(p, LabInputsFor(1, t2, 1, {50, 4}), kSpreadIsochromats);
    const LabFit fit = FitLabData(data, ProcessingOf(p));
    ASSERT_TRUE(fit.ok) << fit.text;
    EXPECT_NEAR(fit.value, t2, 0.03 * t2);
    // xScale 2 puts each point at 2 tau, the time of its echo, so the fitted T2 comes out as 0.3
    // and not half of it.
    EXPECT_EQ(fit.xScale, 2);
}

// Homonuclear couplings are not refocused: the partners flip with the 180
// degree pulse, so at 2 tau = 1 / (2 J) the triplet's outer lines have
// turned over while its centre line has not.
TEST(Echo, EthanolsTripletShowsItsJModulation)
{
    const double twoTau = 1 / (2 * kEthanolJ);
    LabParameters p = Typed({{"seq", "echo"}, {"sample", "ethanol"}, {"np", "8192"}, {"fn", "16384"}, {"d1", "5"}});
    // tau is set directly instead of typed, since it is derived from kEthanolJ.
    p.tau = twoTau / 2;
    const LabInputs in = LabInputsFor(1, 0.5);
    const LabSpectrum s = TransformElement(Acquired(p, in, kFewIsochromats), 0, ProcessingOf(p));
    // Returns the real value of largest magnitude within 1 Hz of ppm, keeping its sign, so a
    // turned-over line reads negative.
    auto valueAt = [&](double ppm) {
        double best = 0;
        for (std::size_t i = 0; i < s.points.size(); ++i) {
            if (std::abs(s.PpmAt(static_cast<double>(i)) - ppm) * in.sfrq < 1 &&
                std::abs(s.points[i].real()) > std::abs(best))
                best = s.points[i].real();
        }
        return best;
    };
    // kEthanolJ is in Hz; dividing by sfrq gives the same spacing in ppm.
    const double centre = valueAt(1.22), j = kEthanolJ / in.sfrq;
    EXPECT_GT(centre, 0);
    // In a 1:2:1 triplet each outer line is half the centre, so when turned over it reads -centre
    // / 2.
    EXPECT_NEAR(valueAt(1.22 - j), -centre / 2, 0.05 * centre);
    EXPECT_NEAR(valueAt(1.22 + j), -centre / 2, 0.05 * centre);
}

TEST(Pulse, AnArrayOfPwGivesASineThatFitsPw90)
{
    const double pw90 = 2;
    // The array steps pw by 0.5 up to 6, so with pw90 2 it holds the maximum at 2, the null at 4
    // and the negative maximum at 6.
    const LabParameters p = Typed({{"sw", "1000"}, {"np", "256"}, {"fn", "1024"}, {"d1", "3"}, {"nt", "4"},
                                   {"pw", "0.5,1,1.5,2,2.5,3,3.5,4,4.5,5,5.5,6"}});
    const LabData data = Acquired(p, LabInputsFor(0.5, 0.1, pw90), kFewIsochromats);
    const LabHeights h = HeightsOf(data, ProcessingOf(p));
    const double top = Height(h, pw90);
    // The two are compared exactly because both come from the same vector of heights.
    EXPECT_EQ(top, *std::max_element(h.heights.begin(), h.heights.end()));
    EXPECT_LT(std::abs(Height(h, 2 * pw90)), 0.02 * top);
    EXPECT_LT(Height(h, 3 * pw90), -0.95 * top);

    const LabFit fit = FitLabData(data, ProcessingOf(p));
    ASSERT_TRUE(fit.ok) << fit.text;
    EXPECT_EQ(fit.model, LabFitModel::Nutation);
    EXPECT_NEAR(fit.value, pw90, 0.03 * pw90);
    EXPECT_EQ(fit.text.rfind("PW90 = ", 0), 0u) << fit.text;
    EXPECT_NE(fit.text.find(" us"), std::string::npos) << fit.text;
}

// Repeated 90 degree pulses faster than T1 saturate: Mz starts each scan at
// 1 - exp(-TR / T1) of its full size.
TEST(Saturation, RepeatedPulsesReachTheSteadyState)
{
    // at is np 512 over sw 1000, so each scan lasts d1 + at plus the pulse.
    const double t1 = 2, at = 0.512;
    const LabParameters p =
        Typed({{"sw", "1000"}, {"np", "512"}, {"fn", "2048"}, {"ss", "4"}, {"nt", "16"}, {"d1", "0.488,1.488,30"}});
    const LabData data = Acquired(p, LabInputsFor(t1, 0.1), kFewIsochromats);
    const LabHeights h = HeightsOf(data, ProcessingOf(p));
    // The 1e-6 is the pulse of pw 1 us in seconds. For d1 0.488 the repetition time is 1.000001 s
    // and Mz recovers to 1 - exp(-0.5) = 0.39; at d1 30 it is practically 1.
    auto steady = [&](double d1) { return 1 - std::exp(-(d1 + at + 1e-6) / t1); };
    for (const double d1 : {0.488, 1.488}) {
        SCOPED_TRACE(d1);
        // Dividing by the d1 30 element cancels the unknown full size of the signal.
        EXPECT_NEAR(Height(h, d1) / Height(h, 30), steady(d1) / steady(30), 0.02 * steady(d1));
    }
}

TEST(Spectrum, WaterSitsWhereTofAndZ0PutIt)
{
    const double t2 = 0.2;
    const struct {
        const char* name;
        Magnet magnet;
        const char* tof;
        double hz;
    } rows[] = {
        {"the start state", {}, "0", 0},
        {"Z0 two steps up", {52, 0}, "0", 1},
        {"Z0 ten steps down", {40, 0}, "0", -5},
        {"the transmitter offset", {}, "25", 25},
        {"both", {45, 0}, "-100", -102.5},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const LabParameters p = Typed({{"sw", "1000"}, {"np", "4096"}, {"fn", "32768"}, {"nt", "16"}, {"tof", r.tof}});
        const LabInputs in = LabInputsFor(1, t2, 1, r.magnet);
        const PeakReading peak = TallestPeak(TransformElement(Acquired(p, in, kFewIsochromats), 0, ProcessingOf(p)));
        ASSERT_TRUE(peak.found);
        EXPECT_NEAR(peak.hz, r.hz, 0.03);
        // The ppm is the centre ppm plus the offset in hertz divided by sfrq.
        EXPECT_NEAR(peak.ppm, kCentrePpm + r.hz / in.sfrq, 1e-4);
        // A T2 of 0.2 s gives a Lorentzian full width of 1 / (pi x 0.2) = 1.59 Hz.
        const double lorentzian = 1 / (kPi * t2);
        EXPECT_NEAR(peak.widthHz, lorentzian, 0.03 * lorentzian);
        EXPECT_GT(peak.height, 0);
    }
}

TEST(Spectrum, ScrambledShimsWidenTheLineToTheirSpread)
{
    const LabParameters p = Typed({{"sw", "1000"}, {"np", "4096"}, {"fn", "32768"}, {"nt", "16"}});
    // A T2 of 5 s gives a natural width of only 0.064 Hz, so the width measured is the spread of
    // the shims alone.
    const LabInputs in = LabInputsFor(1, 5, 1, {50, 10});
    const PeakReading peak = TallestPeak(TransformElement(Acquired(p, in, kSpreadIsochromats), 0, ProcessingOf(p)));
    // Z1 off by 10 tilts the field by 0.1 at either end: 50 Hz x 0.2.
    EXPECT_NEAR(peak.widthHz, 10, 0.5);
}

TEST(Spectrum, EthanolHasItsMultipletsAndIntegrals)
{
    const LabParameters p = Typed({{"sample", "ethanol"}, {"np", "8192"}, {"fn", "32768"}, {"d1", "5"}, {"nt", "64"}});
    const LabInputs in = LabInputsFor(1, 0.4);
    const LabSpectrum s = TransformElement(Acquired(p, in, kFewIsochromats), 0, ProcessingOf(p));
    auto at = [&](double ppm, double offsetHz) {
        // Reads one point without searching: the centre index plus the offset in Hz divided by
        // HzPerPoint, rounded.
        return s.points[static_cast<std::size_t>(std::lround(s.points.size() / 2 + ((ppm - kCentrePpm) * in.sfrq + offsetHz) / s.HzPerPoint()))].real();
    };
    // The top of a line near a place: the highest point within 1 Hz and
    // the parabola through it and its neighbours.
    auto top = [&](double ppm, double offsetHz) {
        const double hz = (ppm - kCentrePpm) * in.sfrq + offsetHz;
        std::size_t best = 0;
        // Starting at 1 and stopping one short of the end keeps best - 1 and best + 1 inside the
        // spectrum.
        for (std::size_t i = 1; i + 1 < s.points.size(); ++i) {
            if (std::abs(s.HzAt(static_cast<double>(i)) - hz) < 1 &&
                (best == 0 || s.points[i].real() > s.points[best].real()))
                best = i;
        }
        const double a = s.points[best - 1].real(), b = s.points[best].real(), c = s.points[best + 1].real();
        // This is the vertex of the parabola through three equally spaced points, which corrects
        // the height when the true top falls between points.
        return b - (a - c) * (a - c) / (8 * (a - 2 * b + c));
    };
    const double j = kEthanolJ;
    const struct {
        const char* name;
        double ppm;
        std::vector<double> offsets, ratios;
    } multiplets[] = {
        {"CH3 triplet", 1.22, {-j, 0, j}, {1, 2, 1}},
        {"CH2 quartet", 3.69, {-1.5 * j, -0.5 * j, 0.5 * j, 1.5 * j}, {1, 3, 3, 1}},
        {"OH singlet", 2.61, {0}, {1}},
    };
    // Every line is measured against the outer line of the triplet.
    const double unit = top(1.22, -j);
    for (const auto& m : multiplets) {
        SCOPED_TRACE(m.name);
        for (std::size_t k = 0; k < m.offsets.size(); ++k) {
            // The same unit for all: a line of the triplet holds 3/6 x 1/4,
            // one of the quartet 2/6 x 1/8, the singlet 1/6.
            const double share = m.ppm == 1.22 ? 1.0 / 8 : m.ppm == 3.69 ? 1.0 / 24 : 1.0 / 6;
            EXPECT_NEAR(top(m.ppm, m.offsets[k]) / unit, share * m.ratios[k] * 8, 0.05 * share * m.ratios[k] * 8);
        }
    }
    // Between the triplet's lines only their tails.
    EXPECT_LT(at(1.22, 3.5), 0.05 * unit);

    // The regions run from high ppm to low (CH2 near 3.69, then OH, then CH3 near 1.22), and the
    // indices below assume that order.
    const std::vector<PpmRegion> regions = LineRegions(s);
    ASSERT_EQ(regions.size(), 3u);
    EXPECT_GT(regions[0].highPpm, 3.69);
    EXPECT_LT(regions[0].lowPpm, 3.69);
    EXPECT_LT(regions[2].lowPpm, 1.22);
    const double ch2 = Integral(s, regions[0].highPpm, regions[0].lowPpm);
    const double oh = Integral(s, regions[1].highPpm, regions[1].lowPpm);
    const double ch3 = Integral(s, regions[2].highPpm, regions[2].lowPpm);
    // The integrals follow the proton counts: CH3 has three and CH2 two against the single OH.
    EXPECT_NEAR(ch3 / oh, 3, 0.05 * 3);
    EXPECT_NEAR(ch2 / oh, 2, 0.05 * 2);
}

}  // namespace
