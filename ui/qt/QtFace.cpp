// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/QtFace.h"

#include "state/Translation.h"

#include "ui/MessageBox.h"
#include "ui/Zoom.h"
#include "ui/qt/QtColour.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <QStyleOptionFocusRect>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace ui::qt {

// The face's own classes and helpers; only the surface is seen outside.
namespace detail {

QString ToQt(const std::string& text)
{
    return QString::fromStdString(text);
}

QRect ToQRect(const PixelRect& r)
{
    return {r.left, r.top, r.width, r.height};
}

int Scaled(double pixels, double scale)
{
    return static_cast<int>(std::lround(pixels * scale));
}

// The device pixels that an area in logical pixels touches at `scale`.
QRect DeviceRect(const PixelRect& area, double scale)
{
    const int left = static_cast<int>(std::floor(area.left * scale));
    const int top = static_cast<int>(std::floor(area.top * scale));
    const int right = static_cast<int>(std::ceil((area.left + area.width) * scale));
    const int bottom = static_cast<int>(std::ceil((area.top + area.height) * scale));
    return {left, top, right - left, bottom - top};
}

// A place in twips on the form drawn at `scale`, `offset` from the corner.
QRect PlaceOf(const Rect& twips, double scale, QPoint offset)
{
    const PixelRect r = ToPixelRect(twips);
    return {offset.x() + Scaled(r.left, scale), offset.y() + Scaled(r.top, scale), Scaled(r.width, scale),
            Scaled(r.height, scale)};
}

QFont ScaledFont(const Font& font, double scale)
{
    QFont q = ToQFont(font);
    q.setPixelSize(std::max(1, Scaled(font.PixelSize(), scale)));
    return q;
}

// A translated caption wider than its control keeps to it: it wraps where
// the control has room for more than one line, and its font shrinks, step by
// step, until it fits. The smallest font is kept readable; the captions are
// written short enough to fit above it.
constexpr double kSmallestFitted = 0.55;  // of the design's font size

QFont FittedFont(QFont font, const QString& text, QSize box, bool wrap)
{
    const int design = font.pixelSize();
    const int smallest = std::max(1, static_cast<int>(design * kSmallestFitted));
    for (int size = design; size >= smallest; --size) {
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        const int flags = wrap ? Qt::TextWordWrap : Qt::TextSingleLine;
        const QRect needed = metrics.boundingRect(QRect(0, 0, box.width(), 1 << 20), flags, text);
        if (needed.width() <= box.width() && needed.height() <= box.height()) return font;
    }
    return font;
}

Qt::Alignment ToQt(Align align)
{
    switch (align) {
    case Align::Centre: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Left: break;
    }
    return Qt::AlignLeft;
}

MouseButton FromQt(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return MouseButton::Other;
    }
}

Key KeyOf(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Minus: return Key::Minus;
    case Qt::Key_Plus: return Key::Plus;
    case Qt::Key_Space: return Key::Space;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    default: return Key::Other;
    }
}

// A key for the control's own use (no Ctrl or Alt: those are the window's).
bool OfferKey(Control& port, const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    return port.onKey && port.onKey(KeyOf(event));
}

// Name, tooltip and focus of a control's widget, as the port gives them.
void Dress(QWidget& widget, const Control& port)
{
    const ControlDesign& design = port.Design();
    widget.setObjectName(ToQt(design.name));
    if (!design.tooltip.empty()) widget.setToolTip(ToQt(port.Tooltip()));
    if (!design.description.empty()) widget.setAccessibleDescription(ToQt(port.Description()));
    if (design.takesFocus) widget.setFocusPolicy(Qt::StrongFocus);
}

void ShowAccessibleOn(QWidget& widget, const std::string& name, const std::string& description)
{
    widget.setAccessibleName(ToQt(name));
    widget.setAccessibleDescription(ToQt(description));
}

// The focus mark of a widget that Qt's style does not mark itself.
void PaintFocusMark(QWidget& widget)
{
    if (!widget.hasFocus()) return;
    QPainter painter(&widget);
    QStyleOptionFocusRect option;
    option.initFrom(&widget);
    option.backgroundColor = widget.palette().color(QPalette::Window);
    widget.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &widget);
}

