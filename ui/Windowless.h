// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Geometry.h"
#include "ui/Palette.h"

namespace ui {

class Window;

// A line control: two end points in twips, painted by the window it lies on.
class Line {
public:
    Line(Window& window, float x1, float y1, float x2, float y2, Colour colour, int penWidth = 1);
    void SetEnds(float x1, float y1, float x2, float y2);
    float X1() const { return x1_; }
    float Y1() const { return y1_; }
    float X2() const { return x2_; }
    float Y2() const { return y2_; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    Colour LineColour() const { return colour_; }
    int PenWidth() const { return width_; }

    // The logical pixels the line may touch, with its pen.
    PixelRect PixelBounds() const;

private:
    Window& window_;
    float x1_, y1_, x2_, y2_;
    Colour colour_;
    int width_;
    bool visible_ = true;
};

// A shape control: rectangle, oval or circle, outlined in black and optionally
// filled, at a position and size in twips.
class Shape {
public:
    enum class Kind { Rectangle, Oval, Circle };

    Shape(Window& window, Kind kind, float left, float top, float width, float height);
    void SetFill(Colour colour);  // solid fill in this colour
    void SetFillColour(Colour colour);
    Colour FillColour() const { return fill_; }
    bool Filled() const { return filled_; }
    Kind ShapeKind() const { return kind_; }
    void SetLeftTop(float left, float top);
    void SetWidth(float width);
    float Left() const { return left_; }
    float Top() const { return top_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    PixelRect PixelBounds() const;

private:
    void Changed(const PixelRect& before);

    Window& window_;
    Kind kind_;
    float left_, top_, width_, height_;
    Colour fill_ = 0;
    bool filled_ = false;
    bool visible_ = true;
};

// Twips beyond the window are of no interest: far-off or non-finite values are
// brought into a range every rasteriser takes.
double ClampedTwips(float twips);

// Where a face paints the two kinds, in logical pixels with fractions: the
// line from end to end, and the box whose outline runs through the middle of
// the shape's outermost pixels (a circle takes the smaller side, centred).
struct PaintedLine {
    double x1, y1, x2, y2;
};
PaintedLine PaintGeometry(const Line& line);
struct PaintedBox {
    double left, top, width, height;
};
PaintedBox PaintGeometry(const Shape& shape);

}  // namespace ui
