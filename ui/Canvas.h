#pragma once

#include "state/Palette.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace ui {

// A picture box: a drawing area with a user coordinate system, inside a sunken
// border two pixels wide. It keeps what was drawn since its last clear, in user
// units for readers and in pixels for painting, and paints only in paintEvent,
// so drawings survive the window being covered, minimised or moved and stay
// sharp at any device pixel ratio.
class Canvas : public QWidget {
public:
    static constexpr int kBorder = 2;  // pixels of sunken border on each side

    struct Item {
        enum class Kind { Line, Point } kind;
        float x1, y1, x2, y2;  // user units; a point has x2 == x1, y2 == y1
        Colour colour;
        int width;
    };

    Canvas(QWidget* parent, const char* name, float left, float top, float width, float height);

    // The user coordinate system; a negative height makes y grow upwards.
    void SetScale(float left, float top, float width, float height);
    void SetScaleWidth(float width);
    float ScaleLeft() const { return left_; }
    float ScaleTop() const { return top_; }
    float ScaleWidth() const { return width_; }
    float ScaleHeight() const { return height_; }

    void DrawLine(float x1, float y1, float x2, float y2, Colour colour, int penWidth = 1);
    // A single point. Points that fall on a pixel already set in the same colour
    // are kept once, so a trace of any length holds a bounded number of items.
    void DrawPoint(float x, float y, Colour colour);
    void Clear();

    const std::vector<Item>& Items() const { return items_; }

    // Paints the canvas into an image, as the screen would show it (for tests
    // and benchmarks).
    QImage Snapshot(qreal devicePixelRatio = 1.0);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Stroke {
        float x1, y1, x2, y2;  // logical pixels inside the drawing area
        Colour colour;
        int width;
        bool point;
    };

    QSizeF AreaSize() const;
    QPointF ToPixels(float x, float y) const;
    void RenderPending();
    void RenderStrokes(QImage& image, std::size_t from) const;

    float left_, top_, width_, height_;
    std::vector<Item> items_;
    std::vector<Stroke> strokes_;
    std::unordered_set<std::uint64_t> pointPixels_;
    QImage image_;
    std::size_t rendered_ = 0;
};

}  // namespace ui
