// SPDX-License-Identifier: GPL-3.0-or-later
#include "LabFixture.h"

#include "lab/model/Processing.h"
#include "lab/model/Receiver.h"
#include "state/Random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kIsochromats = 4;

double SignalToNoise(const LabParameters& p, const LabInputs& in)
{
    return TallestPeak(TransformElement(Acquired(p, in, kIsochromats), 0, ProcessingOf(p))).signalToNoise;
}

TEST(Averaging, SignalToNoiseGrowsAsTheSquareRootOfTheScans)
{
    const LabInputs in = LabInputsFor(1, 0.2);
    const double one = SignalToNoise(Typed({{"nt", "1"}}), in);
    for (const int nt : {4, 16, 64}) {
        SCOPED_TRACE(nt);
        LabParameters p;
        ASSERT_EQ(SetLabParameter(p, "nt", std::to_string(nt)), "");
        const double want = one * std::sqrt(nt);
        EXPECT_NEAR(SignalToNoise(p, in), want, 0.15 * want);
    }
}

TEST(Averaging, TheSameRunGivesTheSameNoiseAndEachScanItsOwn)
{
    const LabInputs in = LabInputsFor(1, 0.2);
    const LabParameters two = Typed({{"nt", "2"}, {"np", "256"}});
    const LabData first = Acquired(two, in, kIsochromats);
    EXPECT_EQ(first.fids[0].points, Acquired(two, in, kIsochromats).fids[0].points);

    // Two scans of the same signal differ only by their noise.
    LabParameters one = two;
    one.nt = 1;
    const LabData single = Acquired(one, in, kIsochromats);
    int differing = 0;
    for (std::size_t k = 0; k < single.fids[0].points.size(); ++k)
        differing += first.fids[0].points[k] != 2.0 * single.fids[0].points[k];
    EXPECT_GT(differing, 200);
}

TEST(Averaging, NeverDrawsFromTheMainWindowsGenerator)
{
    ResetRandomGenerator();
    Rnd(1);
    const float second = Rnd(1);
    ResetRandomGenerator();
    Rnd(1);
    Acquired(Typed({{"nt", "4"}, {"np", "256"}}), LabInputsFor(1, 0.2), kIsochromats);
    EXPECT_EQ(Rnd(1), second);
}

TEST(Gain, TooMuchClipsAndFlagsIt)
{
    const LabInputs in = LabInputsFor(1, 0.2);
    const struct {
        const char* gain;
        bool overflow;
    } rows[] = {{"0", false}, {"40", false}, {"48", false}, {"52", true}, {"60", true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.gain);
        const LabData data = Acquired(Typed({{"gain", r.gain}, {"np", "1024"}}), in, kIsochromats);
        EXPECT_EQ(AnyOverflow(data), r.overflow);
        double largest = 0;
        for (const auto& v : data.fids[0].points) largest = std::max({largest, std::abs(v.real()), std::abs(v.imag())});
        EXPECT_LE(largest, kAdcFullScale);
        if (r.overflow) {
            EXPECT_EQ(largest, kAdcFullScale);
        }
    }
}

// The noise enters before the amplifier, so the gain does not buy S/N; past
// the ADC's limit the clipped FID loses some.
TEST(Gain, SignalToNoiseDoesNotGrowPastTheAdcsLimit)
{
    const LabInputs in = LabInputsFor(1, 0.2);
    const double low = SignalToNoise(Typed({{"gain", "20"}}), in);
    const double usual = SignalToNoise(Typed({{"gain", "40"}}), in);
    const double clipped = SignalToNoise(Typed({{"gain", "60"}}), in);
    EXPECT_NEAR(low, usual, 0.15 * usual);
    EXPECT_LT(clipped, 1.05 * usual);
}

TEST(Receiver, TurnsTheFidOfAPulseAboutXOntoTheRealAxis)
{
    Receiver r;
    const std::complex<double> alongMinusY(0, -1);
    std::complex<double> adc;
    EXPECT_FALSE(r.Digitize(&alongMinusY, 1, 40, kNoiseReferenceSw, &adc));
    EXPECT_NEAR(adc.real(), kAdcPerMagnetization * 100, 5 * kNoisePerPoint * kAdcPerMagnetization * 100);
    EXPECT_NEAR(adc.imag(), 0, 5 * kNoisePerPoint * kAdcPerMagnetization * 100);
    EXPECT_EQ(adc.real(), std::round(adc.real()));
}

}  // namespace
