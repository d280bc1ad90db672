// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Fonts.h"
#include "ui/Palette.h"
#include "ui/Raster.h"

#include <string>
#include <vector>

namespace ui {

class Canvas;

// A graph as a picture that stands alone in a report: the drawing area as the
// student sees it, and under it, black on white, the lines of text that name
// the graph and its axes. Sizes are in logical pixels; the graph's pixels are
// at `scale` device pixels to a logical pixel. The faces compose the PNG and
// the vector writer the SVG from this one layout.
struct Picture {
    static constexpr int kTextLeft = 4;
    static constexpr int kLineHeight = 16;
    static constexpr int kFirstBaseline = 15;  // below the graph's bottom edge
    static constexpr int kBottomMargin = 6;
    static constexpr Colour kPaper = 0xFFFFFF;
    static constexpr Colour kInk = 0x000000;
    static constexpr Font kFont = kDefaultFont;

    int graphWidth = 0, graphHeight = 0;
    std::vector<std::string> lines;
    double scale = 1;
    PixelImage graph;

    int Width() const { return graphWidth; }
    int Height() const { return graphHeight + static_cast<int>(lines.size()) * kLineHeight + kBottomMargin; }
    // The whole picture in device pixels: the graph's pixels, and the text
    // strip under them at the same scale.
    int DeviceWidth() const { return graph.Width(); }
    int DeviceHeight() const;
    int Baseline(std::size_t line) const
    {
        return graphHeight + kFirstBaseline + static_cast<int>(line) * kLineHeight;
    }
};

Picture MakePicture(const Canvas& canvas, std::vector<std::string> lines, double scale);

}  // namespace ui
