// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/recording/RecordingFace.h"

namespace ui::recording {

namespace {

// What every control's face records: visibility and the screen-reader words.
template <typename Face>
class Recorded : public Face {
public:
    explicit Recorded(RecordingFace::Shown& shown) : shown_(shown) {}
    void ShowVisible(bool visible) override
    {
        shown_.visible = visible;
        ++shown_.changes;
    }
    void ShowAccessible(const std::string& name, const std::string& description) override
    {
        shown_.name = name;
        shown_.description = description;
        ++shown_.changes;
    }
    void ShowHelp(const std::string& tooltip, const std::string& description) override
    {
        shown_.tooltip = tooltip;
        if (shown_.description.empty()) shown_.description = description;
        ++shown_.changes;
    }

protected:
    RecordingFace::Shown& shown_;
};

class RecordedControl : public Recorded<ListFace> {
public:
    using Recorded::Recorded;
    void ShowText(const std::string& text) override
    {
        shown_.text = text;
        ++shown_.changes;
    }
    void ShowLines(const std::vector<std::string>& lines) override
    {
        shown_.lines = lines;
        ++shown_.changes;
    }
};

class RecordedCanvas : public Recorded<CanvasFace> {
public:
    using Recorded::Recorded;
    void AreaChanged(const PixelRect&) override { ++shown_.changes; }
};

class RecordedTimer : public TimerFace {
public:
    explicit RecordedTimer(bool& running) : running_(running) {}
    void Start(int) override { running_ = true; }
    void Stop() override { running_ = false; }

private:
    bool& running_;
};

}  // namespace

RecordingFace::RecordingFace() : window_(*this) {}

RecordingFace::~RecordingFace() = default;

const RecordingFace::Shown& RecordingFace::ShownOf(const Control& control) const
{
    static const Shown none;
    const auto found = shown_.find(&control);
    return found == shown_.end() ? none : found->second;
}

bool RecordingFace::Running(const Timer& timer) const
{
    const auto found = running_.find(&timer);
    return found != running_.end() && found->second;
}

std::unique_ptr<ControlFace> RecordingFace::Record(const Control& control, const std::string& text)
{
    Shown& shown = shown_[&control];
    shown.text = text;
    shown.visible = control.Visible();
    shown.tooltip = control.Tooltip();
    return std::make_unique<RecordedControl>(shown);
}

bool RecordingFace::Click(Captioned& control)
{
    if (!control.Visible()) return false;
    if (control.onClick) control.onClick();
    return true;
}

bool RecordingFace::MouseUp(Button& button, MouseButton which)
{
    if (!button.Visible()) return false;
    // A left press and release is also the button's click, which comes first.
    if (which == MouseButton::Left && button.onClick) button.onClick();
    if (button.onMouseUp) button.onMouseUp(which);
    return true;
}

bool RecordingFace::Type(TextBox& box, const std::string& text)
{
    if (!box.Visible()) return false;
    box.TextEdited(text);
    shown_[&box].text = text;
    if (!text.empty()) KeyUp(box, static_cast<unsigned char>(text.back()));
    return true;
}

bool RecordingFace::KeyUp(TextBox& box, int keyCode)
{
    if (!box.Visible()) return false;
    if (box.onKeyUp) box.onKeyUp(keyCode);
    return true;
}

bool RecordingFace::Press(Control& control, Key key)
{
    if (!control.Visible()) return false;
    return control.onKey && control.onKey(key);
}

bool RecordingFace::ChooseMenu(Canvas& canvas, int item)
{
    if (!canvas.Visible() || item < 0 || item >= static_cast<int>(canvas.menu.size())) return false;
    if (canvas.onMenu) canvas.onMenu(item);
    return true;
}

void RecordingFace::ShowTitle(const std::string& title)
{
    title_ = title;
}

std::unique_ptr<ControlFace> RecordingFace::MakeLabel(Label& label)
{
    return Record(label, label.Shown());
}

std::unique_ptr<ControlFace> RecordingFace::MakeButton(Button& button)
{
    return Record(button, button.Shown());
}

std::unique_ptr<ControlFace> RecordingFace::MakeTextBox(TextBox& box)
{
    return Record(box, box.Text());
}

std::unique_ptr<ControlFace> RecordingFace::MakeListBox(ListBox& list)
{
    auto face = Record(list, "");
    shown_[&list].lines = list.Lines();
    return face;
}

std::unique_ptr<ControlFace> RecordingFace::MakeCanvas(Canvas& canvas)
{
    Shown& shown = shown_[&canvas];
    shown.visible = canvas.Visible();
    shown.tooltip = canvas.Tooltip();
    return std::make_unique<RecordedCanvas>(shown);
}

std::unique_ptr<TimerFace> RecordingFace::MakeTimer(Timer& timer)
{
    return std::make_unique<RecordedTimer>(running_[&timer]);
}

void RecordingFace::RepaintWindowless(const PixelRect&) {}

void RecordingFace::ShowMessage(const std::string& text, const std::string& title)
{
    messages_.push_back({text, title});
    if (onMessage) onMessage(messages_.back());
}

void RecordingFace::ApplyTabOrder(const std::vector<Control*>& order)
{
    tabOrder_ = order;
}

void RecordingFace::ShowAnnouncement(const std::string& text)
{
    spoken_.push_back(text);
}

}  // namespace ui::recording
