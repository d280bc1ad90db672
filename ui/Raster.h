#pragma once

#include "ui/Palette.h"

#include <cstdint>
#include <vector>

namespace ui {

// An opaque picture in device pixels, four bytes a pixel in the order red,
// green, blue, alpha, the layout both faces hand to their toolkit unchanged.
// Lines are drawn without antialiasing, as whole pixels: a picture box's
// trace stays sharp at any pixel density.
class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height, Colour fill);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }
    const std::uint8_t* Bytes() const { return reinterpret_cast<const std::uint8_t*>(pixels_.data()); }

    Colour Pixel(int x, int y) const;  // 0xRRGGBB
    void Fill(Colour colour);
    // Fills whole pixels; the part outside the picture is dropped.
    void FillRect(int x, int y, int width, int height, Colour colour);
    // A line between two points in device pixels, `width` pixels across,
    // each pixel of the centre line widened into a square.
    void DrawLine(double x1, double y1, double x2, double y2, int width, Colour colour);

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace ui
