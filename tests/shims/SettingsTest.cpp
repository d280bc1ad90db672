// SPDX-License-Identifier: GPL-3.0-or-later
#include "shims/Settings.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Every setting steps by one unit and stops at the 16-bit ends. StepSetting returns false when a
// step is refused and leaves the value as it was.
TEST(StepSetting, OneUnitPerStepAndNeverPastTheSixteenBitEnds)
{
    constexpr std::int16_t kMin = std::numeric_limits<std::int16_t>::min();
    constexpr std::int16_t kMax = std::numeric_limits<std::int16_t>::max();
    const struct {
        const char* name;
        std::int16_t from;
        int step;
        std::int16_t want;
        bool changed;
    } rows[] = {
        {"down through zero", 0, -1, -1, true},
        {"up", 140, +1, 141, true},
        {"up to the top", kMax - 1, +1, kMax, true},
        {"past the top refused", kMax, +1, kMax, false},
        {"down to the bottom", kMin + 1, -1, kMin, true},
        {"past the bottom refused", kMin, -1, kMin, false},
        {"the top may step down", kMax, -1, kMax - 1, true},
    };
    // The same rows run against every index below kSettingCount, reaching each setting through the
    // reference that Setting returns.
    for (int index = 0; index < kSettingCount; ++index) {
        for (const auto& r : rows) {
            SCOPED_TRACE(testing::Message() << "setting " << index << ": " << r.name);
            // A default SimulatorState gives every setting the value 0, as the next test relies
            // on. The row then sets its starting value.
            SimulatorState s;
            Setting(s, index) = r.from;
            EXPECT_EQ(StepSetting(s, index, r.step), r.changed);
            EXPECT_EQ(Setting(s, index), r.want);
        }
    }
}

TEST(StepSetting, ChangesOnlyItsOwnSetting)
{
    SimulatorState s;
    // Index 6 is the lock power, so stepping it up changes only LockPower, to 1.
    StepSetting(s, 6, +1);
    EXPECT_EQ(s.LockPower, 1);
    EXPECT_EQ(s.LockGain, 0);
    EXPECT_EQ(s.LockPhase, 0);
    EXPECT_EQ(s.Z4, 0);
}

TEST(SettingText, PlainDigitsWithMinusSign)
{
    EXPECT_EQ(SettingText(51), "51");
    EXPECT_EQ(SettingText(0), "0");
    EXPECT_EQ(SettingText(-3), "-3");
    // The 16-bit minimum prints in full.
    EXPECT_EQ(SettingText(-32768), "-32768");
}

}  // namespace
