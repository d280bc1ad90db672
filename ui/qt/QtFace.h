// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The desktop face of the port: every control is the Qt widget of its kind,
// named as the control, on one client-area widget that also paints the line
// and shape controls.

#include "ui/Window.h"

#include <QFont>
#include <QImage>
#include <QWidget>

class QLabel;

namespace ui::qt {

QFont ToQFont(const Font& font);

// The client area of the form's design, 1118 x 622 at zoom 1, at a zoom.
QSize DesignSize(double zoom);

// The client area: makes the widgets of the controls as the window adds
// them and paints the windowless controls beneath them.
class Surface : public QWidget, public WindowFace, public FaceServices {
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
    void ApplyTabOrder(const std::vector<Control*>& order) override;
    void ShowAnnouncement(const std::string& text) override;
    void ShowReadingDirection(bool rightToLeft) override;
    FaceServices* Services() override { return this; }

    // The form is drawn at this many logical pixels to one of its design,
    // the largest that fits the client area, centred in it. Controls, fonts,
    // pens and the graphs are laid out and drawn afresh at the scale, never
    // stretched from a bitmap.
    double FormScale() const { return scale_; }
    QPoint FormOffset() const { return offset_; }

    // Each face widget lays itself out again at the form's scale.
    class Placed {
    public:
        virtual ~Placed() = default;
        virtual void Place(double scale, QPoint offset) = 0;
    };

    // Files, pictures and the clipboard.
    double DevicePixelRatio() override;
    std::string AskSaveName(const std::string& title, const std::string& suggested,
                            const std::vector<FileKind>& kinds) override;
    std::string WriteFile(const std::string& name, const std::string& bytes) override;
    std::string EncodePng(const Picture& picture) override;
    std::string CopyPicture(const Picture& picture, const std::string& svg) override;

protected:
    void paintEvent(class QPaintEvent* event) override;
    void resizeEvent(class QResizeEvent* event) override;

private:
    void Fit();
    template <typename Face, typename Port>
    std::unique_ptr<ControlFace> Make(Port& port);

    Window window_;
    std::vector<Placed*> placed_;
    double scale_ = 1;
    QPoint offset_;
    QLabel* announcer_ = nullptr;
};

// A graph's picture as the desktop composes it: the graph's pixels unchanged,
// the text under it in the window's font, at the picture's scale, with a
// density that gives it its on-screen size in a document.
QImage PictureImage(const Picture& picture);

// The widget that shows a control (for tests and tools that drive the window
// through Qt's own event delivery).
QWidget* WidgetOf(const Control& control);

// What screen readers see of the face's widgets: a picture box is a graphic,
// a label that takes the focus a button. Installed once per application.
void InstallAccessibility();

}  // namespace ui::qt
