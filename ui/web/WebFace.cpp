// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/web/WebFace.h"

#include "state/Translation.h"

#include "ui/MessageBox.h"
#include "ui/web/PageCodes.h"
#include "ui/Zoom.h"

#include <emscripten.h>

#include <cstdint>
#include <string>

namespace {

ui::web::Page* thePage = nullptr;  // the main form's; its windowless layer is painted

// Every window's controls and timers, by the handles the page knows them by.
std::vector<ui::Control*> allControls;
std::vector<ui::Timer*> allTimers;

}  // namespace

// The page's side, in face.js.
extern "C" {
void orvane_use_container(const char* id);
int orvane_make_control(int kind, const char* name, int left, int top, int width, int height, int mono,
                        int pixelSize, int bold, int align, const char* text, const char* description,
                        const char* tooltip, int takesFocus);
void orvane_show_accessible(int handle, const char* name, const char* description);
void orvane_show_help(int handle, const char* tooltip, const char* description);
void orvane_tab_order(const char* handles);
void orvane_announce(const char* text);
void orvane_show_text(int handle, const char* text);
void orvane_show_caption(int handle, const char* text, int translated);
void orvane_show_visible(int handle, int visible);
void orvane_show_lines(int handle, const char* lines);
void orvane_canvas_changed(int handle, int left, int top, int width, int height);
void orvane_timer_start(int handle, int intervalMs);
void orvane_timer_stop(int handle);
void orvane_windowless_changed(int left, int top, int width, int height);
void orvane_windowless_item(int index, int kind, double a, double b, double c, double d, int colour, int width,
                            int filled, int visible);
void orvane_set_title(const char* title);
void orvane_show_direction(const char* container, int rightToLeft);
double orvane_pixel_ratio();
void orvane_take_bytes(char* buffer);
void orvane_download(const char* name, const char* bytes, int size);
}

// The message box waits for OK without blocking the browser: the handler's
// stack is set aside until the promise settles, so what the handler does
// after its box runs only once OK is pressed.
EM_ASYNC_JS(void, orvane_show_message, (const char* text, const char* title), {
    await Orvane.showMessage(UTF8ToString(text), UTF8ToString(title));
});

// The name the student gives a download, in the page's save dialog; the
// length of its UTF-8 bytes, or -1 when cancelled. orvane_take_bytes then
// copies them.
EM_ASYNC_JS(int, orvane_ask_save_name, (const char* title, const char* suggested, const char* kinds), {
    return await Orvane.askSaveName(UTF8ToString(title), UTF8ToString(suggested), UTF8ToString(kinds));
});

// A graph's picture composed on a canvas as the page shows it, as a PNG from
// the browser. Saved (copy 0): the PNG's length, its bytes following with
// orvane_take_bytes, or 0. To the clipboard (copy 1): a ClipboardResult.
EM_ASYNC_JS(int, orvane_picture_png, (int copy, const unsigned char* pixels, int width, int height, int deviceHeight,
                                      double scale, const char* lines, int textLeft, int firstBaseline,
                                      int lineHeight, int fontPixels), {
    const picture = Orvane.composePicture(pixels, width, height, deviceHeight, scale, UTF8ToString(lines), textLeft,
                                          firstBaseline, lineHeight, fontPixels);
    return await (copy ? Orvane.copyPng(picture) : Orvane.encodePng(picture));
});

