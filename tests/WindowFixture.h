#pragma once

#include "app/Form.h"
#include "app/MainWindow.h"
#include "state/Clock.h"
#include "state/Random.h"
#include "ui/Canvas.h"
#include "ui/Controls.h"
#include "ui/MessageBox.h"
#include "ui/Timer.h"
#include "ui/Windowless.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
