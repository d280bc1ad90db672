#pragma once

#include <QFont>

namespace ui {

// The design fonts by their sizes in points at 96 dots per inch, mapped to
// metric-compatible free faces: Liberation Sans for Arial and MS Sans Serif,
// Liberation Mono for Courier. Sizes are set in pixels so that the captions
// keep their fit whatever DPI the screen reports.
enum class FontFace { Sans, Mono };

QFont DesignFont(FontFace face, double points, bool bold = false);

inline QFont DefaultFont()
{
    return DesignFont(FontFace::Sans, 8.25);
}

}  // namespace ui
