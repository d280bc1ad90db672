// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Palette.h"

#include <QColor>

namespace ui::qt {

inline QColor ToQColor(Colour colour)
{
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | colour));
}

}  // namespace ui::qt