// The widget of each kind of control, placed by the form's scale, shown or
// hidden and named for screen readers as its control says.
template <typename Widget, typename Port, typename Face = ControlFace>
class Placeable : public Widget, public Face, public Surface::Placed {
public:
    Placeable(QWidget* parent, Port& port) : Widget(parent), port_(port) { Dress(*this, port); }

    void Place(double scale, QPoint offset) override
    {
        this->setFont(ScaledFont(port_.Design().font, scale));
        this->setGeometry(PlaceOf(port_.Design().rect, scale, offset));
    }

    void ShowVisible(bool visible) override { this->setVisible(visible); }
    void ShowAccessible(const std::string& name, const std::string& description) override
    {
        ShowAccessibleOn(*this, name, description);
    }
    void ShowHelp(const std::string& tooltip, const std::string& description) override
    {
        this->setToolTip(ToQt(tooltip));
        if (port_.AccessibleDescription().empty()) this->setAccessibleDescription(ToQt(description));
    }

protected:
    Port& port_;
};

// A label and a picture box have meta-objects of their own, by which screen
// readers are told that a label taking the focus is pressed like a button and
// that a picture box is a graphic.
class QtLabel : public Placeable<QLabel, Label> {
    Q_OBJECT

public:
    QtLabel(QWidget* parent, Label& port) : Placeable(parent, port)
    {
        setText(ToQt(port.Shown()));
        setAlignment(ToQt(port.Design().align) | Qt::AlignTop);
        setWordWrap(true);
        setTextFormat(Qt::PlainText);
    }

    void Place(double scale, QPoint offset) override
    {
        scale_ = scale;
        setFont(ScaledFont(port_.Design().font, scale));
        design_ = PlaceOf(port_.Design().rect, scale, offset);
        widestCharacter_ = fontMetrics().maxWidth();
        FitCaption();
    }

    void ShowText(const std::string& text) override
    {
        setText(ToQt(text));
        FitCaption();
    }

    // What a click does; screen readers press the label this way too.
    void Press()
    {
        if (port_.onClick) port_.onClick();
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        pressed_ = event->button() == Qt::LeftButton;
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const bool click =
            pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
        pressed_ = false;
        event->accept();
        if (click) Press();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (OfferKey(port_, *event)) event->accept();
        else QLabel::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        PaintFocusMark(*this);
    }

private:
    // A caption of several words wraps within the label. A single word wider
    // than the label (a short axis name in a narrow box) widens the label about
    // its alignment instead of being cut, so every caption stays readable.
    void FitCaption()
    {
        if (design_.isNull()) return;
        const QString caption = text();
        if (port_.Shown() != port_.Caption()) {
            // A translation: wrapped or made smaller within the design's box.
            if (!wordWrap()) setWordWrap(true);
            setFont(FittedFont(ScaledFont(port_.Design().font, scale_), caption, design_.size(), true));
            fitted_ = true;
            if (design_.size() != minimumSize() || design_.size() != maximumSize()) setFixedSize(design_.size());
            if (design_ != geometry()) setGeometry(design_);
            return;
        }
        // Read-outs change at every tick: the design's font is put back only
        // on a label a translation had fitted.
        if (fitted_) {
            setFont(ScaledFont(port_.Design().font, scale_));
            fitted_ = false;
        }
        const bool words = caption.contains(QLatin1Char(' '));
        if (words != wordWrap()) setWordWrap(words);
        QRect rect = design_;
        // Read-outs change at every tick: measure only a caption that might not fit.
        const bool mightOverflow = !words && caption.size() * widestCharacter_ >= rect.width();
        const int needed = mightOverflow ? fontMetrics().horizontalAdvance(caption) + 1 : 0;
        if (needed > rect.width()) {
            const int extra = needed - rect.width();
            if (alignment() & Qt::AlignRight) rect.adjust(-extra, 0, 0, 0);
            else if (alignment() & Qt::AlignHCenter) rect.adjust(-extra / 2, 0, extra - extra / 2, 0);
            else rect.adjust(0, 0, extra, 0);
        }
        // A fixed size also spares the window a layout request at every
        // caption change.
        if (rect.size() != minimumSize() || rect.size() != maximumSize()) setFixedSize(rect.size());
        if (rect != geometry()) setGeometry(rect);
    }

    bool pressed_ = false;
    bool fitted_ = false;  // the font is a translation's, not the design's
    QRect design_;
    double scale_ = 1;
    int widestCharacter_ = 0;
};

