#include "ui/Controls.h"
#include "ui/MessageBox.h"
#include "ui/Timer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

void Release(QWidget* w, Qt::MouseButton button, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

TEST(Button, EveryReleaseOverItIsOneMouseUp)
{
    QWidget parent;
    ui::Button button(&parent, "KeyIn(0)", "Z0");
    button.setGeometry(0, 0, 65, 25);
    std::vector<ui::MouseButton> ups;
    button.onMouseUp = [&](ui::MouseButton b) { ups.push_back(b); };
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    Release(&button, Qt::LeftButton, {5, 5});
    Release(&button, Qt::RightButton, {5, 5});
    Release(&button, Qt::MiddleButton, {5, 5});
    Release(&button, Qt::BackButton, {5, 5});
    Release(&button, Qt::RightButton, {200, 5});  // released away from the button
    const std::vector<ui::MouseButton> want = {ui::MouseButton::Left, ui::MouseButton::Right,
                                               ui::MouseButton::Middle, ui::MouseButton::Other};
    EXPECT_EQ(ups, want);
    EXPECT_EQ(clicks, 1);
}

TEST(Label, ClickIsALeftReleaseOverIt)
{
    QWidget parent;
    ui::Label label(&parent, "ShimXLabel", "Z1", ui::Align::Centre);
    label.setGeometry(0, 0, 100, 17);
    int clicks = 0;
    label.onClick = [&] { ++clicks; };
    Release(&label, Qt::LeftButton, {5, 5});
    Release(&label, Qt::RightButton, {5, 5});
    Release(&label, Qt::LeftButton, {500, 5});
    EXPECT_EQ(clicks, 1);
}

TEST(TextBox, EnterReleaseGivesKeyCode13)
{
    QWidget parent;
    ui::TextBox box(&parent, "KeyboardInput", "", ui::Align::Left);
    std::vector<int> codes;
    box.onKeyUp = [&](int code) { codes.push_back(code); };
    QTest::keyClicks(&box, "pw");
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Enter);
    ASSERT_EQ(codes.size(), 4u);
    EXPECT_EQ(codes[2], ui::TextBox::kEnter);
    EXPECT_EQ(codes[3], ui::TextBox::kEnter);
    EXPECT_NE(codes[0], ui::TextBox::kEnter);
}

TEST(MessageBox, InterceptedWithTextAndTitleAndHoldsTicks)
{
    std::string text, title;
    bool heldInside = false;
    ui::SetMessageInterceptor([&](const std::string& t, const std::string& ti) {
        text = t;
        title = ti;
        heldInside = ui::Timer::Held();
    });
    ui::ShowMessage(nullptr, "a\rb", "Orvane");
    ui::SetMessageInterceptor({});
    EXPECT_EQ(text, "a\rb");
    EXPECT_EQ(title, "Orvane");
    EXPECT_TRUE(heldInside);
    EXPECT_FALSE(ui::Timer::Held());
}

TEST(MessageBox, ShowsEachCarriageReturnAsALineBreakAndClosesOnOk)
{
    QString shown, title;
    bool held = false, wraps = true;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        const QLabel* text = box->findChild<QLabel*>(QStringLiteral("MessageText"));
        shown = text->text();
        wraps = text->wordWrap();
        held = ui::Timer::Held();
        box->findChild<QPushButton*>()->click();
    });
    ui::ShowMessage(nullptr, "first\r\rthird, a long line that no box may wrap: " + std::string(200, 'x'), "Orvane");
    EXPECT_EQ(title, QStringLiteral("Orvane"));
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

TEST(Timer, DeliversRealTicksOnTheEventLoop)
{
    ui::Timer timer(10, true);
    int ticks = 0;
    timer.onTick = [&] {
        if (++ticks == 3) timer.SetEnabled(false);
    };
    QTest::qWait(200);
    EXPECT_EQ(ticks, 3);
}

}  // namespace
