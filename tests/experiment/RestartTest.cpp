#include "WindowFixture.h"
#include "experiment/Restart.h"
#include "shims/ShimAdjustment.h"

namespace {

TEST_F(WindowTest, GaStartsAndAbortStops)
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

TEST_F(WindowTest, InterruptedAcquisitionNeedsTwoClicksToStartAgain)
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

TEST_F(WindowTest, RestartAfterAbortMidScanTakesOneTickBeforeTheNewScan)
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

}  // namespace