class QtCanvas : public Placeable<QWidget, Canvas, CanvasFace> {
    Q_OBJECT

public:
    QtCanvas(QWidget* parent, Canvas& port) : Placeable(parent, port)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAccessibleName(ToQt(port.Name()));
        // Reached with Tab for the menu key; a click leaves the focus where it is.
        setFocusPolicy(Qt::TabFocus);
    }

    void Place(double scale, QPoint offset) override
    {
        scale_ = scale;
        border_ = std::max(1, Scaled(Canvas::kBorder, scale));
        setGeometry(PlaceOf(port_.Design().rect, scale, offset));
        update();
    }

    void AreaChanged(const PixelRect& area) override
    {
        // A redraw draws hundreds of short lines: past a few changed areas
        // before the next paint, the whole graph is painted once instead of
        // a region of hundreds of rectangles being kept.
        if (wholePending_) return;
        if (++areasPending_ > kAreasBeforeWhole) {
            wholePending_ = true;
            update();
            return;
        }
        update(DeviceRect(area, scale_).translated(border_, border_).adjusted(-1, -1, 1, 1));
    }

    bool HasMenu() const { return !port_.menu.empty(); }

    // The graph's menu at a point of the screen. It pops up without a loop
    // of its own: ticks go on behind it.
    void ShowMenu(QPoint at)
    {
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("GraphMenu"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (std::size_t k = 0; k < port_.menu.size(); ++k) {
            QAction* action = menu->addAction(ToQt(Tr(port_.menu[k])));
            const int item = static_cast<int>(k);
            QObject::connect(action, &QAction::triggered, this, [this, item] {
                if (port_.onMenu) port_.onMenu(item);
            });
        }
        menu->popup(at);
    }

    // Where a menu asked for without a pointer opens: over the graph's middle.
    QPoint MenuPlace() const { return mapToGlobal(rect().center()); }

protected:
    // The right button, or the menu key while the graph has the focus.
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        if (!HasMenu()) {
            event->ignore();
            return;
        }
        event->accept();
        ShowMenu(event->reason() == QContextMenuEvent::Keyboard ? MenuPlace() : event->globalPos());
    }

    void paintEvent(QPaintEvent* event) override
    {
        areasPending_ = 0;
        wholePending_ = false;
        const qreal dpr = devicePixelRatioF();
        // Blue, green, red, alpha: the byte order of Qt's RGB32 screen images,
        // drawn without a conversion.
        const PixelImage& pixels = port_.Render(dpr * scale_, PixelOrder::Bgra);
        QImage image(pixels.Bytes(), pixels.Width(), pixels.Height(), pixels.Width() * 4, QImage::Format_RGB32);
        image.setDevicePixelRatio(dpr);
        QPainter painter(this);
        painter.setClipRegion(event->region());
        const int w = width(), h = height(), b = border_;
        painter.fillRect(QRect(b, b, w - 2 * b, h - 2 * b), ToQColor(Canvas::kBackground));
        painter.drawImage(QPointF(b, b), image);
        // The sunken border: dark grey and black above and left, white and
        // light grey below and right, each half the border's width.
        const int outer = (b + 1) / 2, inner = b - outer;
        auto band = [&](int from, int thickness, QColor topLeft, QColor bottomRight) {
            if (thickness <= 0) return;
            painter.fillRect(QRect(from, from, w - 2 * from, thickness), topLeft);
            painter.fillRect(QRect(from, from, thickness, h - 2 * from), topLeft);
            painter.fillRect(QRect(from, h - from - thickness, w - 2 * from, thickness), bottomRight);
            painter.fillRect(QRect(w - from - thickness, from, thickness, h - 2 * from), bottomRight);
        };
        band(0, outer, QColor(128, 128, 128), QColor(255, 255, 255));
        band(outer, inner, QColor(0, 0, 0), QColor(192, 192, 192));
        if (hasFocus()) {
            // The focus mark: the border in the highlight colour.
            QPen pen(palette().color(QPalette::Highlight), b);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            painter.drawRect(QRectF(b / 2.0, b / 2.0, w - b, h - b));
        }
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QWidget::focusOutEvent(event);
        update();
    }

