// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>

namespace ui {

// Positions on the window are given in twips, 15 to a logical pixel: the
// client area of 16770 x 9330 twips is 1118 x 622 logical pixels.
inline constexpr double kTwipsPerPixel = 15.0;
inline constexpr int kClientWidthTwips = 16770;
inline constexpr int kClientHeightTwips = 9330;

inline constexpr double ToPixels(double twips)
{
    return twips / kTwipsPerPixel;
}

// A place on the window in twips: left, top, width, height.
struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
};

// The same place in whole logical pixels, each number rounded to the nearest.
struct PixelRect {
    int left = 0, top = 0, width = 0, height = 0;
};

inline int RoundToPixel(double twips)
{
    return static_cast<int>(std::floor(ToPixels(twips) + 0.5));
}

inline PixelRect ToPixelRect(const Rect& r)
{
    return {RoundToPixel(r.left), RoundToPixel(r.top), RoundToPixel(r.width), RoundToPixel(r.height)};
}

}  // namespace ui
