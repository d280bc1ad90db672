// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace ui {

// The zoom steps for a projector, as factors of the design size: 100, 125,
// 150, 175, 200, 250 and 300 %.
inline constexpr double kZoomSteps[] = {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};
inline constexpr double kSmallestZoom = 0.5;
inline constexpr double kLargestZoom = 4.0;

// The next step above (direction +1) or below (-1) a zoom, which need not be
// a step itself; the end steps stay where they are. Direction 0 is the design
// size, 100 %.
double NextZoomStep(double zoom, int direction);

// The largest scale at which the form fits an area of the given size in
// logical pixels, keeping its proportions.
double FitZoom(double width, double height);

// A zoom typed on the command line: "150", "150%" or "1.5". Returns the factor,
// or nothing with `why` saying in plain words what is expected.
std::optional<double> ParseZoom(const std::string& text, std::string& why);

}  // namespace ui
