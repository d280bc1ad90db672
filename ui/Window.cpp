// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Window.h"

#include "state/Translation.h"

namespace ui {

namespace {

template <typename Kind>
Kind& Keep(std::vector<std::unique_ptr<Control>>& controls, std::unique_ptr<Kind> control)
{
    Kind& kept = *control;
    controls.push_back(std::move(control));
    return kept;
}

}  // namespace

Window::Window(WindowFace& face) : face_(face) {}

// Timers stop before the controls they tick over go.
Window::~Window()
{
    for (auto& timer : timers_) timer->SetEnabled(false);
}

void Window::SetTitle(const std::string& title)
{
    title_ = title;
    face_.ShowTitle(title_);
}

Label& Window::AddLabel(ControlDesign design, const std::string& caption)
{
    Label& label = Keep(controls_, std::make_unique<Label>(std::move(design), caption));
    label.Attach(face_.MakeLabel(label));
    return label;
}

Button& Window::AddButton(ControlDesign design, const std::string& caption)
{
    Button& button = Keep(controls_, std::make_unique<Button>(std::move(design), caption));
    button.Attach(face_.MakeButton(button));
    return button;
}

TextBox& Window::AddTextBox(ControlDesign design, const std::string& text)
{
    TextBox& box = Keep(controls_, std::make_unique<TextBox>(std::move(design), text));
    box.Attach(face_.MakeTextBox(box));
    return box;
}

ListBox& Window::AddListBox(ControlDesign design)
{
    ListBox& list = Keep(controls_, std::make_unique<ListBox>(std::move(design)));
    list.Attach(face_.MakeListBox(list));
    return list;
}

Canvas& Window::AddCanvas(ControlDesign design, float left, float top, float width, float height)
{
    Canvas& canvas = Keep(controls_, std::make_unique<Canvas>(std::move(design), left, top, width, height));
    canvas.Attach(face_.MakeCanvas(canvas));
    return canvas;
}

Line& Window::AddLine(float x1, float y1, float x2, float y2, Colour colour, int penWidth)
{
    lines_.push_back(std::make_unique<Line>(*this, x1, y1, x2, y2, colour, penWidth));
    windowless_.push_back({lines_.back().get(), nullptr});
    return *lines_.back();
}

Shape& Window::AddShape(Shape::Kind kind, float left, float top, float width, float height)
{
    shapes_.push_back(std::make_unique<Shape>(*this, kind, left, top, width, height));
    windowless_.push_back({nullptr, shapes_.back().get()});
    return *shapes_.back();
}

Timer& Window::AddTimer(int intervalMs, bool enabled)
{
    timers_.push_back(std::make_unique<Timer>(intervalMs, enabled));
    Timer& timer = *timers_.back();
    timer.Attach(face_.MakeTimer(timer));
    return timer;
}

void Window::SetTabOrder(const std::vector<Control*>& order)
{
    face_.ApplyTabOrder(order);
}

void Window::Retranslate()
{
    face_.ShowReadingDirection(CurrentLanguage().rightToLeft);
    for (const auto& control : controls_) {
        ControlFace* face = control->Face();
        if (!face) continue;
        if (const auto* captioned = dynamic_cast<const Captioned*>(control.get())) face->ShowText(captioned->Shown());
        face->ShowHelp(control->Tooltip(), control->Description());
    }
}

void Window::Announce(const std::string& text)
{
    constexpr std::size_t kKept = 64;
    if (announcements_.size() == kKept) announcements_.erase(announcements_.begin());
    announcements_.push_back(text);
    ++announcementCount_;
    face_.ShowAnnouncement(text);
}

Control* Window::Find(const std::string& name) const
{
    for (const auto& control : controls_) {
        if (control->Name() == name) return control.get();
    }
    return nullptr;
}

}  // namespace ui
