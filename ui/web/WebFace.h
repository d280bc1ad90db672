// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The web face of the port: every control is the HTML element of its kind
// (button, input, list, label text, canvas) with the control's name as its
// id, placed at its twips / 15 CSS pixels on the page's form. The windowless
// lines and shapes are vector elements in one layer beneath the controls.
// Events come back from the page through the exported functions of
// WebFace.cpp.

#include "ui/Window.h"

#include <vector>

namespace ui::web {

class Page : public WindowFace, public FaceServices {
public:
    // The page's element that holds the window's controls: the main form,
    // or the Lab's under it.
    explicit Page(std::string container = "Form");
    ~Page() override;

    Window& PortWindow() { return window_; }

    void ShowTitle(const std::string& title) override;
    void ShowReadingDirection(bool rightToLeft) override;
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
    FaceServices* Services() override { return this; }
    // Files, pictures and the clipboard, through the browser.
    double DevicePixelRatio() override;
    std::string AskSaveName(const std::string& title, const std::string& suggested,
                            const std::vector<FileKind>& kinds) override;
    std::string WriteFile(const std::string& name, const std::string& bytes) override;
    std::string EncodePng(const Picture& picture) override;
    std::string CopyPicture(const Picture& picture, const std::string& svg) override;

    // What the page's events reach, by the handle the page was given; the
    // handles of every window's controls are the page's one numbering.
    static Control* ControlAt(int handle);
    static int HandleOf(const Control& control);
    static Timer* TimerAt(int handle);
    // Brings the page's vector elements up to date with the lines and shapes.
    void PaintWindowless() const;

private:
    void UseContainer() const;

    std::string container_;
    Window window_;
    // What the page last drew of each line and shape: only changes are sent.
    struct Drawn {
        int kind;
        double a, b, c, d;
        int colour, width, filled, visible;
        friend bool operator==(const Drawn&, const Drawn&) = default;
    };
    mutable std::vector<Drawn> drawn_;
};

}  // namespace ui::web