private:
    static constexpr int kAreasBeforeWhole = 16;

    double scale_ = 1;
    int border_ = Canvas::kBorder;
    int areasPending_ = 0;
    bool wholePending_ = false;
};



class QtButton : public Placeable<QPushButton, Button> {
public:
    QtButton(QWidget* parent, Button& port) : Placeable(parent, port)
    {
        setText(ToQt(port.Shown()));
        setAutoDefault(false);
        QObject::connect(this, &QPushButton::clicked, [this] {
            if (port_.onClick) port_.onClick();
        });
    }

    void Place(double scale, QPoint offset) override
    {
        Placeable::Place(scale, offset);
        scale_ = scale;
        FitCaption();
    }

    void ShowText(const std::string& text) override
    {
        setText(ToQt(text));
        FitCaption();
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // QPushButton ignores all but the left button, which would pass the
        // press, and so the release, to the window; every button's release
        // belongs here.
        if (event->button() == Qt::LeftButton) QPushButton::mousePressEvent(event);
        else event->accept();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const bool over = rect().contains(event->position().toPoint());
        if (event->button() == Qt::LeftButton) QPushButton::mouseReleaseEvent(event);
        else event->accept();
        if (over && port_.onMouseUp) port_.onMouseUp(FromQt(event->button()));
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // Held keys repeat: every press, the first and each repeat, is offered.
        if (OfferKey(port_, *event)) {
            event->accept();
            return;
        }
        // Enter presses a button as Space does.
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && event->modifiers() == Qt::NoModifier && !event->isAutoRepeat()) {
            event->accept();
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }

private:
    // A translation keeps within the button, one line, in a smaller font if
    // it must; English keeps the design's font.
    void FitCaption()
    {
        QFont font = ScaledFont(port_.Design().font, scale_);
        if (port_.Shown() != port_.Caption()) {
            QStyleOptionButton option;
            initStyleOption(&option);
            const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
            font = FittedFont(font, text(), contents.size() - QSize(Scaled(4, scale_), 0), false);
        }
        if (font != this->font()) setFont(font);
    }

    double scale_ = 1;
};

class QtTextBox : public Placeable<QLineEdit, TextBox> {
public:
    QtTextBox(QWidget* parent, TextBox& port) : Placeable(parent, port)
    {
        setText(ToQt(port.Text()));
        setAlignment(ToQt(port.Design().align) | Qt::AlignVCenter);
        QObject::connect(this, &QLineEdit::textEdited, [this](const QString& text) {
            port_.TextEdited(text.toStdString());
        });
    }

    void ShowText(const std::string& text) override { setText(ToQt(text)); }

protected:
    void keyReleaseEvent(QKeyEvent* event) override
    {
        QLineEdit::keyReleaseEvent(event);
        if (event->isAutoRepeat() || !port_.onKeyUp) return;
        const int key = event->key();
        int code = 0;
        if (key == Qt::Key_Return || key == Qt::Key_Enter) code = kEnterKey;
        else if (key >= 0x20 && key <= 0x7E) code = key;
        port_.onKeyUp(code);
    }
};

class QtListBox : public Placeable<QListWidget, ListBox, ListFace> {
public:
    QtListBox(QWidget* parent, ListBox& port) : Placeable(parent, port)
    {
        setSelectionMode(QAbstractItemView::SingleSelection);
        ShowLines(port.Lines());
    }

    void Place(double scale, QPoint offset) override
    {
        Placeable::Place(scale, offset);
        for (int i = 0; i < count(); ++i) item(i)->setSizeHint(RowSize());
    }

    void ShowLines(const std::vector<std::string>& lines) override
    {
        // Lines are added at the end or all cleared: keep the rows that stay.
        if (static_cast<std::size_t>(count()) > lines.size()) clear();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const QString line = ToQt(lines[i]);
            if (i < static_cast<std::size_t>(count())) {
                if (item(static_cast<int>(i))->text() != line) item(static_cast<int>(i))->setText(line);
                continue;
            }
            auto* row = new QListWidgetItem(line, this);
            row->setSizeHint(RowSize());
        }
    }

private:
    // Rows as tall as the font's pixel size, as in a classic list box, so the
    // twelve parameter lines fit without scrolling.
    QSize RowSize() const { return {0, font().pixelSize() + 1}; }
};

class QtTimer : public TimerFace {
public:
    explicit QtTimer(Timer& port)
    {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [&port] { port.Fire(); });
    }
    void Start(int intervalMs) override { timer_.start(intervalMs); }
    void Stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

