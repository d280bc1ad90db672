#pragma once

#include "state/Palette.h"

#include <QColor>

namespace ui {

inline QColor ToQColor(Colour colour)
{
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | colour));
}

}  // namespace ui
