// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The windowed controls of the main window as the handlers see them: plain
// C++ objects that keep what they show. A face (the Qt widgets, or the DOM
// elements of the web page) shows each one as the real element of its kind,
// named as the control, so that screen readers and automation see it, and
// passes the student's events back.

#include "ui/Fonts.h"
#include "ui/Geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

enum class Align { Left, Centre, Right };

// Mouse buttons as the handlers see them, with the classic API's numbers.
enum class MouseButton { Left = 1, Right = 2, Middle = 4, Other = 8 };

// Key codes of the key-up event, as the classic keyboard API numbers them.
inline constexpr int kEnterKey = 13;

// Keys pressed on a control that has the focus, as the faces report them;
// a key held down is reported again at the keyboard's repeat rate.
enum class Key { Left, Right, Minus, Plus, Space, Enter, Other };

// What every windowed control is made from: its name, place, font and the
// alignment of its text, and what screen readers, tooltips and the keyboard
// make of it.
struct ControlDesign {
    std::string name;
    Rect rect;
    Font font = kDefaultFont;
    Align align = Align::Left;
    std::string description = {};  // what a screen reader says of it beyond its name
    std::string tooltip = {};      // what the mouse buttons and keys do on it
    bool takesFocus = false;       // a label or picture box the keyboard can reach
};

// A face shows one control; the port calls it after every change.
class ControlFace {
public:
    virtual ~ControlFace() = default;
    virtual void ShowText(const std::string& text) = 0;  // caption, or a text box's text
    virtual void ShowVisible(bool visible) = 0;
    // What assistive technology reads: the name, and for a graph what it shows.
    virtual void ShowAccessible(const std::string& name, const std::string& description) = 0;
    // The tooltip and the screen reader's description of its design, again
    // after the student chose another language.
    virtual void ShowHelp(const std::string& /*tooltip*/, const std::string& /*description*/) {}
};

class Control {
public:
    explicit Control(ControlDesign design) : design_(std::move(design)) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const ControlDesign& Design() const { return design_; }
    const std::string& Name() const { return design_.name; }
    // The design's tooltip and description in the student's language.
    std::string Tooltip() const;
    std::string Description() const;
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    // The name a screen reader gives the control ("Z1 shim, 0") and, for a
    // graph, a description of what it shows. Only changes reach the face.
    const std::string& AccessibleName() const { return accessibleName_; }
    const std::string& AccessibleDescription() const { return accessibleDescription_; }
    void SetAccessible(const std::string& name, const std::string& description);

    // A key pressed while the control has the focus; true when it was used.
    // Unused keys keep their usual meaning (Space presses a button).
    std::function<bool(Key)> onKey;

    void Attach(std::unique_ptr<ControlFace> face);
    ControlFace* Face() const { return face_.get(); }

private:
    ControlDesign design_;
    bool visible_ = true;
    std::string accessibleName_, accessibleDescription_;
    std::unique_ptr<ControlFace> face_;
};

// A control showing a caption that a click acts on: a label or a button.
// The caption is kept as the program writes it, in English, and the handlers
// read it so; the face shows it in the student's language, looked up whole in
// the catalogue (a number or a shim's name, which it does not hold, shows as
// it is).
class Captioned : public Control {
public:
    Captioned(ControlDesign design, std::string caption);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    std::string Shown() const;

    std::function<void()> onClick;

private:
    std::string caption_;
};

class Label : public Captioned {
public:
    using Captioned::Captioned;
};

class Button : public Captioned {
public:
    using Captioned::Captioned;

    // A release of any mouse button over the button, once per release.
    std::function<void(MouseButton)> onMouseUp;
};

class TextBox : public Control {
public:
    TextBox(ControlDesign design, std::string text);
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    // The face reports what the student typed; no event runs.
    void TextEdited(const std::string& text) { text_ = text; }

    // Key releases, with the key code of the classic keyboard API (13 for
    // Enter, the character for printable keys, 0 for the rest).
    std::function<void(int keyCode)> onKeyUp;

private:
    std::string text_;
};

class ListFace : public ControlFace {
public:
    virtual void ShowLines(const std::vector<std::string>& lines) = 0;
    void ShowText(const std::string&) override {}
};

class ListBox : public Control {
public:
    explicit ListBox(ControlDesign design);
    void Clear();
    void AddItem(const std::string& line);
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

}  // namespace ui