void Paint(QPainter& painter, const Line& line)
{
    QPen pen(ToQColor(line.LineColour()));
    pen.setWidth(line.PenWidth());
    painter.setPen(pen);
    const PaintedLine p = PaintGeometry(line);
    painter.drawLine(QPointF(p.x1, p.y1), QPointF(p.x2, p.y2));
}

void Paint(QPainter& painter, const Shape& shape)
{
    const PaintedBox b = PaintGeometry(shape);
    const QRectF box(b.left, b.top, b.width, b.height);
    painter.setPen(QPen(ToQColor(0), 1));
    painter.setBrush(shape.Filled() ? QBrush(ToQColor(shape.FillColour())) : QBrush(Qt::NoBrush));
    if (shape.ShapeKind() == Shape::Kind::Rectangle) painter.drawRect(box);
    else painter.drawEllipse(box);
}

// Screen readers read a control under the name the form gives it (the
// widget's accessible name); these interfaces add only a role and actions.

// A label that takes the focus (an axis label) is a button whose press is
// its click.
class AccessibleLabelButton : public QAccessibleWidget {
public:
    explicit AccessibleLabelButton(QtLabel* label) : QAccessibleWidget(label, QAccessible::Button) {}

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (Pressable()) names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction()) {
            if (Pressable()) static_cast<QtLabel*>(widget())->Press();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction()) return {QStringLiteral("Space"), QStringLiteral("Enter")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    // A hidden label (the map's vertical shim in the single-peak view) is no
    // more pressed by a screen reader than by the mouse.
    bool Pressable() const { return widget()->isEnabled() && widget()->isVisible(); }
};

// A graph is a picture, with the menu that the right button and the menu
// key open also offered as an action.
class AccessibleGraph : public QAccessibleWidget {
public:
    explicit AccessibleGraph(QtCanvas* graph) : QAccessibleWidget(graph, QAccessible::Graphic) {}

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (MenuOffered()) names << showMenuAction();
        return names;
    }

    void doAction(const QString& action) override
    {
        if (action == showMenuAction()) {
            if (MenuOffered()) Graph().ShowMenu(Graph().MenuPlace());
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == showMenuAction()) return {QStringLiteral("Menu")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    QtCanvas& Graph() const { return *static_cast<QtCanvas*>(widget()); }
    bool MenuOffered() const { return widget()->isEnabled() && widget()->isVisible() && Graph().HasMenu(); }
};

QAccessibleInterface* AccessibleFor(const QString& className, QObject* object)
{
    if (className == QLatin1String(QtCanvas::staticMetaObject.className()))
        return new AccessibleGraph(qobject_cast<QtCanvas*>(object));
    auto* label = qobject_cast<QtLabel*>(object);
    if (className == QLatin1String(QtLabel::staticMetaObject.className()) && label->focusPolicy() != Qt::NoFocus)
        return new AccessibleLabelButton(label);
    return nullptr;
}

}  // namespace detail

using namespace detail;

QFont ToQFont(const Font& font)
{
    QFont q;
    if (font.face == FontFace::Mono) {
        q.setFamilies(QStringList() << QStringLiteral("Liberation Mono") << QStringLiteral("Courier New")
                                    << QStringLiteral("DejaVu Sans Mono"));
        q.setStyleHint(QFont::Monospace);
        q.setFixedPitch(true);
    } else {
        q.setFamilies(QStringList() << QStringLiteral("Liberation Sans") << QStringLiteral("Arial")
                                    << QStringLiteral("DejaVu Sans"));
        q.setStyleHint(QFont::SansSerif);
    }
    q.setPixelSize(font.PixelSize());
    q.setBold(font.bold);
    return q;
}

void InstallAccessibility()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(AccessibleFor);
}

QSize DesignSize(double zoom)
{
    return {static_cast<int>(std::lround(ToPixels(kClientWidthTwips) * zoom)),
            static_cast<int>(std::lround(ToPixels(kClientHeightTwips) * zoom))};
}

