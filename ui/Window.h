// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Canvas.h"
#include "ui/Controls.h"
#include "ui/Files.h"
#include "ui/Picture.h"
#include "ui/Timer.h"
#include "ui/Windowless.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class FaceServices;

// What every face does for the window: make the face of each control as it
// is added, paint the windowless controls, show message boxes and speak.
class WindowFace {
public:
    virtual ~WindowFace() = default;
    virtual void ShowTitle(const std::string& title) = 0;
    virtual std::unique_ptr<ControlFace> MakeLabel(Label& label) = 0;
    virtual std::unique_ptr<ControlFace> MakeButton(Button& button) = 0;
    virtual std::unique_ptr<ControlFace> MakeTextBox(TextBox& box) = 0;
    virtual std::unique_ptr<ControlFace> MakeListBox(ListBox& list) = 0;
    virtual std::unique_ptr<ControlFace> MakeCanvas(Canvas& canvas) = 0;
    virtual std::unique_ptr<TimerFace> MakeTimer(Timer& timer) = 0;
    // The line and shape controls changed within these logical pixels.
    virtual void RepaintWindowless(const PixelRect& area) = 0;
    // Modal: returns when the student has pressed OK.
    virtual void ShowMessage(const std::string& text, const std::string& title) = 0;
    // The order Tab takes through the controls.
    virtual void ApplyTabOrder(const std::vector<Control*>& order) = 0;
    // Said once by a screen reader, without moving the focus.
    virtual void ShowAnnouncement(const std::string& text) = 0;
    // Captions read right to left inside their controls (Arabic), or left to
    // right; the form's layout and its graphs stay as they are.
    virtual void ShowReadingDirection(bool /*rightToLeft*/) {}

    // What the face offers beyond the form, or nothing (a face for tests).
    virtual FaceServices* Services() { return nullptr; }
};

// What a face may offer to take results out of the window: files, pictures
// and the clipboard.
class FaceServices {
public:
    virtual ~FaceServices() = default;
    // Device pixels to a logical pixel on the screen the window is on.
    virtual double DevicePixelRatio() = 0;
    // See ui/Files.h.
    virtual std::string AskSaveName(const std::string& title, const std::string& suggested,
                                    const std::vector<FileKind>& kinds) = 0;
    // Writes the whole file under the name or, on failure, leaves whatever
    // was there untouched and no part of the new one. Returns why it failed,
    // in plain words, or nothing. In the browser the file is downloaded.
    virtual std::string WriteFile(const std::string& name, const std::string& bytes) = 0;
    // The picture as a PNG file's bytes, at its scale; empty if it could not
    // be made.
    virtual std::string EncodePng(const Picture& picture) = 0;
    // Puts the picture on the clipboard (with the SVG beside it where the
    // platform takes both). Returns why it could not, or nothing.
    virtual std::string CopyPicture(const Picture& picture, const std::string& svg) = 0;
};

// The one window: it owns every control, in the order it was added, and hands
// each to its face.
class Window {
public:
    explicit Window(WindowFace& face);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    WindowFace& Face() { return face_; }
    // Files, pictures and the clipboard, where the face offers them.
    FaceServices* Services() { return face_.Services(); }

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);

    Label& AddLabel(ControlDesign design, const std::string& caption);
    Button& AddButton(ControlDesign design, const std::string& caption);
    TextBox& AddTextBox(ControlDesign design, const std::string& text);
    ListBox& AddListBox(ControlDesign design);
    Canvas& AddCanvas(ControlDesign design, float left, float top, float width, float height);
    Line& AddLine(float x1, float y1, float x2, float y2, Colour colour = 0, int penWidth = 1);
    Shape& AddShape(Shape::Kind kind, float left, float top, float width, float height);
    Timer& AddTimer(int intervalMs, bool enabled);

    // The windowed controls, in the order they were added (the reading order
    // of the form).
    const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
    Control* Find(const std::string& name) const;

    // The line and shape controls, painted beneath the windowed ones in the
    // order they were added.
    struct Windowless {
        const Line* line;
        const Shape* shape;
    };
    const std::vector<Windowless>& WindowlessControls() const { return windowless_; }

    void Repaint(const PixelRect& area) { face_.RepaintWindowless(area); }

    // Tab and Shift+Tab move through these controls in this order.
    void SetTabOrder(const std::vector<Control*>& order);

    // Every caption, tooltip and description shown again in the language now
    // in use. What the program composes (names, titles, messages) it writes
    // again itself.
    void Retranslate();

    // A short spoken update (a screen reader's live region).
    void Announce(const std::string& text);
    // Everything announced so far, oldest first (for tests; the last 64).
    const std::vector<std::string>& Announcements() const { return announcements_; }
    int AnnouncementCount() const { return announcementCount_; }

private:
    WindowFace& face_;
    std::string title_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<std::unique_ptr<Line>> lines_;
    std::vector<std::unique_ptr<Shape>> shapes_;
    std::vector<Windowless> windowless_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::string> announcements_;
    int announcementCount_ = 0;
};

}  // namespace ui
