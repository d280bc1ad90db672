// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"
#include "app/StartUp.h"
#include "experiment/Restart.h"

#include <QApplication>
#include <QListWidget>
#include <QEvent>

namespace {

TEST(StartUp, LoadSetsTheStartValuesBeforeTheWindowIsShown)
{
    SetClockSource([] { return 1000.0f; });
    MainWindow window;  // constructed, not shown: no activation yet
    const Form& f = window.form();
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
    SetClockSource({});
}

TEST(StartUp, BuildingTheBasisAddsOneDotPerRow)
{
    MainWindow window(MainWindow::StartUp::Skip);
    Form& f = window.form();
    f.Info->SetCaption("Please Wait. Setting up.");
    BuildShimBasis(f);
    EXPECT_EQ(f.Info->Caption(), "Please Wait. Setting up." + std::string(101, '.'));
    EXPECT_EQ(f.state.ShimBasis[0][4], 8);
    EXPECT_EQ(f.state.ShimBasis[100][3], 2);
}

TEST_F(WindowTest, ParameterListShowsTheTwelveLinesInOrder)
{
    const std::vector<std::string> want = {"sfrq   399.908", "tn     H1", "at     30", "tpwr   57",
                                           "pw     1.00",    "d1     0",  "nt     1",  "ct     1",
                                           "dfrq   399.908", "dn     H1", "dm     nnn", "p1     0"};
    EXPECT_EQ(form().ParametersListBox->Lines(), want);
    for (std::size_t i = 12; i < 16; ++i) EXPECT_EQ(state().ParameterLines[i], "");
    // All twelve lines are in sight without scrolling.
    auto* list = static_cast<QListWidget*>(Widget(form().ParametersListBox));
    EXPECT_LE(list->visualItemRect(list->item(11)).bottom(), list->viewport()->height());
}

TEST_F(WindowTest, FirstActivationDrawsTheStartStateAndStopsTheTimer)
{
    EXPECT_EQ(form().Info->Caption(), "53.22");
    EXPECT_EQ(form().LockFID->Caption(), "Lock");
    EXPECT_FALSE(form().Timer1->Enabled());
    EXPECT_FALSE(form().PlotBField->Items().empty());
}

TEST_F(WindowTest, ReturningToTheWindowIsNoActivation)
{
    Restart_Click(form());
    ASSERT_TRUE(form().Timer1->Enabled());
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window.get(), &activate);
    window->hide();
    window->show();
    window->activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(form().Timer1->Enabled());
    EXPECT_EQ(form().LockFID->Caption(), "FID");
}

TEST_F(WindowTest, HelpShowsElevenLinesWithTwoEmpty)
{
    Click(form().Help);
    Click(form().Help);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, messages[1].text);
    EXPECT_EQ(messages[0].title, "Orvane Help");
    std::vector<std::string> lines;
    std::string line;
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

TEST_F(WindowTest, HelpLeavesARunningAcquisitionRunning)
{
    Restart_Click(form());
    onMessage = [this] { EXPECT_TRUE(ui::Timer::Held()); };
    Click(form().Help);
    EXPECT_TRUE(form().Timer1->Enabled());
    EXPECT_FALSE(ui::Timer::Held());
    EXPECT_EQ(form().Restart->Caption(), "Abort");
}

}  // namespace
