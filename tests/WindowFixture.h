// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form/Form.h"
#include "app/MainWindow.h"
#include "state/Clock.h"
#include "state/Random.h"
#include "state/Translation.h"
#include "ui/Canvas.h"
#include "ui/Controls.h"
#include "ui/MessageBox.h"
#include "ui/Timer.h"
#include "ui/Windowless.h"
#include "ui/qt/QtFace.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The Qt widget that shows a control.
inline QWidget* Widget(const ui::Control* control)
{
    return ui::qt::WidgetOf(*control);
}

// A press and a release of one mouse button at a point of a widget (its
// middle by default), delivered as Qt delivers the student's.
inline void PressAndRelease(QWidget* widget, Qt::MouseButton button, std::optional<QPointF> at = std::nullopt,
                            Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF point = at ? *at : QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(point);
    QMouseEvent press(QEvent::MouseButtonPress, point, global, button, button, modifiers);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, global, button, Qt::NoButton, modifiers);
    QApplication::sendEvent(widget, &release);
}

inline void PressAndRelease(const ui::Control* control, Qt::MouseButton button)
{
    PressAndRelease(Widget(control), button);
}

// A click as the student makes it: on a button, a left press and release.
inline void Click(const ui::Button* button)
{
    static_cast<QPushButton*>(Widget(button))->click();
}

inline void Click(const ui::Label* label)
{
    PressAndRelease(label, Qt::LeftButton);
}

// The real main window on the offscreen platform, with a clock the test sets
// and message boxes caught instead of shown. The window is shown, so its first
// activation has drawn the start state.
class WindowTest : public ::testing::Test {
protected:
    struct Message {
        std::string text, title;
    };

    void SetUp() override
    {
        clock = 36000;  // 10:00
        messages.clear();
        onMessage = nullptr;
        SetClockSource([this] { return clock; });
        ResetRandomGenerator();
        SetLanguage("en");  // a test that chose another language is over
        ui::SetMessageInterceptor([this](const std::string& text, const std::string& title) {
            messages.push_back({text, title});
            if (onMessage) onMessage();
        });
        window = std::make_unique<MainWindow>();
        window->show();
    }

    void TearDown() override
    {
        window.reset();
        ui::SetMessageInterceptor({});
        SetClockSource({});
    }

    Form& form() { return window->form(); }
    SimulatorState& state() { return window->form().state; }

    // One tick as the toolkit delivers it, at the clock reading `at`.
    void TickAt(float at)
    {
        clock = at;
        form().Timer1->Fire();
    }

    float clock = 0;
    std::vector<Message> messages;
    std::function<void()> onMessage;  // runs while a message box is "open"
    std::unique_ptr<MainWindow> window;
};
