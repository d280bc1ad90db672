#include "ui/Windowless.h"

#include "ui/QtColour.h"
#include "ui/Twips.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Twips beyond the window are of no interest; clamping keeps far-off or
// non-finite values away from the rasteriser.
double Clamped(float twips)
{
    if (!std::isfinite(twips)) return 0;
    return std::clamp(static_cast<double>(twips), -1e6, 1e6);
}

}  // namespace

Line::Line(Surface& surface, float x1, float y1, float x2, float y2, Colour colour, int penWidth)
    : surface_(surface), x1_(x1), y1_(y1), x2_(x2), y2_(y2), colour_(colour), width_(penWidth)
{
}

void Line::SetEnds(float x1, float y1, float x2, float y2)
{
    if (x1 == x1_ && y1 == y1_ && x2 == x2_ && y2 == y2_) return;
    const QRect before = PixelBounds();
    x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
    if (visible_) surface_.Repaint(before.united(PixelBounds()));
}

void Line::SetVisible(bool visible)
{
    if (visible == visible_) return;
    visible_ = visible;
    surface_.Repaint(PixelBounds());
}

QRect Line::PixelBounds() const
{
    const QPointF a = TwipsPoint(Clamped(x1_), Clamped(y1_));
    const QPointF b = TwipsPoint(Clamped(x2_), Clamped(y2_));
    const QRectF box = QRectF(a, b).normalized();
    const int margin = width_ + 2;
    return box.toAlignedRect().adjusted(-margin, -margin, margin, margin);
}

void Line::Paint(QPainter& painter) const
{
    if (!visible_) return;
    QPen pen(ToQColor(colour_));
    pen.setWidth(width_);
    painter.setPen(pen);
    painter.drawLine(TwipsPoint(Clamped(x1_), Clamped(y1_)), TwipsPoint(Clamped(x2_), Clamped(y2_)));
}

Shape::Shape(Surface& surface, Kind kind, float left, float top, float width, float height)
    : surface_(surface), kind_(kind), left_(left), top_(top), width_(width), height_(height)
{
}

void Shape::Changed(const QRect& before)
{
    if (visible_) surface_.Repaint(before.united(PixelBounds()));
}

void Shape::SetFill(Colour colour)
{
    filled_ = true;
    SetFillColour(colour);
}

void Shape::SetFillColour(Colour colour)
{
    if (colour == fill_) return;
    fill_ = colour;
    Changed(PixelBounds());
}

void Shape::SetLeftTop(float left, float top)
{
    if (left == left_ && top == top_) return;
    const QRect before = PixelBounds();
    left_ = left, top_ = top;
    Changed(before);
}

void Shape::SetWidth(float width)
{
    if (width == width_) return;
    const QRect before = PixelBounds();
    width_ = width;
    Changed(before);
}

void Shape::SetVisible(bool visible)
{
    if (visible == visible_) return;
    visible_ = visible;
    surface_.Repaint(PixelBounds());
}

QRect Shape::PixelBounds() const
{
    const QPointF a = TwipsPoint(Clamped(left_), Clamped(top_));
    const QPointF b = TwipsPoint(Clamped(left_ + std::max(0.0f, width_)), Clamped(top_ + height_));
    return QRectF(a, b).normalized().toAlignedRect().adjusted(-2, -2, 2, 2);
}

void Shape::Paint(QPainter& painter) const
{
    if (!visible_) return;
    double w = ToPixels(Clamped(std::max(0.0f, width_)));
    double h = ToPixels(Clamped(height_));
    QPointF origin = TwipsPoint(Clamped(left_), Clamped(top_));
    if (kind_ == Kind::Circle) {
        // A circle takes the smaller side and is centred in the control.
        const double side = std::min(w, h);
        origin += QPointF((w - side) / 2, (h - side) / 2);
        w = h = side;
    }
    // The outline is drawn inside the control's rectangle, one pixel wide.
    const QRectF box(origin.x() + 0.5, origin.y() + 0.5, std::max(0.0, w - 1), std::max(0.0, h - 1));
    painter.setPen(QPen(ToQColor(0), 1));
    painter.setBrush(filled_ ? QBrush(ToQColor(fill_)) : QBrush(Qt::NoBrush));
    if (kind_ == Kind::Rectangle) painter.drawRect(box);
    else painter.drawEllipse(box);
}

Surface::Surface(QWidget* parent) : QWidget(parent) {}

Line& Surface::AddLine(float x1, float y1, float x2, float y2, Colour colour, int penWidth)
{
    controls_.push_back({std::make_unique<Line>(*this, x1, y1, x2, y2, colour, penWidth), nullptr});
    return *controls_.back().line;
}

Shape& Surface::AddShape(Shape::Kind kind, float left, float top, float width, float height)
{
    controls_.push_back({nullptr, std::make_unique<Shape>(*this, kind, left, top, width, height)});
    return *controls_.back().shape;
}

void Surface::Repaint(const QRect& pixels)
{
    update(pixels);
}

void Surface::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRegion& region = event->region();
    painter.setClipRegion(region);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Moving a nucleus repaints a few small rectangles; only the controls
    // that reach into them are painted again.
    for (const Entry& entry : controls_) {
        if (entry.line) {
            if (entry.line->Visible() && region.intersects(entry.line->PixelBounds())) entry.line->Paint(painter);
        } else if (entry.shape->Visible() && region.intersects(entry.shape->PixelBounds())) {
            entry.shape->Paint(painter);
        }
    }
}

}  // namespace ui