namespace ui::web {

namespace {

std::string Joined(const std::vector<std::string>& lines)
{
    std::string joined;
    for (const std::string& line : lines) joined += line + '\n';
    return joined;
}

std::string TakeBytes(int size)
{
    if (size <= 0) return {};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    orvane_take_bytes(bytes.data());
    return bytes;
}

class WebControl : public ListFace {
public:
    explicit WebControl(int handle) : handle_(handle) {}
    void ShowText(const std::string& text) override { orvane_show_text(handle_, text.c_str()); }
    void ShowVisible(bool visible) override { orvane_show_visible(handle_, visible ? 1 : 0); }
    void ShowAccessible(const std::string& name, const std::string& description) override
    {
        orvane_show_accessible(handle_, name.c_str(), description.c_str());
    }
    void ShowHelp(const std::string& tooltip, const std::string& description) override
    {
        orvane_show_help(handle_, tooltip.c_str(), description.c_str());
    }
    void ShowLines(const std::vector<std::string>& lines) override
    {
        orvane_show_lines(handle_, Joined(lines).c_str());
    }

protected:
    int handle_;
};

// A label's or a button's caption. A translation may not fit the box the
// design gave the English caption: the page wraps it or makes its font
// smaller, as the desktop does, and leaves every English caption (and every
// number or name that no language translates) as the design draws it.
class WebCaption : public WebControl {
public:
    WebCaption(int handle, const Captioned& port) : WebControl(handle), port_(port) { ShowText(port.Shown()); }
    void ShowText(const std::string& text) override
    {
        orvane_show_caption(handle_, text.c_str(), text != port_.Caption() ? 1 : 0);
    }

private:
    const Captioned& port_;
};

class WebCanvas : public CanvasFace {
public:
    explicit WebCanvas(int handle) : handle_(handle) {}
    void AreaChanged(const PixelRect& a) override { orvane_canvas_changed(handle_, a.left, a.top, a.width, a.height); }
    void ShowVisible(bool visible) override { orvane_show_visible(handle_, visible ? 1 : 0); }
    void ShowAccessible(const std::string& name, const std::string& description) override
    {
        orvane_show_accessible(handle_, name.c_str(), description.c_str());
    }
    void ShowHelp(const std::string& tooltip, const std::string& description) override
    {
        orvane_show_help(handle_, tooltip.c_str(), description.c_str());
    }

private:
    int handle_;
};

class WebTimer : public TimerFace {
public:
    explicit WebTimer(int handle) : handle_(handle) {}
    void Start(int intervalMs) override { orvane_timer_start(handle_, intervalMs); }
    void Stop() override { orvane_timer_stop(handle_); }

private:
    int handle_;
};

int PicturePng(bool copy, const Picture& p)
{
    return orvane_picture_png(copy ? 1 : 0, p.graph.Bytes(), p.graph.Width(), p.graph.Height(), p.DeviceHeight(),
                              p.scale, Joined(p.lines).c_str(), Picture::kTextLeft, p.Baseline(0),
                              Picture::kLineHeight, Picture::kFont.PixelSize());
}

int Make(ElementKind kind, const Control& control, const std::string& text)
{
    const ControlDesign& design = control.Design();
    const PixelRect r = ToPixelRect(design.rect);
    return orvane_make_control(static_cast<int>(kind), design.name.c_str(), r.left, r.top, r.width, r.height,
                               design.font.face == FontFace::Mono ? 1 : 0, design.font.PixelSize(), design.font.bold ? 1 : 0,
                               static_cast<int>(design.align), text.c_str(), control.Description().c_str(), control.Tooltip().c_str(),
                               design.takesFocus ? 1 : 0);
}

}  // namespace

Page::Page(std::string container) : container_(std::move(container)), window_(*this)
{
    if (!thePage) thePage = this;
}

Page::~Page()
{
    if (thePage == this) thePage = nullptr;
    // Events for this window's controls reach nothing once it is gone.
    for (const auto& control : window_.Controls()) {
        for (ui::Control*& known : allControls) {
            if (known == control.get()) known = nullptr;
        }
    }
}

void Page::UseContainer() const
{
    orvane_use_container(container_.c_str());
}

void Page::ShowReadingDirection(bool rightToLeft)
{
    orvane_show_direction(container_.c_str(), rightToLeft ? 1 : 0);
}

void Page::ShowTitle(const std::string& title)
{
    orvane_set_title(title.c_str());
}

std::unique_ptr<ControlFace> Page::MakeLabel(Label& label)
{
    allControls.push_back(&label);
    UseContainer();
    return std::make_unique<WebCaption>(Make(ElementKind::Label, label, label.Shown()), label);
}

std::unique_ptr<ControlFace> Page::MakeButton(Button& button)
{
    allControls.push_back(&button);
    UseContainer();
    return std::make_unique<WebCaption>(Make(ElementKind::Button, button, button.Shown()), button);
}

std::unique_ptr<ControlFace> Page::MakeTextBox(TextBox& box)
{
    allControls.push_back(&box);
    UseContainer();
    return std::make_unique<WebControl>(Make(ElementKind::TextBox, box, box.Text()));
}

std::unique_ptr<ControlFace> Page::MakeListBox(ListBox& list)
{
    allControls.push_back(&list);
    UseContainer();
    auto face = std::make_unique<WebControl>(Make(ElementKind::ListBox, list, ""));
    face->ShowLines(list.Lines());
    return face;
}

std::unique_ptr<ControlFace> Page::MakeCanvas(Canvas& canvas)
{
    allControls.push_back(&canvas);
    UseContainer();
    return std::make_unique<WebCanvas>(Make(ElementKind::Canvas, canvas, ""));
}

std::unique_ptr<TimerFace> Page::MakeTimer(Timer& timer)
{
    allTimers.push_back(&timer);
    return std::make_unique<WebTimer>(static_cast<int>(allTimers.size()) - 1);
}

void Page::RepaintWindowless(const PixelRect& a)
{
    orvane_windowless_changed(a.left, a.top, a.width, a.height);
}

void Page::ShowMessage(const std::string& text, const std::string& title)
{
    orvane_show_message(MessageLines(text).c_str(), title.c_str());
}

void Page::ApplyTabOrder(const std::vector<Control*>& order)
{
    std::string handles;
    for (const Control* control : order) {
        const int handle = HandleOf(*control);
        if (handle >= 0) handles += std::to_string(handle) + ",";
    }
    orvane_tab_order(handles.c_str());
}

void Page::ShowAnnouncement(const std::string& text)
{
    orvane_announce(text.c_str());
}

int Page::HandleOf(const Control& control)
{
    for (std::size_t k = 0; k < allControls.size(); ++k) {
        if (allControls[k] == &control) return static_cast<int>(k);
    }
    return -1;
}

double Page::DevicePixelRatio()
{
    return orvane_pixel_ratio();
}

std::string Page::AskSaveName(const std::string& title, const std::string& suggested,
                              const std::vector<FileKind>& kinds)
{
    std::string described;
    for (const FileKind& kind : kinds) described += kind.description + " (." + kind.extension + ")\n";
    return TakeBytes(orvane_ask_save_name(title.c_str(), suggested.c_str(), described.c_str()));
}

std::string Page::WriteFile(const std::string& name, const std::string& bytes)
{
    // The browser saves the download where its settings say.
    orvane_download(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    return {};
}

std::string Page::EncodePng(const Picture& p)
{
    return TakeBytes(PicturePng(false, p));
}

std::string Page::CopyPicture(const Picture& p, const std::string&)
{
    const auto result = static_cast<ClipboardResult>(PicturePng(true, p));
    if (result == ClipboardResult::Copied) return {};
    const std::string instead = "\r\r" + Tr("Use Save Image As\u2026 to download the picture instead.");
    if (result == ClipboardResult::NoPictureClipboard) {
        return Tr("This browser does not let a web page put pictures on the clipboard.") + instead;
    }
    return Tr("The browser did not allow the picture to be copied to the clipboard.") + instead;
}

Control* Page::ControlAt(int handle)
{
    if (handle < 0 || handle >= static_cast<int>(allControls.size())) return nullptr;
    return allControls[static_cast<std::size_t>(handle)];
}

Timer* Page::TimerAt(int handle)
{
    if (handle < 0 || handle >= static_cast<int>(allTimers.size())) return nullptr;
    return allTimers[static_cast<std::size_t>(handle)];
}

void Page::PaintWindowless() const
{
    // One vector element per control, in order, sharp at any zoom; only the
    // elements whose attributes changed are touched.
    const auto& controls = window_.WindowlessControls();
    drawn_.resize(controls.size(), Drawn{-1, 0, 0, 0, 0, 0, 0, 0, 0});
    for (std::size_t k = 0; k < controls.size(); ++k) {
        const Window::Windowless& entry = controls[k];
        Drawn now{};
        if (entry.line) {
            const PaintedLine p = PaintGeometry(*entry.line);
            now = {static_cast<int>(VectorKind::Line), p.x1, p.y1, p.x2, p.y2, static_cast<int>(entry.line->LineColour()), entry.line->PenWidth(), 0,
                   entry.line->Visible() ? 1 : 0};
        } else {
            const PaintedBox b = PaintGeometry(*entry.shape);
            const VectorKind kind =
                entry.shape->ShapeKind() == Shape::Kind::Rectangle ? VectorKind::Rectangle : VectorKind::Ellipse;
            now = {static_cast<int>(kind), b.left, b.top, b.width, b.height,
                   static_cast<int>(entry.shape->FillColour()), 1, entry.shape->Filled() ? 1 : 0,
                   entry.shape->Visible() ? 1 : 0};
        }
        // A hidden control stays hidden whatever else changes.
        if (now == drawn_[k] || (!now.visible && !drawn_[k].visible && drawn_[k].kind >= 0)) continue;
        drawn_[k] = now;
        orvane_windowless_item(static_cast<int>(k), now.kind, now.a, now.b, now.c, now.d, now.colour, now.width,
                               now.filled, now.visible);
    }
}

}  // namespace ui::web

// The page's events, by the handle of the element they happened on.
extern "C" {

// The numbers of ui/web/PageCodes.h, for the page to read once.
EMSCRIPTEN_KEEPALIVE const char* orvane_codes()
{
    static const std::string codes = ui::web::PageCodesJson();
    return codes.c_str();
}

EMSCRIPTEN_KEEPALIVE void orvane_click(int handle)
{
    if (!thePage) return;
    auto* control = dynamic_cast<ui::Captioned*>(ui::web::Page::ControlAt(handle));
    if (control && control->onClick) control->onClick();
}

EMSCRIPTEN_KEEPALIVE void orvane_mouse_up(int handle, int button)
{
    if (!thePage) return;
    auto* control = dynamic_cast<ui::Button*>(ui::web::Page::ControlAt(handle));
    if (control && control->onMouseUp) control->onMouseUp(static_cast<ui::MouseButton>(button));
}

EMSCRIPTEN_KEEPALIVE void orvane_text_edited(int handle, const char* text)
{
    if (!thePage) return;
    if (auto* box = dynamic_cast<ui::TextBox*>(ui::web::Page::ControlAt(handle))) box->TextEdited(text);
}

EMSCRIPTEN_KEEPALIVE void orvane_key_up(int handle, int keyCode)
{
    if (!thePage) return;
    auto* box = dynamic_cast<ui::TextBox*>(ui::web::Page::ControlAt(handle));
    if (box && box->onKeyUp) box->onKeyUp(keyCode);
}

// A key pressed on a control with the focus, as ui::Key numbers it; 1 when
// the control used it.
EMSCRIPTEN_KEEPALIVE int orvane_key(int handle, int key)
{
    if (!thePage) return 0;
    ui::Control* control = ui::web::Page::ControlAt(handle);
    if (!control || !control->onKey || key < 0 || key > static_cast<int>(ui::Key::Other)) return 0;
    return control->onKey(static_cast<ui::Key>(key)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void orvane_tick(int handle)
{
    if (!thePage) return;
    if (ui::Timer* timer = ui::web::Page::TimerAt(handle)) timer->Fire();
}

// The drawing area of a canvas at `scale` device pixels per CSS pixel, four
// bytes a pixel (red, green, blue, alpha); its size is read after this call.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* orvane_canvas_pixels(int handle, double scale)
{
    if (!thePage) return nullptr;
    auto* canvas = dynamic_cast<ui::Canvas*>(ui::web::Page::ControlAt(handle));
    return canvas ? canvas->Render(scale).Bytes() : nullptr;
}

EMSCRIPTEN_KEEPALIVE int orvane_canvas_pixel_width(int handle, double scale)
{
    auto* canvas = thePage ? dynamic_cast<ui::Canvas*>(ui::web::Page::ControlAt(handle)) : nullptr;
    return canvas ? canvas->Render(scale).Width() : 0;
}

EMSCRIPTEN_KEEPALIVE int orvane_canvas_pixel_height(int handle, double scale)
{
    auto* canvas = thePage ? dynamic_cast<ui::Canvas*>(ui::web::Page::ControlAt(handle)) : nullptr;
    return canvas ? canvas->Render(scale).Height() : 0;
}

// The zoom as the desktop steps and fits it, and the form's size in CSS pixels.
EMSCRIPTEN_KEEPALIVE double orvane_next_zoom(double zoom, int direction)
{
    return ui::NextZoomStep(zoom, direction);
}

EMSCRIPTEN_KEEPALIVE double orvane_fit_zoom(double width, double height)
{
    return ui::FitZoom(width, height);
}

EMSCRIPTEN_KEEPALIVE double orvane_form_width()
{
    return ui::ToPixels(ui::kClientWidthTwips);
}

EMSCRIPTEN_KEEPALIVE double orvane_form_height()
{
    return ui::ToPixels(ui::kClientHeightTwips);
}

EMSCRIPTEN_KEEPALIVE void orvane_paint_windowless()
{
    if (thePage) thePage->PaintWindowless();
}

// The items of a picture box's context menu, one a line; empty for none.
EMSCRIPTEN_KEEPALIVE const char* orvane_menu_items(int handle)
{
    static std::string items;
    items.clear();
    auto* canvas = thePage ? dynamic_cast<ui::Canvas*>(ui::web::Page::ControlAt(handle)) : nullptr;
    if (canvas) {
        for (const std::string& item : canvas->menu) items += Tr(item) + '\n';
    }
    return items.c_str();
}

EMSCRIPTEN_KEEPALIVE void orvane_menu_choose(int handle, int item)
{
    if (!thePage) return;
    auto* canvas = dynamic_cast<ui::Canvas*>(ui::web::Page::ControlAt(handle));
    if (canvas && canvas->onMenu) canvas->onMenu(item);
}
}
