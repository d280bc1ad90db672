#include "ui/Fonts.h"

#include <QStringList>

#include <cmath>

namespace ui {

QFont DesignFont(FontFace face, double points, bool bold)
{
    QFont font;
    if (face == FontFace::Mono) {
        font.setFamilies(QStringList() << QStringLiteral("Liberation Mono") << QStringLiteral("Courier New")
                                       << QStringLiteral("DejaVu Sans Mono"));
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
    } else {
        font.setFamilies(QStringList() << QStringLiteral("Liberation Sans") << QStringLiteral("Arial")
                                       << QStringLiteral("DejaVu Sans"));
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    return font;
}

}  // namespace ui
