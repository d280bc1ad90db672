// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Accessibility.h"
#include "app/FormLayout.h"
#include "app/StartUp.h"
#include "field/RedrawShimAndLock.h"
#include "form/Form.h"
#include "state/Clock.h"
#include "state/Random.h"
#include "state/Translation.h"
#include "ui/Canvas.h"
#include "ui/Controls.h"
#include "ui/Timer.h"
#include "ui/Windowless.h"
#include "ui/recording/RecordingFace.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The main window's form on the recording face, built, loaded and activated
// as both faces do it, with a clock the test sets. No toolkit: these tests
// run natively and as WebAssembly.
class FormTest : public ::testing::Test {
protected:
    using Message = ui::recording::RecordingFace::Message;

    void SetUp() override
    {
        clock = 36000;  // 10:00
        messages.clear();
        SetClockSource([this] { return clock; });
        ResetRandomGenerator();
        SetLanguage("en");  // a test that chose another language is over
        Open(Start::Run);
    }

    void TearDown() override
    {
        Close();
        SetClockSource({});
    }

    enum class Start { Run, Skip };  // Skip leaves the design state
    // A new window; Run also loads and activates it, as start-up does.
    void Open(Start start)
    {
        Close();
        face_ = std::make_unique<ui::recording::RecordingFace>();
        face_->onMessage = [this](const Message& message) {
            messages.push_back(message);
            if (onMessage) onMessage();
        };
        form_ = std::make_unique<Form>();
        access_ = std::make_unique<Accessibility>();
        CreateForm(face_->PortWindow(), *form_);
        WireEvents(*form_, *access_);
        if (start == Start::Skip) return;
        Form_Load(*form_);
        Activate();
    }

    // The window's one activation, and what a screen reader is told after it.
    void Activate()
    {
        Form_Activate(*form_);
        access_->AfterAction(*form_);
    }

    Form& form() { return *form_; }
    SimulatorState& state() { return form_->state; }
    ui::recording::RecordingFace& face() { return *face_; }
    Accessibility& access() { return *access_; }

    // One tick as the toolkit delivers it, at the clock reading `at`.
    void TickAt(float at)
    {
        clock = at;
        form().Timer1->Fire();
    }

    // The student's events, delivered as the faces deliver them.
    void Click(ui::Captioned* control) { EXPECT_TRUE(face_->Click(*control)) << control->Name() << " is hidden"; }
    void Release(ui::Button* button, ui::MouseButton which)
    {
        EXPECT_TRUE(face_->MouseUp(*button, which)) << button->Name() << " is hidden";
    }
    void Type(ui::TextBox* box, const std::string& text)
    {
        EXPECT_TRUE(face_->Type(*box, text)) << box->Name() << " is hidden";
    }
    void Enter(ui::TextBox* box) { face_->KeyUp(*box, ui::kEnterKey); }

    float clock = 0;
    std::vector<Message> messages;    // every message box, oldest first
    std::function<void()> onMessage;  // runs while a message box is "open"

private:
    void Close()
    {
        form_.reset();
        access_.reset();
        face_.reset();
    }

    // The face outlives the form and the accessibility that point into it.
    std::unique_ptr<ui::recording::RecordingFace> face_;
    std::unique_ptr<Form> form_;
    std::unique_ptr<Accessibility> access_;
};
