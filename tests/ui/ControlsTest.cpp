// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"
#include "ui/MessageBox.h"
#include "ui/Timer.h"
#include "ui/Window.h"
#include "ui/qt/QtFace.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The desktop face on its own: controls made through the port on a bare
// client area, driven through Qt's event delivery.
class QtFace : public ::testing::Test {
protected:
    void SetUp() override { surface.resize(1118, 622); }

    ui::qt::Surface surface;
    ui::Window& window = surface.PortWindow();
};

TEST_F(QtFace, EveryReleaseOverAButtonIsOneMouseUp)
{
    ui::Button& button = window.AddButton({"KeyIn(0)", {0, 0, 975, 375}}, "Z0");
    std::vector<ui::MouseButton> ups;
    button.onMouseUp = [&](ui::MouseButton b) { ups.push_back(b); };
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    QWidget* w = Widget(&button);
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton})
        PressAndRelease(w, b, QPointF(5, 5));
    PressAndRelease(w, Qt::RightButton, QPointF(200, 5));  // released away from the button
    const std::vector<ui::MouseButton> want = {ui::MouseButton::Left, ui::MouseButton::Right,
                                               ui::MouseButton::Middle, ui::MouseButton::Other};
    EXPECT_EQ(ups, want);
    EXPECT_EQ(clicks, 1);
}

TEST_F(QtFace, ALabelClickIsALeftReleaseOverIt)
{
    ui::Label& label = window.AddLabel({"ShimXLabel", {0, 0, 1500, 255}, ui::kDefaultFont, ui::Align::Centre}, "Z1");
    int clicks = 0;
    label.onClick = [&] { ++clicks; };
    PressAndRelease(Widget(&label), Qt::LeftButton, QPointF(5, 5));
    PressAndRelease(Widget(&label), Qt::RightButton, QPointF(5, 5));
    PressAndRelease(Widget(&label), Qt::LeftButton, QPointF(500, 5));
    EXPECT_EQ(clicks, 1);
}

TEST_F(QtFace, WidgetsShowWhatThePortHolds)
{
    ui::Label& label = window.AddLabel({"Info", {0, 0, 1575, 495}}, "Label9");
    ui::Button& button = window.AddButton({"Restart", {0, 600, 1095, 375}}, "GA");
    ui::TextBox& box = window.AddTextBox({"T1Value", {0, 1200, 855, 375}}, "10");
    label.SetCaption("53.22");
    button.SetCaption("Abort");
    box.SetText("7");
    box.SetVisible(false);
    EXPECT_EQ(static_cast<QLabel*>(Widget(&label))->text(), QStringLiteral("53.22"));
    EXPECT_EQ(static_cast<QPushButton*>(Widget(&button))->text(), QStringLiteral("Abort"));
    EXPECT_EQ(static_cast<QLineEdit*>(Widget(&box))->text(), QStringLiteral("7"));
    EXPECT_TRUE(Widget(&box)->isHidden());
    EXPECT_EQ(Widget(&label)->objectName(), QStringLiteral("Info"));
}

TEST_F(QtFace, TypedTextReachesThePortAndEnterGivesKeyCode13)
{
    ui::TextBox& box = window.AddTextBox({"KeyboardInput", {0, 0, 5295, 405}}, "");
    std::vector<int> codes;
    std::vector<std::string> textsAtKeyUp;
    box.onKeyUp = [&](int code) {
        codes.push_back(code);
        textsAtKeyUp.push_back(box.Text());
    };
    QTest::keyClicks(Widget(&box), "pw");
    QTest::keyClick(Widget(&box), Qt::Key_Return);
    QTest::keyClick(Widget(&box), Qt::Key_Enter);
    ASSERT_EQ(codes.size(), 4u);
    EXPECT_EQ(codes[2], ui::kEnterKey);
    EXPECT_EQ(codes[3], ui::kEnterKey);
    EXPECT_NE(codes[0], ui::kEnterKey);
    EXPECT_EQ(textsAtKeyUp[0], "p");  // the text is the port's before the key-up runs
    EXPECT_EQ(textsAtKeyUp[2], "pw");
}

TEST_F(QtFace, CanvasPaintsItsDrawingsAgainWhenExposed)
{
    ui::Canvas& canvas = window.AddCanvas({"Plot", {0, 0, 353 * 15, 353 * 15}}, -5, 5, 10, -10);
    surface.show();
    canvas.DrawLine(-5, 0, 5, 0, 0xFFFFFF);
    const QImage first = Widget(&canvas)->grab().toImage();
    surface.hide();
    surface.show();
    const QImage again = Widget(&canvas)->grab().toImage();
    EXPECT_EQ(first, again);
    EXPECT_EQ(again.pixel(100, 2 + 174) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(again.pixel(100, 2 + 170) & 0xFFFFFF, 0u);
}

TEST_F(QtFace, MessageBoxInterceptedWithTextAndTitleAndHoldsTicks)
{
    std::string text, title;
    bool heldInside = false;
    ui::SetMessageInterceptor([&](const std::string& t, const std::string& ti) {
        text = t;
        title = ti;
        heldInside = ui::Timer::Held();
    });
    ui::ShowMessage(window, "a\rb", "Orvane");
    ui::SetMessageInterceptor({});
    EXPECT_EQ(text, "a\rb");
    EXPECT_EQ(title, "Orvane");
    EXPECT_TRUE(heldInside);
    EXPECT_FALSE(ui::Timer::Held());
}

TEST_F(QtFace, MessageBoxShowsEachCarriageReturnAsALineBreakAndClosesOnOk)
{
    QString shown, boxTitle;
    bool held = false, wraps = true;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        boxTitle = box->windowTitle();
        const QLabel* text = box->findChild<QLabel*>(QStringLiteral("MessageText"));
        shown = text->text();
        wraps = text->wordWrap();
        held = ui::Timer::Held();
        box->findChild<QPushButton*>()->click();
    });
    ui::ShowMessage(window, "first\r\rthird, a long line that no box may wrap: " + std::string(200, 'x'), "Orvane");
    EXPECT_EQ(boxTitle, QStringLiteral("Orvane"));
    EXPECT_EQ(shown.split(QLatin1Char('\n')).size(), 3);
    EXPECT_FALSE(wraps);
    EXPECT_TRUE(held);
}

TEST(Timer, TicksOnlyWhileOnAndNotHeld)
{
    ui::Timer timer(10, false);
    int ticks = 0;
    timer.onTick = [&] { ++ticks; };
    timer.Fire();
    timer.SetEnabled(true);
    timer.Fire();
    {
        const ui::Timer::Hold hold;
        timer.Fire();
    }
    timer.Fire();
    EXPECT_EQ(ticks, 2);
}

TEST_F(QtFace, TimerDeliversRealTicksOnTheEventLoop)
{
    ui::Timer& timer = window.AddTimer(10, true);
    int ticks = 0;
    timer.onTick = [&] {
        if (++ticks == 3) timer.SetEnabled(false);
    };
    QTest::qWait(200);
    EXPECT_EQ(ticks, 3);
}

}  // namespace
