// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace ui {
class Canvas;
}

// A graph as an SVG drawing (SVG Tiny 1.2, which Qt's SVG module and every
// browser read): the drawing area black with each line and point at its place
// in the graph's pixels, so that it stays sharp at any size, and under it the
// lines of text of ui::Picture. Coordinates to a thousandth of a pixel, "."
// as the decimal point.
std::string GraphSvg(const ui::Canvas& canvas, const std::vector<std::string>& lines);
