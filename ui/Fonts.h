// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>

namespace ui {

// The design fonts by their sizes in points at 96 dots per inch. The faces map
// them to metric-compatible free faces: Liberation Sans for Arial and MS Sans
// Serif, Liberation Mono for Courier. Sizes are set in pixels so that the
// captions keep their fit whatever DPI the screen reports.
enum class FontFace { Sans, Mono };

struct Font {
    FontFace face = FontFace::Sans;
    double points = 8.25;
    bool bold = false;

    int PixelSize() const { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }
};

// The window's font, for every control that names none.
inline constexpr Font kDefaultFont{};

}  // namespace ui
