// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormFixture.h"
#include "experiment/CommandLine.h"
#include "experiment/Restart.h"
#include "shims/ShimAdjustment.h"

#include <functional>

namespace {

TEST_F(FormTest, GaStartsAndAbortStops)
{
    Restart_Click(form());
    EXPECT_EQ(form().Restart->Caption(), "Abort");
    EXPECT_EQ(form().LockFID->Caption(), "FID");
    EXPECT_TRUE(form().Timer1->Enabled());
    EXPECT_EQ(state().ScanStartTime, 0);
    TickAt(36001);  // the stored elapsed time exceeds at: this tick begins the scan
    EXPECT_EQ(state().ScanStartTime, 36001);
    Restart_Click(form());
    EXPECT_EQ(form().Restart->Caption(), "GA");
    EXPECT_EQ(form().LockFID->Caption(), "FID");
    EXPECT_FALSE(form().Timer1->Enabled());
    EXPECT_FALSE(form().PlotFID->Items().empty());  // the last FID stays
    EXPECT_EQ(state().ScanStartTime, 36001);
}

TEST_F(FormTest, InterruptedAcquisitionNeedsTwoClicksToStartAgain)
{
    Restart_Click(form());
    KeyIn_MouseUp(form(), 3, ui::MouseButton::Left);
    EXPECT_FALSE(form().Timer1->Enabled());
    EXPECT_EQ(form().LockFID->Caption(), "Lock");
    EXPECT_EQ(form().Restart->Caption(), "Abort");
    Restart_Click(form());
    EXPECT_EQ(form().Restart->Caption(), "GA");
    EXPECT_EQ(form().LockFID->Caption(), "FID");
    EXPECT_FALSE(form().Timer1->Enabled());
    Restart_Click(form());
    EXPECT_TRUE(form().Timer1->Enabled());
}

TEST_F(FormTest, RestartAfterAbortMidScanTakesOneTickBeforeTheNewScan)
{
    Restart_Click(form());
    TickAt(36000);
    TickAt(36005);
    Restart_Click(form());  // abort five seconds in
    Restart_Click(form());
    TickAt(36006);  // elapsed 5 s does not exceed at: evaluated against start time 0
    EXPECT_EQ(state().ScanStartTime, 0);
    EXPECT_EQ(state().ElapsedTime, 36006);
    EXPECT_EQ(form().TimeLabel->Caption(), "36006.0");
    TickAt(36006.5f);
    EXPECT_EQ(state().ScanStartTime, 36006.5f);
    EXPECT_EQ(form().TimeLabel->Caption(), "0.0");
}

// Every way of starting again after a scan has run, with an acquisition time
// that the time of day does not exceed: the first tick still runs against the
// zero start time, and the second begins the scan.
TEST_F(FormTest, EveryGaBeginsAScanByTheSecondTick)
{
    const struct {
        const char* name;
        const char* at;
        float scanStart, stop;  // the first scan, and when it is stopped
        std::function<void()> startAgain;
        float firstTick;
    } rows[] = {
        {"GA after Abort, at past the time of day", "at=99999", 36000, 36001,
         [this] {
             Restart_Click(form());
             Restart_Click(form());
         },
         36002},
        {"ga typed while running", "at=99999", 36000, 36001,
         [this] {
             form().KeyboardInput->SetText("ga");
             KeyboardInput_KeyUp(form(), ui::kEnterKey);
         },
         36002},
        {"GA after a shim click interrupted the scan", "at=99999", 36000, 36001,
         [this] {
             KeyIn_MouseUp(form(), 3, ui::MouseButton::Left);
             Restart_Click(form());
             Restart_Click(form());
         },
         36002},
        {"GA after Abort just after midnight", "at=30", 86390, 86395,
         [this] {
             Restart_Click(form());
             clock = 5;
             Restart_Click(form());
         },
         5},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        clock = r.scanStart;
        form().KeyboardInput->SetText(r.at);
        KeyboardInput_KeyUp(form(), ui::kEnterKey);
        Restart_Click(form());
        TickAt(r.scanStart);
        ASSERT_EQ(state().ScanStartTime, r.scanStart);
        TickAt(r.stop);
        r.startAgain();

        TickAt(r.firstTick);
        EXPECT_EQ(state().ScanStartTime, 0);  // the one tick before the scan
        TickAt(r.firstTick + 0.01f);
        EXPECT_EQ(state().ScanStartTime, r.firstTick + 0.01f);
        EXPECT_EQ(form().TimeLabel->Caption(), "0.0");
        EXPECT_TRUE(form().Nucleus1->Visible());
        EXPECT_EQ(form().Restart->Caption(), "Abort");
        EXPECT_TRUE(form().Timer1->Enabled());
        TickAt(r.firstTick + 1);
        EXPECT_EQ(state().ScanStartTime, r.firstTick + 0.01f);  // and it runs on
    }
}

}  // namespace
