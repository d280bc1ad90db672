// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

#include <QTest>

namespace {

// Checks with real key events that typing into KeyboardInput changes nothing until Return, which
// applies the line and empties the box; kStartLines are the parameter list's lines before any
// command.
const std::vector<std::string> kStartLines = {"sfrq   399.908", "tn     H1", "at     30", "tpwr   57",
                                              "pw     1.00",    "d1     0",  "nt     1",  "ct     1",
                                              "dfrq   399.908", "dn     H1", "dm     nnn", "p1     0"};

TEST_F(WindowTest, OnlyEnterTakesTheLine)
{
    QTest::keyClicks(Widget(form().KeyboardInput), "pw=3");
    EXPECT_EQ(form().KeyboardInput->Text(), "pw=3");
    EXPECT_EQ(form().ParametersListBox->Lines(), kStartLines);
    QTest::keyClick(Widget(form().KeyboardInput), Qt::Key_Return);
    EXPECT_EQ(form().KeyboardInput->Text(), "");
    EXPECT_EQ(form().ParametersListBox->Lines()[4], "pw     3");
    EXPECT_EQ(state().PulseWidth, 3);
}

}  // namespace
