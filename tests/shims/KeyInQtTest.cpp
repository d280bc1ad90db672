// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

#include <QPointF>

namespace {

// Qt's own delivery: a press and release anywhere over the button, with a
// modifier held, is one step; the middle button only draws again.
TEST_F(WindowTest, RealMouseReleasesOverTheButtons)
{
    QWidget* button = Widget(form().KeyIn[1]);
    for (Qt::MouseButton b : {Qt::RightButton, Qt::RightButton, Qt::LeftButton, Qt::MiddleButton}) {
        PressAndRelease(button, b, QPointF(5, 5), Qt::ShiftModifier);
    }
    EXPECT_EQ(state().Z1, 1);
    EXPECT_EQ(form().ShimLabel[1]->Caption(), "1");
}

}  // namespace
