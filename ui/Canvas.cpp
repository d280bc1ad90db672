// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

struct Box {
    double left, top, right, bottom;
};

// Cohen-Sutherland: clips the segment to the box; false when nothing is left.
// A clipped end is put exactly on the edge it crosses, so far-off coordinates
// (a field curve at 1e30) never reach the rasteriser and lose no precision.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, const Box& box)
{
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return false;
    enum : int { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };
    auto code = [&](double x, double y) {
        return (x < box.left ? kLeft : x > box.right ? kRight : 0) |
               (y < box.top ? kTop : y > box.bottom ? kBottom : 0);
    };
    int c1 = code(x1, y1), c2 = code(x2, y2);
    for (int pass = 0; pass < 8; ++pass) {
        if ((c1 | c2) == 0) return true;
        if ((c1 & c2) != 0) return false;
        const int out = c1 != 0 ? c1 : c2;
        double x = 0, y = 0;
        if (out & kLeft) {
            x = box.left;
            y = y1 + (y2 - y1) * ((box.left - x1) / (x2 - x1));
        } else if (out & kRight) {
            x = box.right;
            y = y1 + (y2 - y1) * ((box.right - x1) / (x2 - x1));
        } else if (out & kTop) {
            y = box.top;
            x = x1 + (x2 - x1) * ((box.top - y1) / (y2 - y1));
        } else {
            y = box.bottom;
            x = x1 + (x2 - x1) * ((box.bottom - y1) / (y2 - y1));
        }
        if (!std::isfinite(x) || !std::isfinite(y)) return false;
        if (out == c1) {
            x1 = x, y1 = y, c1 = code(x1, y1);
        } else {
            x2 = x, y2 = y, c2 = code(x2, y2);
        }
    }
    return (c1 | c2) == 0;
}

// A logical pixel edge at `scale`, rounded to the device pixel grid, so that
// logical pixels tile the device pixels at any scale.
int DeviceEdge(double logical, double scale)
{
    return static_cast<int>(std::floor(logical * scale + 0.5));
}

}  // namespace

bool ClipSegmentToBox(double& x1, double& y1, double& x2, double& y2, double left, double top, double right,
                      double bottom)
{
    return ClipSegment(x1, y1, x2, y2, Box{left, top, right, bottom});
}

Canvas::Canvas(ControlDesign design, float left, float top, float width, float height)
    : Control(std::move(design)), left_(left), top_(top), width_(width), height_(height)
{
    const PixelRect outer = ToPixelRect(Design().rect);
    areaWidth_ = std::max(0, outer.width - 2 * kBorder);
    areaHeight_ = std::max(0, outer.height - 2 * kBorder);
}

void Canvas::SetScale(float left, float top, float width, float height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

void Canvas::SetScaleWidth(float width)
{
    width_ = width;
}

void Canvas::ToPixels(float x, float y, double& px, double& py) const
{
    px = (static_cast<double>(x) - left_) * areaWidth_ / width_;
    py = (static_cast<double>(y) - top_) * areaHeight_ / height_;
}

void Canvas::Changed(const PixelRect& area)
{
    if (auto* face = static_cast<CanvasFace*>(Face())) face->AreaChanged(area);
}

void Canvas::DrawLine(float x1, float y1, float x2, float y2, Colour colour, int penWidth)
{
    items_.push_back({Item::Kind::Line, x1, y1, x2, y2, colour, penWidth});
    double ax = 0, ay = 0, bx = 0, by = 0;
    ToPixels(x1, y1, ax, ay);
    ToPixels(x2, y2, bx, by);
    const Box box{-4.0, -4.0, areaWidth_ + 4.0, areaHeight_ + 4.0};
    if (!ClipSegment(ax, ay, bx, by, box)) return;
    strokes_.push_back({static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(bx),
                        static_cast<float>(by), colour, penWidth, false});
    const int margin = penWidth + 1;
    const int left = static_cast<int>(std::floor(std::min(ax, bx))) - margin;
    const int top = static_cast<int>(std::floor(std::min(ay, by))) - margin;
    const int right = static_cast<int>(std::ceil(std::max(ax, bx))) + margin;
    const int bottom = static_cast<int>(std::ceil(std::max(ay, by))) + margin;
    Changed({left, top, right - left, bottom - top});
}

bool Canvas::DrawPoint(float x, float y, Colour colour)
{
    double px = 0, py = 0;
    ToPixels(x, y, px, py);
    if (!std::isfinite(px) || !std::isfinite(py)) return false;
    const bool inside = px >= 0 && py >= 0 && px < areaWidth_ && py < areaHeight_;
    // One key per pixel; a point outside the area counts for the pixel of the
    // ring just outside it, so even far-off points are kept a bounded number
    // of times.
    const auto column = static_cast<std::int64_t>(std::clamp(std::floor(px), -1.0, 1.0 * areaWidth_));
    const auto row = static_cast<std::int64_t>(std::clamp(std::floor(py), -1.0, 1.0 * areaHeight_));
    const std::uint64_t key = (static_cast<std::uint64_t>(colour) << 40) |
                              (static_cast<std::uint64_t>(row + 1) << 20) | static_cast<std::uint64_t>(column + 1);
    if (!pointPixels_.insert(key).second) return false;
    items_.push_back({Item::Kind::Point, x, y, x, y, colour, 1});
    if (!inside) return true;
    strokes_.push_back({static_cast<float>(px), static_cast<float>(py), 0, 0, colour, 1, true});
    // Only the new pixel needs painting.
    Changed({static_cast<int>(column), static_cast<int>(row), 1, 1});
    return true;
}

void Canvas::Clear()
{
    items_.clear();
    strokes_.clear();
    pointPixels_.clear();
    rendered_ = 0;
    if (!image_.Empty()) image_.Fill(kBackground);
    Changed({0, 0, areaWidth_, areaHeight_});
}

void Canvas::RenderStrokes(PixelImage& image, double scale, std::size_t from) const
{
    for (std::size_t k = from; k < strokes_.size(); ++k) {
        const Stroke& s = strokes_[k];
        if (s.point) {
            // A point is one whole logical pixel.
            const double column = std::floor(s.x1), row = std::floor(s.y1);
            const int x = DeviceEdge(column, scale), y = DeviceEdge(row, scale);
            image.FillRect(x, y, DeviceEdge(column + 1, scale) - x, DeviceEdge(row + 1, scale) - y, s.colour);
            continue;
        }
        const int width = std::max(1, static_cast<int>(std::lround(s.width * scale)));
        image.DrawLine(s.x1 * scale, s.y1 * scale, s.x2 * scale, s.y2 * scale, width, s.colour);
    }
}

const PixelImage& Canvas::Render(double scale, PixelOrder order)
{
    const int width = std::max(1, DeviceEdge(areaWidth_, scale));
    const int height = std::max(1, DeviceEdge(areaHeight_, scale));
    if (image_.Empty() || image_.Width() != width || image_.Height() != height || imageScale_ != scale ||
        image_.Order() != order) {
        image_ = PixelImage(width, height, kBackground, order);
        imageScale_ = scale;
        rendered_ = 0;
    }
    RenderStrokes(image_, scale, rendered_);
    rendered_ = strokes_.size();
    return image_;
}

PixelImage Canvas::Snapshot(double scale) const
{
    PixelImage image(DeviceEdge(areaWidth_, scale), DeviceEdge(areaHeight_, scale), kBackground);
    RenderStrokes(image, scale, 0);
    return image;
}

}  // namespace ui
