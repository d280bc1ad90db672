// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Zoom.h"

#include "state/NumberText.h"
#include "ui/Geometry.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Within this of a step counts as on it: window sizes are whole pixels.
constexpr double kOnStep = 0.01;

}  // namespace

double NextZoomStep(double zoom, int direction)
{
    if (direction == 0) return 1.0;
    if (direction > 0) {
        for (double step : kZoomSteps) {
            if (step > zoom + kOnStep) return step;
        }
        return std::max(zoom, kZoomSteps[std::size(kZoomSteps) - 1]);
    }
    for (auto k = std::size(kZoomSteps); k-- > 0;) {
        if (kZoomSteps[k] < zoom - kOnStep) return kZoomSteps[k];
    }
    return std::min(zoom, kZoomSteps[0]);
}

double FitZoom(double width, double height)
{
    const double fit = std::min(width / ToPixels(kClientWidthTwips), height / ToPixels(kClientHeightTwips));
    return std::isfinite(fit) && fit > 0 ? fit : 1.0;
}

std::optional<double> ParseZoom(const std::string& text, std::string& why)
{
    const std::size_t digits = text.find_first_not_of("0123456789.");
    const bool percentSign = digits != std::string::npos && text.substr(digits) == "%";
    const bool plain = digits == std::string::npos;
    const bool hasDigit = text.find_first_of("0123456789") != std::string::npos;
    if ((plain || percentSign) && hasDigit && std::count(text.begin(), text.end(), '.') <= 1) {
        double value = TextToNumber(text);
        // A number up to the largest factor is a factor, above it a percentage.
        if (percentSign || value > kLargestZoom) value /= 100;
        if (value >= kSmallestZoom && value <= kLargestZoom) return value;
    }
    why = "The zoom must be a percentage from 50 to 400, such as 150 or 150%, or a factor such as 1.5.";
    return std::nullopt;
}

}  // namespace ui
