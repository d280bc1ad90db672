#pragma once

// The desktop face of the port: every control is the Qt widget of its kind,
// named as the control, on one client-area widget that also paints the line
// and shape controls.

#include "ui/Window.h"

#include <QFont>
#include <QImage>
#include <QWidget>

namespace ui::qt {

QFont ToQFont(const Font& font);

// The client area: makes the widgets of the controls as the window adds
// them and paints the windowless controls beneath them.
class Surface : public QWidget, public WindowFace {
public:
    explicit Surface(QWidget* parent = nullptr);

    // The port window over this surface.
    Window& PortWindow() { return window_; }

    void ShowTitle(const std::string& title) override;
    std::unique_ptr<ControlFace> MakeLabel(Label& label) override;
    std::unique_ptr<ControlFace> MakeButton(Button& button) override;
    std::unique_ptr<ControlFace> MakeTextBox(TextBox& box) override;
    std::unique_ptr<ControlFace> MakeListBox(ListBox& list) override;
    std::unique_ptr<ControlFace> MakeCanvas(Canvas& canvas) override;
    std::unique_ptr<TimerFace> MakeTimer(Timer& timer) override;
    void RepaintWindowless(const PixelRect& area) override;
    void ShowMessage(const std::string& text, const std::string& title) override;
    double DevicePixelRatio() override;
    std::string AskSaveName(const std::string& title, const std::string& suggested,
                            const std::vector<FileKind>& kinds) override;
    std::string WriteFile(const std::string& name, const std::string& bytes) override;
    std::string EncodePng(const Picture& picture) override;
    std::string CopyPicture(const Picture& picture, const std::string& svg) override;

protected:
    void paintEvent(class QPaintEvent* event) override;

private:
    Window window_;
};

// A graph's picture as the desktop composes it: the graph's pixels unchanged,
// the text under it in the window's font, at the picture's scale, with a
// density that gives it its on-screen size in a document.
QImage PictureImage(const Picture& picture);

// The widget that shows a control (for tests and tools that drive the window
// through Qt's own event delivery).
QWidget* WidgetOf(const Control& control);

}  // namespace ui::qt
