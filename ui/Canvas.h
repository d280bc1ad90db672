// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Controls.h"
#include "ui/Palette.h"
#include "ui/Raster.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace ui {

// Clips the segment to the box (left <= x <= right, top <= y <= bottom);
// false when nothing of it is left. Far-off and non-finite ends are handled.
bool ClipSegmentToBox(double& x1, double& y1, double& x2, double& y2, double left, double top, double right,
                      double bottom);

// What a face does for a picture box: paint the logical pixels of the
// drawing area that changed (x and y from the area's top left corner).
class CanvasFace : public ControlFace {
public:
    virtual void AreaChanged(const PixelRect& area) = 0;
    void ShowText(const std::string&) override {}
};

// A picture box: a drawing area with a user coordinate system, inside a sunken
// border two pixels wide. It keeps what was drawn since its last clear, in user
// units for readers and in logical pixels for painting; the face paints it from
// Render, so drawings survive the window being covered, and stay sharp at any
// pixel density.
class Canvas : public Control {
public:
    static constexpr int kBorder = 2;  // pixels of sunken border on each side
    static constexpr Colour kBackground = 0x000000;  // the window-frame colour of the classic scheme

    struct Item {
        enum class Kind { Line, Point } kind;
        float x1, y1, x2, y2;  // user units; a point has x2 == x1, y2 == y1
        Colour colour;
        int width;
    };

    // `left`, `top`, `width`, `height`: the user coordinate system at creation.
    Canvas(ControlDesign design, float left, float top, float width, float height);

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
    // True when the point was kept as a new item.
    bool DrawPoint(float x, float y, Colour colour);
    void Clear();

    const std::vector<Item>& Items() const { return items_; }

    // The drawing area in logical pixels.
    int AreaWidth() const { return areaWidth_; }
    int AreaHeight() const { return areaHeight_; }

    // The drawing area at `scale` device pixels to a logical pixel, in the
    // face's byte order, brought up to date with what was drawn since the
    // last call.
    const PixelImage& Render(double scale, PixelOrder order = PixelOrder::Rgba);
    // A fresh picture of everything drawn (for tests, export and benchmarks).
    PixelImage Snapshot(double scale = 1.0) const;

    // What is painted, in logical pixels of the drawing area with fractions,
    // mapped through the scale in force when each was drawn; lines are clipped
    // to a few pixels around the area, points lie inside it. The vector
    // picture of the graph is made from these.
    struct Stroke {
        float x1, y1, x2, y2;  // a point has only x1, y1
        Colour colour;
        int width;
        bool point;
    };
    const std::vector<Stroke>& Strokes() const { return strokes_; }

    // The context menu the student opens over the picture box (the right
    // button, or the menu key when it has the focus): its items, and what
    // choosing one does. No items, no menu.
    std::vector<std::string> menu;
    std::function<void(int item)> onMenu;

private:
    void ToPixels(float x, float y, double& px, double& py) const;
    void RenderStrokes(PixelImage& image, double scale, std::size_t from) const;
    void Changed(const PixelRect& area);

    float left_, top_, width_, height_;
    int areaWidth_, areaHeight_;
    std::vector<Item> items_;
    std::vector<Stroke> strokes_;
    std::unordered_set<std::uint64_t> pointPixels_;
    PixelImage image_;
    double imageScale_ = 0;
    std::size_t rendered_ = 0;
};

}  // namespace ui
