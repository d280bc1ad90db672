#pragma once

#include "state/Palette.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace ui {

class Surface;

// A line control: two end points in twips, painted by the window it lies on.
class Line {
public:
    Line(Surface& surface, float x1, float y1, float x2, float y2, Colour colour, int penWidth = 1);
    void SetEnds(float x1, float y1, float x2, float y2);
    float X1() const { return x1_; }
    float Y1() const { return y1_; }
    float X2() const { return x2_; }
    float Y2() const { return y2_; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    Colour LineColour() const { return colour_; }
    int PenWidth() const { return width_; }

    void Paint(class QPainter& painter) const;
    QRect PixelBounds() const;

private:
    Surface& surface_;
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

    Shape(Surface& surface, Kind kind, float left, float top, float width, float height);
    void SetFill(Colour colour);  // solid fill in this colour
    void SetFillColour(Colour colour);
    Colour FillColour() const { return fill_; }
    bool Filled() const { return filled_; }
    void SetLeftTop(float left, float top);
    void SetWidth(float width);
    float Left() const { return left_; }
    float Top() const { return top_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    void Paint(class QPainter& painter) const;
    QRect PixelBounds() const;

private:
    void Changed(const QRect& before);

    Surface& surface_;
    Kind kind_;
    float left_, top_, width_, height_;
    Colour fill_ = 0;
    bool filled_ = false;
    bool visible_ = true;
};

// The window's client area: it paints its line and shape controls beneath its
// child widgets, in the order they were created.
class Surface : public QWidget {
public:
    explicit Surface(QWidget* parent = nullptr);
    Line& AddLine(float x1, float y1, float x2, float y2, Colour colour = 0, int penWidth = 1);
    Shape& AddShape(Shape::Kind kind, float left, float top, float width, float height);
    void Repaint(const QRect& pixels);

protected:
    void paintEvent(class QPaintEvent* event) override;

private:
    struct Entry {
        std::unique_ptr<Line> line;
        std::unique_ptr<Shape> shape;
    };
    std::vector<Entry> controls_;
};

}  // namespace ui