Surface::Surface(QWidget* parent) : QWidget(parent), window_(*this)
{
    InstallAccessibility();
    setFont(ToQFont(kDefaultFont));
    // Spoken updates: a label with no size that screen readers are told of.
    announcer_ = new QLabel(this);
    announcer_->setObjectName(QStringLiteral("Announcement"));
    announcer_->setGeometry(0, 0, 0, 0);
    announcer_->setFocusPolicy(Qt::NoFocus);
}

void Surface::ShowReadingDirection(bool rightToLeft)
{
    // Captions read in the language's direction inside their labels and
    // buttons; what the student types, the parameter list and the graphs,
    // and where everything stands, do not turn.
    const Qt::LayoutDirection captions = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    setLayoutDirection(Qt::LeftToRight);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool captioned = qobject_cast<QLabel*>(child) || qobject_cast<QPushButton*>(child);
        child->setLayoutDirection(captioned ? captions : Qt::LeftToRight);
    }
    // Message boxes and dialogs follow the language.
    QGuiApplication::setLayoutDirection(captions);
}

void Surface::ShowTitle(const std::string& title)
{
    setWindowTitle(ToQt(title));
}

template <typename Face, typename Port>
std::unique_ptr<ControlFace> Surface::Make(Port& port)
{
    auto face = std::make_unique<Face>(this, port);
    face->Place(scale_, offset_);
    placed_.push_back(face.get());
    return face;
}

std::unique_ptr<ControlFace> Surface::MakeLabel(Label& label)
{
    return Make<QtLabel>(label);
}

std::unique_ptr<ControlFace> Surface::MakeButton(Button& button)
{
    return Make<QtButton>(button);
}

std::unique_ptr<ControlFace> Surface::MakeTextBox(TextBox& box)
{
    return Make<QtTextBox>(box);
}

std::unique_ptr<ControlFace> Surface::MakeListBox(ListBox& list)
{
    return Make<QtListBox>(list);
}

std::unique_ptr<ControlFace> Surface::MakeCanvas(Canvas& canvas)
{
    return Make<QtCanvas>(canvas);
}

std::unique_ptr<TimerFace> Surface::MakeTimer(Timer& timer)
{
    return std::make_unique<QtTimer>(timer);
}

void Surface::RepaintWindowless(const PixelRect& area)
{
    update(DeviceRect(area, scale_).translated(offset_).adjusted(-1, -1, 1, 1));
}

void Surface::ApplyTabOrder(const std::vector<Control*>& order)
{
    QWidget* previous = nullptr;
    for (Control* control : order) {
        QWidget* widget = WidgetOf(*control);
        if (!widget) continue;
        if (previous) setTabOrder(previous, widget);
        previous = widget;
    }
}

