#include "ui/Canvas.h"

#include "ui/QtColour.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr Colour kBackground = 0x000000;  // the window-frame colour of the classic scheme

// Cohen-Sutherland: clips the segment to the box; false when nothing is left.
// A clipped end is put exactly on the edge it crosses, so far-off coordinates
// (a field curve at 1e30) never reach the rasteriser and lose no precision.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, const QRectF& box)
{
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return false;
    enum : int { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };
    const double left = box.left(), right = box.right(), top = box.top(), bottom = box.bottom();
    auto code = [&](double x, double y) {
        return (x < left ? kLeft : x > right ? kRight : 0) | (y < top ? kTop : y > bottom ? kBottom : 0);
    };
    int c1 = code(x1, y1), c2 = code(x2, y2);
    for (int pass = 0; pass < 8; ++pass) {
        if ((c1 | c2) == 0) return true;
        if ((c1 & c2) != 0) return false;
        const int out = c1 != 0 ? c1 : c2;
        double x = 0, y = 0;
        if (out & kLeft) {
            x = left;
            y = y1 + (y2 - y1) * ((left - x1) / (x2 - x1));
        } else if (out & kRight) {
            x = right;
            y = y1 + (y2 - y1) * ((right - x1) / (x2 - x1));
        } else if (out & kTop) {
            y = top;
            x = x1 + (x2 - x1) * ((top - y1) / (y2 - y1));
        } else {
            y = bottom;
            x = x1 + (x2 - x1) * ((bottom - y1) / (y2 - y1));
        }
        if (!std::isfinite(x) || !std::isfinite(y)) return false;
        if (out == c1) {
            x1 = x, y1 = y, c1 = code(x1, y1);
        } else {
            x2 = x, y2 = y, c2 = code(x2, y2);
        }
    }
    return (c1 | c2) == 0;
}

}  // namespace

Canvas::Canvas(QWidget* parent, const char* name, float left, float top, float width, float height)
    : QWidget(parent), left_(left), top_(top), width_(width), height_(height)
{
    setObjectName(QString::fromLatin1(name));
    setAccessibleName(QString::fromLatin1(name));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Canvas::SetScale(float left, float top, float width, float height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

void Canvas::SetScaleWidth(float width)
{
    width_ = width;
}

QSizeF Canvas::AreaSize() const
{
    return {std::max(0, this->width() - 2 * kBorder) * 1.0, std::max(0, this->height() - 2 * kBorder) * 1.0};
}

QPointF Canvas::ToPixels(float x, float y) const
{
    const QSizeF area = AreaSize();
    const double px = (static_cast<double>(x) - left_) * area.width() / width_;
    const double py = (static_cast<double>(y) - top_) * area.height() / height_;
    return {px, py};
}

void Canvas::DrawLine(float x1, float y1, float x2, float y2, Colour colour, int penWidth)
{
    items_.push_back({Item::Kind::Line, x1, y1, x2, y2, colour, penWidth});
    const QPointF a = ToPixels(x1, y1), b = ToPixels(x2, y2);
    double ax = a.x(), ay = a.y(), bx = b.x(), by = b.y();
    const QSizeF area = AreaSize();
    const QRectF box(-4, -4, area.width() + 8, area.height() + 8);
    if (!ClipSegment(ax, ay, bx, by, box)) return;
    strokes_.push_back({static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(bx),
                        static_cast<float>(by), colour, penWidth, false});
    update();
}

void Canvas::DrawPoint(float x, float y, Colour colour)
{
    const QPointF p = ToPixels(x, y);
    if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return;
    const QSizeF area = AreaSize();
    const bool inside = p.x() >= 0 && p.y() >= 0 && p.x() < area.width() && p.y() < area.height();
    // One key per pixel; a point outside the area counts for the pixel of the
    // ring just outside it, so even far-off points are kept a bounded number
    // of times.
    const auto column = static_cast<std::int64_t>(std::clamp(std::floor(p.x()), -1.0, area.width()));
    const auto row = static_cast<std::int64_t>(std::clamp(std::floor(p.y()), -1.0, area.height()));
    const std::uint64_t key = (static_cast<std::uint64_t>(colour) << 40) |
                              (static_cast<std::uint64_t>(row + 1) << 20) | static_cast<std::uint64_t>(column + 1);
    if (!pointPixels_.insert(key).second) return;
    items_.push_back({Item::Kind::Point, x, y, x, y, colour, 1});
    if (!inside) return;
    strokes_.push_back({static_cast<float>(p.x()), static_cast<float>(p.y()), 0, 0, colour, 1, true});
    // Only the new pixel needs painting.
    update(static_cast<int>(column) + kBorder - 1, static_cast<int>(row) + kBorder - 1, 3, 3);
}

void Canvas::Clear()
{
    items_.clear();
    strokes_.clear();
    pointPixels_.clear();
    rendered_ = 0;
    if (!image_.isNull()) image_.fill(ToQColor(kBackground));
    update();
}

void Canvas::RenderStrokes(QImage& image, std::size_t from) const
{
    if (from >= strokes_.size()) return;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (std::size_t k = from; k < strokes_.size(); ++k) {
        const Stroke& s = strokes_[k];
        if (s.point) {
            painter.fillRect(QRectF(std::floor(s.x1), std::floor(s.y1), 1, 1), ToQColor(s.colour));
            continue;
        }
        QPen pen(ToQColor(s.colour));
        pen.setWidth(s.width);
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(s.x1, s.y1), QPointF(s.x2, s.y2));
    }
}

void Canvas::RenderPending()
{
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (AreaSize() * dpr).toSize();
    if (image_.isNull() || image_.size() != pixels || image_.devicePixelRatio() != dpr) {
        image_ = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        image_.setDevicePixelRatio(dpr);
        image_.fill(ToQColor(kBackground));
        rendered_ = 0;
    }
    RenderStrokes(image_, rendered_);
    rendered_ = strokes_.size();
}

void Canvas::paintEvent(QPaintEvent* event)
{
    RenderPending();
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(QPointF(kBorder, kBorder), image_);
    // The sunken border: dark grey and black above and left, white and light
    // grey below and right.
    const int w = width(), h = height();
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(0, 0, w - 1, 0);
    painter.drawLine(0, 0, 0, h - 1);
    painter.setPen(QColor(0, 0, 0));
    painter.drawLine(1, 1, w - 2, 1);
    painter.drawLine(1, 1, 1, h - 2);
    painter.setPen(QColor(255, 255, 255));
    painter.drawLine(0, h - 1, w - 1, h - 1);
    painter.drawLine(w - 1, 0, w - 1, h - 1);
    painter.setPen(QColor(192, 192, 192));
    painter.drawLine(1, h - 2, w - 2, h - 2);
    painter.drawLine(w - 2, 1, w - 2, h - 2);
}

void Canvas::resizeEvent(QResizeEvent*)
{
    image_ = QImage();
}

QImage Canvas::Snapshot(qreal devicePixelRatio)
{
    QImage image((AreaSize() * devicePixelRatio).toSize().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(ToQColor(kBackground));
    RenderStrokes(image, 0);
    return image;
}

}  // namespace ui
