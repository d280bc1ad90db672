// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartValues.h"
#include "field/FieldModel.h"
#include "shims/Challenge.h"
#include "state/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// Each draw function maps a draw in [0, 1) onto its own range. The shim offset falls as the draw
// rises: a draw of 0 gives 0.10, 0.5 gives 0, and a draw just below 1 gives -0.10. The lock
// setting rises from 0 to 39. The phase offset falls from 180 to 0, passing 90 at 0.5.
TEST(ScrambleDraws, MapTheUnitIntervalOntoTheirRanges)
{
    EXPECT_FLOAT_EQ(ShimOffsetFromDraw(0), 0.10f);  // only an exact 0 reaches 10
    EXPECT_FLOAT_EQ(ShimOffsetFromDraw(0.5f), 0);
    // A draw just above 0, here 0.04, already gives 0.09, so the top offset of 0.10 belongs to a
    // draw of exactly 0 alone.
    EXPECT_FLOAT_EQ(ShimOffsetFromDraw(0.04f), 0.09f);
    // 0.99999994f is the largest float below 1, so this row and the ones below it check the far
    // end of each range.
    EXPECT_FLOAT_EQ(ShimOffsetFromDraw(0.99999994f), -0.10f);
    EXPECT_EQ(LockSettingFromDraw(0), 0);
    EXPECT_EQ(LockSettingFromDraw(0.99999994f), 39);
    EXPECT_EQ(PhaseOffsetFromDraw(0), 180);
    EXPECT_EQ(PhaseOffsetFromDraw(0.99999994f), 0);
    EXPECT_EQ(PhaseOffsetFromDraw(0.5f), 90);
}

TEST(ScrambleDraws, OffsetsAreWholeShimUnits)
{
    std::set<int> units;
    // The 4096 evenly spaced draws i/4096 sweep the whole unit interval, starting with the draw 0.
    for (int i = 0; i < 4096; ++i) {
        const float offset = ShimOffsetFromDraw(static_cast<float>(i) / 4096);
        // Scaling by 100 in double turns an offset such as 0.07f into about 7. The check allows
        // for float rounding but demands a whole number of hundredths.
        const double shimUnits = 100 * static_cast<double>(offset);
        EXPECT_NEAR(shimUnits, std::round(shimUnits), 1e-5);
        units.insert(static_cast<int>(std::lround(shimUnits)));
    }
    // The set keeps one copy of each value, so its size counts the distinct shim units reached
    // rather than the number of draws.
    EXPECT_EQ(units.size(), 21u);  // -10 .. 9, and 10 for the draw 0
    EXPECT_EQ(*units.begin(), -10);
}

// Builds the start state with the standard shim set loaded, the baseline that every scramble in
// these tests is drawn over.
SimulatorState StandardState()
{
    SimulatorState s = StartState();
    LoadStandardShimSet(s);
    return s;
}

TEST(Answers, CancelEveryHiddenError)
{
    // Resetting the generator first gives the 200 rounds the same sequence on every run, so a
    // round that fails can be found again by its traced number.
    ResetRandomGenerator();
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        SimulatorState s = StandardState();
        s.Z1 = 17;  // the student's own settings play no part
        s.LockPhase = -400;
        // Hard followed by Easy stacks two layers of hidden error, so SetAnswers has to cancel
        // both at once.
        DrawScramble(s, ScrambleLevel::Hard, 1);
        DrawScramble(s, ScrambleLevel::Easy, 1);
        SetAnswers(s);
        const Coefficients c = ShimCoefficients(s, {});
        // Once every hidden offset is cancelled, the zero-order coefficient is 0.51 and the Z1 to
        // Z4 coefficients are zero. The 1e-7 tolerance covers the float offsets.
        EXPECT_NEAR(c[0], 0.51, 1e-7);
        for (std::size_t k = 1; k < 5; ++k) EXPECT_NEAR(c[k], 0, 1e-7);
        // The phase in effect is LockPhase plus the hidden offset. The answer must choose
        // LockPhase so that the sum is 140, whatever offset was drawn.
        EXPECT_EQ(s.LockPhase + s.LockPhaseOffset, 140);
    }
}

TEST(Scrambles, DrawOnlyTheirOwnErrors)
{
    SimulatorState s = StandardState();
    s.Z0Offset = 0.05f;
    s.Z3Offset = -0.02f;
    s.LockGain = 7;
    DrawScramble(s, ScrambleLevel::Easy, 1);
    // Easy must leave Z0, Z3 and the lock gain exactly as they were preset.
    EXPECT_EQ(s.Z0Offset, 0.05f);
    EXPECT_EQ(s.Z3Offset, -0.02f);
    EXPECT_EQ(s.LockGain, 7);
    // Normal may redraw Z0, so after it only Z3 and the gain are checked.
    DrawScramble(s, ScrambleLevel::Normal, 1);
    EXPECT_EQ(s.Z3Offset, -0.02f);
    EXPECT_EQ(s.LockGain, 7);
}

TEST(Scrambles, NegativeArgumentGivesTheSameDrawEachTime)
{
    SimulatorState s = StandardState();
    // A negative argument makes every offset come from one number, so the Z0, Z1 and Z2 offsets
    // come out equal.
    DrawScramble(s, ScrambleLevel::Normal, -12.5);
    EXPECT_EQ(s.Z0Offset, s.Z1Offset);
    EXPECT_EQ(s.Z1Offset, s.Z2Offset);
}

TEST(Challenge, LevelMustExceed53WithGainAndPowerAt20)
{
    const struct {
        const char* name;
        const char* info;
        const char* gain;
        const char* power;
        bool met;
    } rows[] = {
        {"exactly 53 fails", "53", "20", "20", false},
        {"53.01 passes", "53.01", "20", "20", true},
        {"saturated passes", "100", "20", "20", true},
        {"standard set passes", "53.22", "20", "20", true},
        {"gain off", "53.22", "21", "20", false},
        {"power off", "53.22", "20", "19", false},
        {"low level", "26.61", "20", "20", false},
    };
    // The level, gain and power are passed as caption text, the same form the labels hold, so
    // parsing is tested along with the threshold.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ChallengeMet(r.info, r.gain, r.power), r.met);
    }
}

// A ClockReading pairs a count of whole days with seconds into that day. For example, {0, 86370}
// to {2, 30} is 86460 seconds, which is 1441 minutes.
TEST(Challenge, MinutesToTheNearestTenthAcrossMidnight)
{
    const struct {
        const char* name;
        ClockReading start, now;
        const char* message;
    } rows[] = {
        {"two seconds", {0, 1000}, {0, 1002}, "You got it in 0 minutes!!!"},
        {"twenty seconds", {0, 1000}, {0, 1020}, "You got it in .3 minutes!!!"},
        {"ninety seconds", {0, 1000}, {0, 1090}, "You got it in 1.5 minutes!!!"},
        {"twelve minutes", {0, 1000}, {0, 1720}, "You got it in 12 minutes!!!"},
        {"a minute over midnight", {0, 86370}, {1, 30}, "You got it in 1 minutes!!!"},
        {"a day and a minute", {0, 86370}, {2, 30}, "You got it in 1441 minutes!!!"},
        {"a week later, to the second", {7, 1000}, {14, 1000}, "You got it in 10080 minutes!!!"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The message rounds to the nearest tenth of a minute and drops the leading zero. Twenty
        // seconds is 0.333 minutes and prints as ".3"; two seconds is 0.033 minutes and prints as
        // "0".
        EXPECT_EQ(SuccessMessage(ChallengeMinutes(r.start, r.now)), r.message);
    }
}

}  // namespace
