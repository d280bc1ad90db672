// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Accessibility.h"
#include "app/StartValues.h"
#include "field/FieldModel.h"

#include <gtest/gtest.h>

#include <limits>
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

// The FID's words name the acquisition time only when a scan can use it:
// one typed as 1e999, 0 or below is said to be unusable, never spelt out as
// Infinity or NaN.
TEST(Description, TheFidNamesOnlyAUsableAcquisitionTime)
{
    const std::string scan = "FID: 0.2 s", rest = " acquired, Mx 0.54, decayed to 96% of its start.";
    const std::string unusable = scan + rest + " The acquisition time at is not a usable number of seconds.";
    struct Row {
        const char* name;
        double at;
        std::string says;
    };
    const Row rows[] = {
        {"half a second", 0.5, scan + " of 0.5 s" + rest},
        {"almost 28 hours", 99999, scan + " of 99999 s" + rest},
        {"past a double", std::numeric_limits<double>::infinity(), unusable},
        {"past a single-precision graph", 1e300, unusable},
        {"zero", 0, unusable},
        {"negative", -1, unusable},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), unusable},
    };
    SimulatorState s = StartState();
    EXPECT_EQ(ScanDescription(s, "0.0", "Label19"), "FID: no scan yet.");
    // 0.2 s into a scan after a 90 degree pulse, T2 5 s.
    s.PW90 = 1;
    s.T2 = 5;
    s.MxyAfterPulse = 1;
    s.T2Offset = 0;
    s.ElapsedTime = 0.2f;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        s.AcquisitionTime = r.at;
        EXPECT_EQ(ScanDescription(s, "0.2", "0.54"), r.says);
    }
}

TEST(Description, TheMapNamesItsTwoShims)
{
    const std::string words = MapDescription("Z1", "Z3");
    EXPECT_TRUE(Says(words, "Z1 one step lower, as set and one step higher from left to right"));
    EXPECT_TRUE(Says(words, "Z3 the same from bottom to top"));
}

}  // namespace
