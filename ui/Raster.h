// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Palette.h"

#include <cstdint>
#include <vector>

namespace ui {

// The order of a pixel's four bytes: red, green, blue, alpha as a browser's
// image data takes them, or blue, green, red, alpha as the desktop's screen
// images hold them, so that each face hands its pixels over unconverted.
enum class PixelOrder { Rgba, Bgra };

// An opaque picture in device pixels, four bytes a pixel in a face's order.
// Lines are drawn without antialiasing, as whole pixels: a picture box's
// trace stays sharp at any pixel density.
class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height, Colour fill, PixelOrder order = PixelOrder::Rgba);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }
    PixelOrder Order() const { return order_; }
    const std::uint8_t* Bytes() const { return reinterpret_cast<const std::uint8_t*>(pixels_.data()); }

    Colour Pixel(int x, int y) const;  // 0xRRGGBB
    void Fill(Colour colour);
    // Fills whole pixels; the part outside the picture is dropped.
    void FillRect(int x, int y, int width, int height, Colour colour);
    // A line between two points in device pixels, `width` pixels across,
    // each pixel of the centre line widened into a square.
    void DrawLine(double x1, double y1, double x2, double y2, int width, Colour colour);

private:
    std::uint32_t Packed(Colour colour) const;

    int width_ = 0, height_ = 0;
    PixelOrder order_ = PixelOrder::Rgba;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace ui
