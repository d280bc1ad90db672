// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"
#include "experiment/Restart.h"

#include <QApplication>
#include <QEvent>
#include <QListWidget>

namespace {

// Checks the main window as Qt shows it: the parameter list holds the twelve start lines in order,
// all in view, and bringing the window back is no fresh activation.
TEST_F(WindowTest, ParameterListShowsTheTwelveLinesInOrder)
{
    const std::vector<std::string> want = {"sfrq   399.908", "tn     H1", "at     30", "tpwr   57",
                                           "pw     1.00",    "d1     0",  "nt     1",  "ct     1",
                                           "dfrq   399.908", "dn     H1", "dm     nnn", "p1     0"};
    EXPECT_EQ(form().ParametersListBox->Lines(), want);
    // The state's lines past the twelfth stay empty.
    for (std::size_t i = 12; i < 16; ++i) EXPECT_EQ(state().ParameterLines[i], "");
    // All twelve lines are in sight without scrolling.
    auto* list = static_cast<QListWidget*>(Widget(form().ParametersListBox));
    EXPECT_LE(list->visualItemRect(list->item(11)).bottom(), list->viewport()->height());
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
    // The acquisition begun by Restart keeps running through the activate, hide and show events.
    EXPECT_TRUE(form().Timer1->Enabled());
    EXPECT_EQ(form().LockFID->Caption(), "FID");
}

}  // namespace
