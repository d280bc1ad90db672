// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Windowless.h"

#include "ui/Window.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

PixelRect Union(const PixelRect& a, const PixelRect& b)
{
    const int left = std::min(a.left, b.left), top = std::min(a.top, b.top);
    const int right = std::max(a.left + a.width, b.left + b.width);
    const int bottom = std::max(a.top + a.height, b.top + b.height);
    return {left, top, right - left, bottom - top};
}

PixelRect Around(double x1, double y1, double x2, double y2, int margin)
{
    const int left = static_cast<int>(std::floor(std::min(x1, x2))) - margin;
    const int top = static_cast<int>(std::floor(std::min(y1, y2))) - margin;
    const int right = static_cast<int>(std::ceil(std::max(x1, x2))) + margin;
    const int bottom = static_cast<int>(std::ceil(std::max(y1, y2))) + margin;
    return {left, top, right - left, bottom - top};
}

}  // namespace

double ClampedTwips(float twips)
{
    if (!std::isfinite(twips)) return 0;
    return std::clamp(static_cast<double>(twips), -1e6, 1e6);
}

Line::Line(Window& window, float x1, float y1, float x2, float y2, Colour colour, int penWidth)
    : window_(window), x1_(x1), y1_(y1), x2_(x2), y2_(y2), colour_(colour), width_(penWidth)
{
}

void Line::SetEnds(float x1, float y1, float x2, float y2)
{
    if (x1 == x1_ && y1 == y1_ && x2 == x2_ && y2 == y2_) return;
    const PixelRect before = PixelBounds();
    x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
    if (visible_) window_.Repaint(Union(before, PixelBounds()));
}

void Line::SetVisible(bool visible)
{
    if (visible == visible_) return;
    visible_ = visible;
    window_.Repaint(PixelBounds());
}

PixelRect Line::PixelBounds() const
{
    const PaintedLine p = PaintGeometry(*this);
    return Around(p.x1, p.y1, p.x2, p.y2, width_ + 2);
}

PaintedLine PaintGeometry(const Line& line)
{
    return {ToPixels(ClampedTwips(line.X1())), ToPixels(ClampedTwips(line.Y1())), ToPixels(ClampedTwips(line.X2())),
            ToPixels(ClampedTwips(line.Y2()))};
}

Shape::Shape(Window& window, Kind kind, float left, float top, float width, float height)
    : window_(window), kind_(kind), left_(left), top_(top), width_(width), height_(height)
{
}

void Shape::Changed(const PixelRect& before)
{
    if (visible_) window_.Repaint(Union(before, PixelBounds()));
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
    const PixelRect before = PixelBounds();
    left_ = left, top_ = top;
    Changed(before);
}

void Shape::SetWidth(float width)
{
    if (width == width_) return;
    const PixelRect before = PixelBounds();
    width_ = width;
    Changed(before);
}

void Shape::SetVisible(bool visible)
{
    if (visible == visible_) return;
    visible_ = visible;
    window_.Repaint(PixelBounds());
}

PixelRect Shape::PixelBounds() const
{
    const double x1 = ToPixels(ClampedTwips(left_)), y1 = ToPixels(ClampedTwips(top_));
    const double x2 = ToPixels(ClampedTwips(left_ + std::max(0.0f, width_)));
    const double y2 = ToPixels(ClampedTwips(top_ + height_));
    return Around(x1, y1, x2, y2, 2);
}

PaintedBox PaintGeometry(const Shape& shape)
{
    double w = ToPixels(ClampedTwips(std::max(0.0f, shape.Width())));
    double h = ToPixels(ClampedTwips(shape.Height()));
    double x = ToPixels(ClampedTwips(shape.Left())), y = ToPixels(ClampedTwips(shape.Top()));
    if (shape.ShapeKind() == Shape::Kind::Circle) {
        const double side = std::min(w, h);
        x += (w - side) / 2;
        y += (h - side) / 2;
        w = h = side;
    }
    // The one-pixel outline lies inside the control's rectangle.
    return {x + 0.5, y + 0.5, std::max(0.0, w - 1), std::max(0.0, h - 1)};
}

}  // namespace ui
