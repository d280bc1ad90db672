#pragma once

#include <QRect>
#include <QRectF>
#include <QPointF>

namespace ui {

// Positions on the window are given in twips, 15 to a logical pixel: the
// client area of 16770 x 9330 twips is 1118 x 622 logical pixels.
inline constexpr double kTwipsPerPixel = 15.0;

inline double ToPixels(double twips)
{
    return twips / kTwipsPerPixel;
}

inline QRect TwipsRect(int left, int top, int width, int height)
{
    return {qRound(ToPixels(left)), qRound(ToPixels(top)), qRound(ToPixels(width)),
            qRound(ToPixels(height))};
}

inline QPointF TwipsPoint(double x, double y)
{
    return {ToPixels(x), ToPixels(y)};
}

}  // namespace ui
