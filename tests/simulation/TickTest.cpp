// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormFixture.h"
#include "experiment/CommandLine.h"
#include "experiment/Parameters.h"
#include "experiment/Restart.h"
#include "field/RedrawShimAndLock.h"
#include "simulation/Nuclei.h"
#include "simulation/Timer1.h"

#include <cmath>

namespace {

using Item = ui::Canvas::Item;

// GA, then the first tick at 10:00:01 begins a scan with the sample in the boxes.
class AcquisitionTest : public FormTest {
protected:
    void Start(const char* pw90 = "1", const char* pw = nullptr)
    {
        form().PW90Value->SetText(pw90);
        if (pw != nullptr) {
            state().ParameterLines[kPwLine] = std::string("pw     ") + pw;
            ReadAcquisitionParameters(state());
        }
        Restart_Click(form());
        TickAt(start);
    }

    const float start = 36001;
};

TEST_F(AcquisitionTest, NinetyDegreePulseStartsAlongX)
{
    Start();
    EXPECT_EQ(state().ScanStartTime, start);
    EXPECT_EQ(state().ElapsedTime, 0);
    const ui::Line& n1 = *form().Nucleus1;
    EXPECT_TRUE(n1.Visible());
    EXPECT_FLOAT_EQ(n1.X1(), 13420);
    EXPECT_FLOAT_EQ(n1.X2(), 14420);
    EXPECT_FLOAT_EQ(n1.Y1(), 1320);
    EXPECT_FLOAT_EQ(n1.Y2(), 1320);
    EXPECT_FLOAT_EQ(form().Nucleus1N->Left(), 14380);
    EXPECT_FLOAT_EQ(form().Nucleus1N->Top(), 1280);
    EXPECT_FLOAT_EQ(form().Nucleus1xy->X1(), 13420);
    EXPECT_FLOAT_EQ(form().Nucleus1xy->Y2(), 3960);
    EXPECT_EQ(form().Angle1Label->Caption(), "90");
    EXPECT_EQ(form().Angle2Label->Caption(), "0");
    ASSERT_EQ(form().PlotFID->Items().size(), 1u);
    const Item& point = form().PlotFID->Items()[0];
    EXPECT_EQ(point.kind, Item::Kind::Point);
    EXPECT_EQ(point.x1, 0);
    EXPECT_FLOAT_EQ(point.y1, 500);
    EXPECT_EQ(form().MxLabel->Caption(), "1.00");
    EXPECT_EQ(form().TimeLabel->Caption(), "0.0");
    EXPECT_EQ(form().PlotFID->ScaleWidth(), 30);
    EXPECT_NEAR(state().PrecessionPhase, 0.1, 1e-15);
}

// The clock moves on while a tick works. A scan's first point still lies at
// 0 s, the instant of the pulse: along +X after a 90 degree pulse.
TEST_F(AcquisitionTest, AScansFirstPointIsAtTheInstantOfThePulse)
{
    SetClockSource([this] { return clock += 0.004f; });
    Restart_Click(form());
    form().Timer1->Fire();
    ASSERT_EQ(form().graphs.fid.size(), 1u);
    const FidPoint& first = form().graphs.fid[0];
    EXPECT_EQ(first.t, 0);
    EXPECT_EQ(first.mx, 1);
    EXPECT_EQ(first.my, 0);
    EXPECT_EQ(state().ElapsedTime, 0);
    EXPECT_EQ(form().TimeLabel->Caption(), "0.0");
}

TEST_F(AcquisitionTest, SpectrumIsTheCentrePeakScaledByThePulse)
{
    const struct {
        const char* name;
        const char* pw;
        double height;  // of the spike above the baseline
        const char* mx;
    } rows[] = {{"90 degrees", "1", 3.96, "1.00"}, {"180 degrees", "2", 0, "0.00"}, {"270 degrees", "3", -3.96, "-1.00"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        Start("1", r.pw);
        const auto& spectrum = form().PlotPeakShape->Items();
        ASSERT_EQ(spectrum.size(), 100u);
        EXPECT_NEAR(spectrum[49].y2 + 3, r.height, 1e-5);
        EXPECT_EQ(spectrum[0].x1, -5);
        EXPECT_EQ(spectrum[99].x2, 5);
        EXPECT_EQ(form().MxLabel->Caption(), r.mx);
    }
}

TEST_F(AcquisitionTest, SpectrumErasesTheShimMap)
{
    form().ShimXLabel->SetCaption("Z1");
    form().ShimYLabel->SetCaption("Z2");
    RedrawShimAndLock(form());
    Start();
    for (const Item& i : form().PlotPeakShape->Items()) {
        EXPECT_GE(i.x1, -5);
        EXPECT_LE(i.x2, 5);
    }
}

TEST_F(AcquisitionTest, EqualityDoesNotStartAScan)
{
    Start();
    TickAt(start + 30);
    EXPECT_EQ(state().ElapsedTime, 30);
    EXPECT_EQ(state().ScanStartTime, start);
    TickAt(start + 30.01f);
    EXPECT_EQ(state().ScanStartTime, start);  // this tick ends the scan past at
    TickAt(start + 30.02f);
    EXPECT_EQ(state().ScanStartTime, start + 30.02f);
    EXPECT_EQ(form().PlotFID->Items().size(), 1u);  // cleared at the new scan
}

TEST_F(AcquisitionTest, FullyRelaxedNucleiStandUp)
{
    Start();
    TickAt(start + 29);  // T1 10 s, T2 5 s: almost relaxed
    state().ParameterLines[kAtLine] = "at     2000";
    ReadAcquisitionParameters(state());
    TickAt(start + 1500);
    EXPECT_EQ(form().Angle1Label->Caption(), "0");
    EXPECT_EQ(form().Angle2Label->Caption(), "180");
    EXPECT_FLOAT_EQ(form().Nucleus1->Y1(), 1820);
    EXPECT_FLOAT_EQ(form().Nucleus1->Y2(), 820);
    EXPECT_FLOAT_EQ(form().Nucleus1->X1(), 13920);
    EXPECT_FLOAT_EQ(form().Nucleus1Nxy->Left(), 13880);
    EXPECT_FLOAT_EQ(form().Nucleus1Nxy->Top(), 3920);
}

TEST_F(AcquisitionTest, RotatingFrameHoldsThePhase)
{
    Start();
    Simulator_Click(form());
    EXPECT_EQ(form().Simulator->Caption(), "Rotating");
    EXPECT_EQ(state().PrecessionStep, 0);
    const double phase = state().PrecessionPhase;
    TickAt(start + 0.01f);
    TickAt(start + 0.02f);
    EXPECT_EQ(state().PrecessionPhase, phase);
    Simulator_Click(form());
    EXPECT_EQ(form().Simulator->Caption(), "Non-Rotating");
    EXPECT_EQ(state().PrecessionStep, 0.1);
}

TEST_F(AcquisitionTest, ClockPassingMidnightKeepsCountingUp)
{
    clock = 86399.5f;
    Restart_Click(form());
    TickAt(86399.5f);
    TickAt(0.5f);
    EXPECT_FLOAT_EQ(state().ElapsedTime, 1.0f);
    EXPECT_EQ(form().TimeLabel->Caption(), "1.0");
}

struct BadRow {
    const char* name;
    const char* box;  // which box gets the text, or "at"/"pw" for a typed line
    const char* text;
    const char* mentions;
};

TEST_F(FormTest, UnusableValuesStopTheAcquisitionWithAMessage)
{
    const BadRow rows[] = {
        {"T2 of 0", "T2", "0", "T2 (s)"},
        {"empty T1", "T1", "", "T1 (s)"},
        {"negative PW90", "PW90", "-1", "PW90 (us)"},
        {"PW90 of letters", "PW90", "abc", "PW90 (us)"},
        {"at of 0", "at", "0", "acquisition time at"},
        {"at past a double", "at", "2e308", "acquisition time at"},
        {"pw past a double", "pw", "1e999", "pulse width pw"},
    };
    for (const BadRow& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        const std::string box = r.box;
        ui::TextBox* target = box == "T1" ? form().T1Value : box == "T2" ? form().T2Value : box == "PW90" ? form().PW90Value : nullptr;
        if (target != nullptr) {
            target->SetText(r.text);
        } else {
            form().KeyboardInput->SetText(box + "=" + r.text);
            KeyboardInput_KeyUp(form(), ui::kEnterKey);
        }
        Restart_Click(form());
        TickAt(36001);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, "Orvane");
        EXPECT_NE(messages[0].text.find(r.mentions), std::string::npos) << messages[0].text;
        EXPECT_EQ(form().Restart->Caption(), "GA");
        EXPECT_FALSE(form().Timer1->Enabled());
        if (target != nullptr) {
            EXPECT_EQ(target->Text(), r.text);
        }
        EXPECT_FALSE(form().Nucleus1->Visible());
        for (const Item& i : form().PlotFID->Items()) {
            EXPECT_TRUE(std::isfinite(i.x1) && std::isfinite(i.y1) && std::isfinite(i.x2) && std::isfinite(i.y2));
        }
        EXPECT_EQ(form().MxLabel->Caption().find("nan"), std::string::npos);
    }
}

// After an aborted scan, the first tick of a GA counts from midnight and the
// second begins the scan. When that scan cannot begin, the refusal comes
// first: the read-outs, the nuclei's angles, the FID graph and its words keep
// what they showed before the GA, with no time of day among them.
TEST_F(AcquisitionTest, ARefusedScanStartLeavesTheReadOutsAsTheyWere)
{
    Start();
    TickAt(start + 0.3f);
    Click(form().Restart);  // Abort, 0.3 s into a 30 s scan
    const std::vector<ui::Label*> readOuts = {form().TimeLabel, form().MxLabel, form().Angle1Label, form().Angle2Label};
    std::vector<std::string> shown;
    for (const ui::Label* label : readOuts) shown.push_back(label->Caption());
    const std::string words = form().PlotFID->AccessibleDescription();
    const std::size_t points = form().PlotFID->Items().size();
    ASSERT_EQ(shown[0], "0.3");

    form().T1Value->SetText("abc");
    Click(form().Restart);  // GA
    TickAt(start + 5);
    TickAt(start + 5.01f);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find("T1 (s)"), std::string::npos);
    EXPECT_EQ(form().Restart->Caption(), "GA");
    EXPECT_FALSE(form().Timer1->Enabled());
    for (std::size_t k = 0; k < readOuts.size(); ++k) EXPECT_EQ(readOuts[k]->Caption(), shown[k]) << readOuts[k]->Name();
    EXPECT_EQ(form().PlotFID->AccessibleDescription(), words);
    EXPECT_EQ(form().PlotFID->Items().size(), points);
    EXPECT_EQ(form().T1Value->Text(), "abc");

