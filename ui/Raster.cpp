// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ui {

namespace {

// The first of `width` pixels centred on c: a line through the middle of a
// pixel covers that pixel, one through the edge between two covers both
// when two wide.
int FirstCovered(double c, int width)
{
    return static_cast<int>(std::floor(c - width / 2.0 + 0.5));
}

}  // namespace

PixelImage::PixelImage(int width, int height, Colour fill, PixelOrder order)
    : width_(std::max(1, width)), height_(std::max(1, height)), order_(order),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Packed(fill))
{
}

std::uint32_t PixelImage::Packed(Colour colour) const
{
    const auto r = static_cast<std::uint8_t>(colour >> 16), g = static_cast<std::uint8_t>(colour >> 8),
               b = static_cast<std::uint8_t>(colour);
    const std::uint8_t bytes[4] = {order_ == PixelOrder::Rgba ? r : b, g, order_ == PixelOrder::Rgba ? b : r, 0xFF};
    std::uint32_t packed = 0;
    std::memcpy(&packed, bytes, sizeof packed);
    return packed;
}

Colour PixelImage::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    std::uint8_t bytes[4];
    std::memcpy(bytes, &pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)],
                sizeof bytes);
    return order_ == PixelOrder::Rgba ? Rgb(bytes[0], bytes[1], bytes[2]) : Rgb(bytes[2], bytes[1], bytes[0]);
}

void PixelImage::Fill(Colour colour)
{
    std::fill(pixels_.begin(), pixels_.end(), Packed(colour));
}

void PixelImage::FillRect(int x, int y, int width, int height, Colour colour)
{
    const int left = std::max(0, x), top = std::max(0, y);
    const int right = std::min(width_, x + width), bottom = std::min(height_, y + height);
    if (left >= right || top >= bottom) return;
    const std::uint32_t packed = Packed(colour);
    for (int row = top; row < bottom; ++row) {
        auto* begin = &pixels_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_)];
        std::fill(begin + left, begin + right, packed);
    }
}

void PixelImage::DrawLine(double x1, double y1, double x2, double y2, int width, Colour colour)
{
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    width = std::max(1, width);
    // One step per device pixel along the longer axis; the callers clip lines
    // to the picture first, so the count stays within its size.
    const double dx = x2 - x1, dy = y2 - y1;
    const double span = std::max(std::fabs(dx), std::fabs(dy));
    const int steps = static_cast<int>(std::min(std::ceil(span), 1e6));
    const bool horizontal = std::fabs(dx) >= std::fabs(dy);
    int lastX = 0, lastY = 0;
    for (int k = 0; k <= steps; ++k) {
        const double f = steps == 0 ? 0 : static_cast<double>(k) / steps;
        // Along the main axis the pixel is the one the centre passes through;
        // across it, the width is centred on the line.
        const double cx = x1 + dx * f, cy = y1 + dy * f;
        const int px = horizontal ? static_cast<int>(std::floor(cx)) - (width - 1) / 2 : FirstCovered(cx, width);
        const int py = horizontal ? FirstCovered(cy, width) : static_cast<int>(std::floor(cy)) - (width - 1) / 2;
        if (k > 0 && px == lastX && py == lastY) continue;
        FillRect(px, py, width, width, colour);
        lastX = px;
        lastY = py;
    }
}

}  // namespace ui