void Surface::ShowAnnouncement(const std::string& text)
{
    announcer_->setText(ToQt(text));
    announcer_->setAccessibleName(ToQt(text));
    QAccessibleEvent alert(announcer_, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void Surface::ShowMessage(const std::string& text, const std::string& title)
{
    // A plain dialog rather than QMessageBox, which wraps long lines on small
    // screens: here one line of the text is one line on the screen.
    QDialog box(this);
    box.setWindowTitle(ToQt(title));
    box.setFont(ScaledFont(kDefaultFont, scale_));
    box.setModal(true);
    const QString lines = ToQt(MessageLines(text));
    auto* label = new QLabel(lines, &box);
    label->setObjectName(QStringLiteral("MessageText"));
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* ok = new QPushButton(ToQt(Tr("OK")), &box);
    ok->setDefault(true);
    ok->setMinimumWidth(Scaled(75, scale_));
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(&box);
    layout->setContentsMargins(Scaled(18, scale_), Scaled(14, scale_), Scaled(18, scale_), Scaled(12, scale_));
    layout->setSpacing(Scaled(14, scale_));
    layout->addWidget(label);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // A screen reader reads the box out when it opens.
    box.setAccessibleName(ToQt(title));
    box.setAccessibleDescription(lines);
    QTimer::singleShot(0, &box, [&box] {
        QAccessibleEvent alert(&box, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    });
    box.exec();
}

void Surface::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Fit();
}

void Surface::Fit()
{
    const double designWidth = ToPixels(kClientWidthTwips), designHeight = ToPixels(kClientHeightTwips);
    const double scale = FitZoom(width(), height());
    const QPoint offset(static_cast<int>((width() - designWidth * scale) / 2),
                        static_cast<int>((height() - designHeight * scale) / 2));
    if (scale == scale_ && offset == offset_) return;
    scale_ = scale;
    offset_ = offset;
    for (Placed* face : placed_) face->Place(scale_, offset_);
    update();
}

double Surface::DevicePixelRatio()
{
    return devicePixelRatioF();
}

std::string Surface::AskSaveName(const std::string& title, const std::string& suggested,
                                 const std::vector<FileKind>& kinds)
{
    // The folder of the last save, within this run; the documents folder first.
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QStringList filters;
    for (const FileKind& kind : kinds)
        filters << ToQt(kind.description) + QStringLiteral(" (*.") + ToQt(kind.extension) + QStringLiteral(")");
    filters << ToQt(Tr("All files")) + QStringLiteral(" (*)");
    const QString name = QFileDialog::getSaveFileName(this, ToQt(title), QDir(folder).filePath(ToQt(suggested)),
                                                      filters.join(QStringLiteral(";;")));
    if (name.isEmpty()) return {};
    folder = QFileInfo(name).absolutePath();
    return name.toStdString();
}

std::string Surface::WriteFile(const std::string& name, const std::string& bytes)
{
    // Written beside the target under another name, then renamed over it:
    // a failure at any step leaves no part of the new file.
    // Unbuffered: a buffered write that the disk cuts short (full, or past
    // the largest file allowed) still commits what fitted; here the short
    // count is seen, and the half-written file is removed instead.
    QSaveFile file(ToQt(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString().toStdString();
    errno = 0;
    const qint64 written = file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (written != static_cast<qint64>(bytes.size())) {
        const int error = errno;
        const std::string why = error != 0 ? std::strerror(error) : file.errorString().toStdString();
        file.cancelWriting();
        return why;
    }
    if (!file.commit()) return file.errorString().toStdString();
    return {};
}

QImage PictureImage(const Picture& picture)
{
    const double scale = picture.scale;
    const PixelImage& graph = picture.graph;
    QImage image(picture.DeviceWidth(), picture.DeviceHeight(), QImage::Format_RGB32);
    image.fill(ToQColor(Picture::kPaper));
    QPainter painter(&image);
    painter.drawImage(QPoint(0, 0), QImage(graph.Bytes(), graph.Width(), graph.Height(), graph.Width() * 4,
                                           QImage::Format_RGBX8888));
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(ToQFont(Picture::kFont));
    painter.setPen(ToQColor(Picture::kInk));
    for (std::size_t k = 0; k < picture.lines.size(); ++k)
        painter.drawText(QPointF(Picture::kTextLeft, picture.Baseline(k)), ToQt(picture.lines[k]));
    painter.end();
    // 96 dots per inch to a logical pixel: a document shows the picture at
    // the size the graph has on the screen, however many pixels it holds.
    const int dotsPerMeter = static_cast<int>(std::lround(scale * 96 / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

std::string Surface::EncodePng(const Picture& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(PictureImage(picture))) return {};
    return bytes.toStdString();
}

std::string Surface::CopyPicture(const Picture& picture, const std::string& svg)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return Tr("The clipboard cannot be reached: save the picture with Save Image As instead.");
    auto* mime = new QMimeData;
    QImage image = PictureImage(picture);
    image.setDevicePixelRatio(picture.scale);
    mime->setImageData(image);
    // Vector programs take the drawing itself.
    mime->setData(QStringLiteral("image/svg+xml"), QByteArray::fromStdString(svg));
    clipboard->setMimeData(mime);
    return {};
}

void Surface::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRegion& region = event->region();
    painter.setClipRegion(region);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(offset_);
    painter.scale(scale_, scale_);
    // Moving a nucleus repaints a few small rectangles; only the controls
    // that reach into them are painted again.
    const QRegion logical = painter.transform().inverted().map(region);
    for (const Window::Windowless& entry : window_.WindowlessControls()) {
        if (entry.line) {
            if (entry.line->Visible() && logical.intersects(ToQRect(entry.line->PixelBounds())))
                Paint(painter, *entry.line);
        } else if (entry.shape->Visible() && logical.intersects(ToQRect(entry.shape->PixelBounds()))) {
            Paint(painter, *entry.shape);
        }
    }
}

QWidget* WidgetOf(const Control& control)
{
    return dynamic_cast<QWidget*>(control.Face());
}

}  // namespace ui::qt

#include "QtFace.moc"