    // Put right, the next GA runs as ever: a tick from midnight, then the scan.
    form().T1Value->SetText("10");
    Click(form().Restart);
    TickAt(start + 6);
    TickAt(start + 6.01f);
    EXPECT_EQ(state().ScanStartTime, start + 6.01f);
    EXPECT_EQ(form().TimeLabel->Caption(), "0.0");
}

TEST_F(AcquisitionTest, AlmostADayLongScanKeepsTheTraceBounded)
{
    state().ParameterLines[kAtLine] = "at     99999";
    ReadAcquisitionParameters(state());
    Start();  // the stored elapsed time is below at, but no scan has run yet
    EXPECT_EQ(state().ScanStartTime, start);
    for (int tick = 1; tick <= 50000; ++tick) TickAt(start + tick * 0.01f);
    EXPECT_LT(form().PlotFID->Items().size(), 2000u);
    // The FID's data are the points the graph kept, no more.
    EXPECT_EQ(form().graphs.fid.size(), form().PlotFID->Items().size());
}

// at=99999 is almost 28 hours: the scan runs on through midnight and past
// the time of day it began, and ends once its elapsed time passes at.
TEST_F(AcquisitionTest, ScanLongerThanADayEndsAfterItsAcquisitionTime)
{
    state().ParameterLines[kAtLine] = "at     99999";
    ReadAcquisitionParameters(state());
    Start();
    for (int minutes = 10; minutes <= 1660; minutes += 10) {  // 27 h 40 min
        TickAt(std::fmod(start + minutes * 60.0f, kSecondsPerDay));
        ASSERT_EQ(state().ScanStartTime, start) << minutes << " minutes in";
    }
    EXPECT_EQ(state().ElapsedTime, 99600);
    EXPECT_EQ(form().TimeLabel->Caption(), "99600.0");
    const float past = std::fmod(start + 100000.0f, kSecondsPerDay);
    TickAt(past);
    EXPECT_EQ(state().ElapsedTime, 100000);
    TickAt(past + 0.01f);
    EXPECT_EQ(state().ScanStartTime, past + 0.01f);
    EXPECT_EQ(form().TimeLabel->Caption(), "0.0");
}

// A clock that tells its day may jump over several midnights between two
// ticks, as after the machine slept: the scan counts them all.
TEST_F(AcquisitionTest, ScanCountsEveryMidnightBetweenTwoTicks)
{
    ClockReading reading{100, start};
    SetClockReadingSource([&reading] { return reading; });
    state().ParameterLines[kAtLine] = "at     99999";
    ReadAcquisitionParameters(state());
    Restart_Click(form());
    form().Timer1->Fire();
    ASSERT_EQ(state().ScanStartTime, start);
    reading = {102, start - 1};
    form().Timer1->Fire();
    EXPECT_EQ(state().ElapsedTime, 2 * 86400 - 1);
    EXPECT_EQ(form().TimeLabel->Caption(), "172799.0");
    reading = {102, start};
    form().Timer1->Fire();
    EXPECT_EQ(state().ScanStartTime, start);
    EXPECT_EQ(state().ElapsedTime, 0);
}

}  // namespace
