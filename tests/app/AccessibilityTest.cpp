// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Accessibility.h"
#include "app/StartValues.h"
#include "field/FieldModel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool Says(const std::string& words, const char* part)
{
    return words.find(part) != std::string::npos;
}

// The field in words after one step of a shim from the start state.
TEST(Description, TheFieldSaysHowItSpreadsAndBends)
{
    struct Row {
        const char* name;
        std::int16_t SimulatorState::*shim;
        int step;
        const char* says;
    };
    const Row rows[] = {
        {"start state", &SimulatorState::Z1, 0, "it is flat"},
        {"Z1 up leans to +Z", &SimulatorState::Z1, 5, "higher toward +Z"},
        {"Z1 down leans to -Z", &SimulatorState::Z1, -5, "higher toward -Z"},
        {"Z2 up bends up at both ends", &SimulatorState::Z2, 5, "bends to higher field at both ends"},
        {"Z2 down bends down at both ends", &SimulatorState::Z2, -5, "bends to lower field at both ends"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SimulatorState s = StartState();
        s.*r.shim = static_cast<std::int16_t>(s.*r.shim + r.step);
        EXPECT_TRUE(Says(FieldDescription(s), r.says)) << FieldDescription(s);
    }
    SimulatorState far = StartState();
    far.Z0Offset = 1e38f;
    far.Z4 = 32767;
    EXPECT_TRUE(Says(FieldDescription(far), "spreads by")) << FieldDescription(far);
}

TEST(Description, ThePeakSaysHowManyHowHighAndHowWide)
{
    SimulatorState s = StartState();
    s.CentrePeakShape.fill(0);
    s.CentrePeakShape[50] = 8;
    EXPECT_EQ(PeakDescription(s, false), "Peak shape: one peak, height 8.00, width at half height 0.1, sharp.");
    s.CentrePeakShape[51] = 6;
    s.CentrePeakShape[52] = 4;
    s.CentrePeakShape[53] = 3;
    EXPECT_EQ(PeakDescription(s, false), "Peak shape: one peak, height 8.00, width at half height 0.3.");
    s.CentrePeakShape[70] = 5;  // a second peak, apart from the first
    EXPECT_TRUE(Says(PeakDescription(s, false), "2 peaks"));
    // The acquired spectrum is the peak scaled by what the pulse tipped over.
    s.MxyAfterPulse = 0.5;
    EXPECT_TRUE(Says(PeakDescription(s, true), "Acquired spectrum: 2 peaks, height 4.00"));
    s.CentrePeakShape.fill(-1);  // a lock phase 180 degrees off turns the peak over
    EXPECT_EQ(PeakDescription(s, false), "Peak shape: no peak above the baseline.");
}

TEST(Description, TheMapNamesItsTwoShims)
{
    const std::string words = MapDescription("Z1", "Z3");
    EXPECT_TRUE(Says(words, "Z1 one step lower, as set and one step higher from left to right"));
    EXPECT_TRUE(Says(words, "Z3 the same from bottom to top"));
}

}  // namespace
