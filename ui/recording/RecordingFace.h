// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A face with no toolkit, for tests: it keeps what the port asked each
// control to show, as a screen would, and delivers the student's events the
// way the desktop and the page do. The handlers, the model and the form run
// on it unchanged, so their tests run wherever the core does: natively and as
// WebAssembly under Node.

#include "ui/Window.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ui::recording {

class RecordingFace : public WindowFace {
public:
    RecordingFace();
    ~RecordingFace() override;

    Window& PortWindow() { return window_; }

    // What a control's face was last told to show.
    struct Shown {
        std::string text;  // caption, or a text box's text
        std::string tooltip;
        bool visible = true;
        std::string name, description;  // for screen readers
        std::vector<std::string> lines;  // a list box's
        int changes = 0;                 // calls that reached the face
    };
    const Shown& ShownOf(const Control& control) const;

    struct Message {
        std::string text, title;
    };
    const std::vector<Message>& Messages() const { return messages_; }
    // Runs while a message box is "open", before the handler goes on.
    std::function<void(const Message&)> onMessage;

    const std::string& ShownTitle() const { return title_; }
    const std::vector<std::string>& Spoken() const { return spoken_; }
    const std::vector<Control*>& TabOrder() const { return tabOrder_; }
    // Whether the face was last told to run the timer.
    bool Running(const Timer& timer) const;

    // The student's events, delivered only as a face delivers them: never to
    // a hidden control. True when the event reached the control.
    bool Click(Captioned& control);
    // A press and release of a mouse button over the button.
    bool MouseUp(Button& button, MouseButton which);
    // Typing replaces the text box's text, then one key release follows for
    // the last character typed (13 for Enter).
    bool Type(TextBox& box, const std::string& text);
    bool KeyUp(TextBox& box, int keyCode);
    bool Press(Control& control, Key key);
    bool ChooseMenu(Canvas& canvas, int item);

    // WindowFace.
    void ShowTitle(const std::string& title) override;
    std::unique_ptr<ControlFace> MakeLabel(Label& label) override;
    std::unique_ptr<ControlFace> MakeButton(Button& button) override;
    std::unique_ptr<ControlFace> MakeTextBox(TextBox& box) override;
    std::unique_ptr<ControlFace> MakeListBox(ListBox& list) override;
    std::unique_ptr<ControlFace> MakeCanvas(Canvas& canvas) override;
    std::unique_ptr<TimerFace> MakeTimer(Timer& timer) override;
    void RepaintWindowless(const PixelRect& area) override;
    void ShowMessage(const std::string& text, const std::string& title) override;
    void ApplyTabOrder(const std::vector<Control*>& order) override;
    void ShowAnnouncement(const std::string& text) override;

private:
    std::unique_ptr<ControlFace> Record(const Control& control, const std::string& text);

    std::map<const Control*, Shown> shown_;
    std::map<const Timer*, bool> running_;
    std::vector<Message> messages_;
    std::string title_;
    std::vector<std::string> spoken_;
    std::vector<Control*> tabOrder_;
    Window window_;  // last, so it goes first: its controls still record as they go
};

}  // namespace ui::recording
