// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormFixture.h"
#include "app/StartUp.h"
#include "experiment/Restart.h"


namespace {

// Tests start-up: the start values Form_Load sets before any activation, the build of the shim
// basis, the first activation, and the Help message.
TEST(StartUp, LoadSetsTheStartValuesBeforeTheWindowIsShown)
{
    // Pins the clock at 1000 s; the expected ElapsedTime of 1030 equals that clock plus the
    // AcquisitionTime of 30.
    SetClockSource([] { return 1000.0f; });
    ui::recording::RecordingFace face;
    Form f;
    Accessibility access;
    CreateForm(face.PortWindow(), f);
    WireEvents(f, access);
    Form_Load(f);  // no activation yet
    const SimulatorState& s = f.state;
    EXPECT_EQ(f.Info->Caption(), "Ready");
    EXPECT_EQ(f.ShimXLabel->Caption(), "Intensity versus Hz or PPM");
    EXPECT_FALSE(f.ShimYLabel->Visible());
    EXPECT_EQ(f.ShimYLabel->Caption(), "Z4");
    EXPECT_EQ(f.Restart->Caption(), "GA");
    EXPECT_EQ(f.LockFID->Caption(), "FID");
    EXPECT_TRUE(f.Timer1->Enabled());
    EXPECT_EQ(s.Z0, 50);
    EXPECT_EQ(f.ShimLabel[0]->Caption(), "51");
    EXPECT_EQ(s.Z1, 0);
    EXPECT_EQ(s.Z3, 0);
    EXPECT_EQ(s.LockGain, 20);
    EXPECT_EQ(s.LockPower, 20);
    EXPECT_EQ(s.LockPhase, 140);
    EXPECT_EQ(s.Z2Offset, 0);
    EXPECT_EQ(s.AcquisitionTime, 30);
    EXPECT_EQ(s.PulseWidth, 1);
    EXPECT_EQ(s.PrecessionStep, 0.1);
    EXPECT_EQ(s.ElapsedTime, 1030.0f);
    EXPECT_GT(s.ElapsedTime, s.AcquisitionTime);
    EXPECT_DOUBLE_EQ(s.Pi, 3.141592653589793);
    EXPECT_DOUBLE_EQ(s.ShimBasis[1][4], 7.37894528);
    // An empty source restores the default clock for later tests.
    SetClockSource({});
}

TEST(StartUp, BuildingTheBasisAddsOneDotPerRow)
{
    ui::recording::RecordingFace face;
    Form f;
    CreateForm(face.PortWindow(), f);
    f.Info->SetCaption("Please Wait. Setting up.");
    BuildShimBasis(f);
    // 101 dots, one for each row from 0 to 100 of the basis.
    EXPECT_EQ(f.Info->Caption(), "Please Wait. Setting up." + std::string(101, '.'));
    EXPECT_EQ(f.state.ShimBasis[0][4], 8);
    EXPECT_EQ(f.state.ShimBasis[100][3], 2);
}

TEST_F(FormTest, FirstActivationDrawsTheStartStateAndStopsTheTimer)
{
    EXPECT_EQ(form().Info->Caption(), "53.22");
    EXPECT_EQ(form().LockFID->Caption(), "Lock");
    EXPECT_FALSE(form().Timer1->Enabled());
    EXPECT_FALSE(form().PlotBField->Items().empty());
}

TEST_F(FormTest, HelpShowsElevenLinesWithTwoEmpty)
{
    Click(form().Help);
    Click(form().Help);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, messages[1].text);
    EXPECT_EQ(messages[0].title, "Orvane Help");
    std::vector<std::string> lines;
    std::string line;
    // Lines are split on carriage returns alone; the last check confirms no line feed appears, so
    // the split yields exactly the message's lines.
    for (char c : messages[0].text) {
        if (c == '\r') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    lines.push_back(line);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "Simulates Nuclear Magnetic Resonance Lock and Data Acquisition");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "Click Scramble Easy and shim Z1 & Z2 by left/right clicking Z1 & Z2.");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[10], "  Click Scramble Sample again to display the PW90, T1, T2 for the unknown sample.");
    EXPECT_EQ(messages[0].text.find('\n'), std::string::npos);
}

TEST_F(FormTest, HelpLeavesARunningAcquisitionRunning)
{
    Restart_Click(form());
    // onMessage runs while the message is shown, when the timer must be held; afterwards it is
    // released and the acquisition still runs.
    onMessage = [] { EXPECT_TRUE(ui::Timer::Held()); };
    Click(form().Help);
    EXPECT_TRUE(form().Timer1->Enabled());
    EXPECT_FALSE(ui::Timer::Held());
    EXPECT_EQ(form().Restart->Caption(), "Abort");
}

}  // namespace
