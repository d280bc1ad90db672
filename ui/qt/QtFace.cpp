#include "ui/qt/QtFace.h"

#include "ui/MessageBox.h"
#include "ui/qt/QtColour.h"

#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMenu>
#include <QMimeData>
#include <QSaveFile>
#include <QStandardPaths>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace ui::qt {

namespace {

QString ToQt(const std::string& text)
{
    return QString::fromStdString(text);
}

QRect ToQRect(const PixelRect& r)
{
    return {r.left, r.top, r.width, r.height};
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

// Name, font and place of a control's widget, as the port gives them.
void Dress(QWidget& widget, const ControlSpec& spec)
{
    widget.setObjectName(ToQt(spec.name));
    widget.setFont(ToQFont(spec.font));
    widget.setGeometry(ToQRect(ToPixelRect(spec.rect)));
}

class QtLabel : public QLabel, public ControlFace {
public:
    QtLabel(QWidget* parent, Label& port) : QLabel(ToQt(port.Caption()), parent), port_(port)
    {
        setAlignment(ToQt(port.Spec().align) | Qt::AlignTop);
        setWordWrap(true);
        setTextFormat(Qt::PlainText);
        Dress(*this, port.Spec());
        design_ = geometry();
        widestCharacter_ = fontMetrics().maxWidth();
        FitCaption();
    }

    void ShowText(const std::string& text) override
    {
        setText(ToQt(text));
        FitCaption();
    }
    void ShowVisible(bool visible) override { setVisible(visible); }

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
        if (click && port_.onClick) port_.onClick();
    }

private:
    // A caption of several words wraps within the label. A single word wider
    // than the label (a short axis name in a narrow box) widens the label about
    // its alignment instead of being cut, so every caption stays readable.
    void FitCaption()
    {
        const QString caption = text();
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

    Label& port_;
    bool pressed_ = false;
    QRect design_;
    int widestCharacter_ = 0;
};

class QtButton : public QPushButton, public ControlFace {
public:
    QtButton(QWidget* parent, Button& port) : QPushButton(ToQt(port.Caption()), parent), port_(port)
    {
        Dress(*this, port.Spec());
        setAutoDefault(false);
        QObject::connect(this, &QPushButton::clicked, [this] {
            if (port_.onClick) port_.onClick();
        });
    }

    void ShowText(const std::string& text) override { setText(ToQt(text)); }
    void ShowVisible(bool visible) override { setVisible(visible); }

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

private:
    Button& port_;
};

class QtTextBox : public QLineEdit, public ControlFace {
public:
    QtTextBox(QWidget* parent, TextBox& port) : QLineEdit(ToQt(port.Text()), parent), port_(port)
    {
        Dress(*this, port.Spec());
        setAlignment(ToQt(port.Spec().align) | Qt::AlignVCenter);
        QObject::connect(this, &QLineEdit::textEdited, [this](const QString& text) {
            port_.TextEdited(text.toStdString());
        });
    }

    void ShowText(const std::string& text) override { setText(ToQt(text)); }
    void ShowVisible(bool visible) override { setVisible(visible); }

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

private:
    TextBox& port_;
};

class QtListBox : public QListWidget, public ListFace {
public:
    QtListBox(QWidget* parent, ListBox& port) : QListWidget(parent)
    {
        Dress(*this, port.Spec());
        setSelectionMode(QAbstractItemView::SingleSelection);
        ShowLines(port.Lines());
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
            // Rows as tall as the font's pixel size, as in a classic list box,
            // so the twelve parameter lines fit without scrolling.
            auto* row = new QListWidgetItem(line, this);
            row->setSizeHint(QSize(0, font().pixelSize() + 1));
        }
    }
    void ShowVisible(bool visible) override { setVisible(visible); }
};

class QtCanvas : public QWidget, public CanvasFace {
public:
    QtCanvas(QWidget* parent, Canvas& port) : QWidget(parent), port_(port)
    {
        Dress(*this, port.Spec());
        setAccessibleName(ToQt(port.Name()));
        setAccessibleDescription(ToQt(port.Spec().description));
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Reached with Tab for the menu key; a click leaves the focus where it is.
        setFocusPolicy(Qt::TabFocus);
    }

    void AreaChanged(const PixelRect& area) override
    {
        update(QRect(area.left + Canvas::kBorder, area.top + Canvas::kBorder, area.width, area.height)
                   .adjusted(-1, -1, 1, 1));
    }
    void ShowVisible(bool visible) override { setVisible(visible); }

protected:
    // The right button, or the menu key while the graph has the focus. The
    // menu pops up without a loop of its own: ticks go on behind it.
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        if (port_.menu.empty()) {
            event->ignore();
            return;
        }
        event->accept();
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("GraphMenu"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (std::size_t k = 0; k < port_.menu.size(); ++k) {
            QAction* action = menu->addAction(ToQt(port_.menu[k]));
            const int item = static_cast<int>(k);
            QObject::connect(action, &QAction::triggered, this, [this, item] {
                if (port_.onMenu) port_.onMenu(item);
            });
        }
        const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(rect().center())
                                                                         : event->globalPos();
        menu->popup(at);
    }

    void paintEvent(QPaintEvent* event) override
    {
        const qreal dpr = devicePixelRatioF();
        const PixelImage& pixels = port_.Render(dpr);
        QImage image(pixels.Bytes(), pixels.Width(), pixels.Height(), pixels.Width() * 4, QImage::Format_RGBX8888);
        image.setDevicePixelRatio(dpr);
        QPainter painter(this);
        painter.setClipRegion(event->region());
        painter.drawImage(QPointF(Canvas::kBorder, Canvas::kBorder), image);
        // The sunken border: dark grey and black above and left, white and
        // light grey below and right.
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

private:
    Canvas& port_;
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

bool Touches(const QRegion& region, const PixelRect& bounds)
{
    return region.intersects(ToQRect(bounds));
}

}  // namespace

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

Surface::Surface(QWidget* parent) : QWidget(parent), window_(*this)
{
    setFont(ToQFont(kDefaultFont));
}

void Surface::ShowTitle(const std::string& title)
{
    setWindowTitle(ToQt(title));
}

std::unique_ptr<ControlFace> Surface::MakeLabel(Label& label)
{
    return std::make_unique<QtLabel>(this, label);
}

std::unique_ptr<ControlFace> Surface::MakeButton(Button& button)
{
    return std::make_unique<QtButton>(this, button);
}

std::unique_ptr<ControlFace> Surface::MakeTextBox(TextBox& box)
{
    return std::make_unique<QtTextBox>(this, box);
}

std::unique_ptr<ControlFace> Surface::MakeListBox(ListBox& list)
{
    return std::make_unique<QtListBox>(this, list);
}

std::unique_ptr<ControlFace> Surface::MakeCanvas(Canvas& canvas)
{
    return std::make_unique<QtCanvas>(this, canvas);
}

std::unique_ptr<TimerFace> Surface::MakeTimer(Timer& timer)
{
    return std::make_unique<QtTimer>(timer);
}

void Surface::RepaintWindowless(const PixelRect& area)
{
    update(ToQRect(area));
}

void Surface::ShowMessage(const std::string& text, const std::string& title)
{
    // A plain dialog rather than QMessageBox, which wraps long lines on small
    // screens: here one line of the text is one line on the screen.
    QDialog box(this);
    box.setWindowTitle(ToQt(title));
    box.setFont(ToQFont(kDefaultFont));
    box.setModal(true);
    auto* label = new QLabel(ToQt(MessageLines(text)), &box);
    label->setObjectName(QStringLiteral("MessageText"));
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* ok = new QPushButton(QStringLiteral("OK"), &box);
    ok->setDefault(true);
    ok->setMinimumWidth(75);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(&box);
    layout->setContentsMargins(18, 14, 18, 12);
    layout->setSpacing(14);
    layout->addWidget(label);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    box.exec();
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
    filters << QStringLiteral("All files (*)");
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
    if (!clipboard) return "The clipboard cannot be reached: save the picture with Save Image As instead.";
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
    // Moving a nucleus repaints a few small rectangles; only the controls
    // that reach into them are painted again.
    for (const Window::Windowless& entry : window_.WindowlessControls()) {
        if (entry.line) {
            if (entry.line->Visible() && Touches(region, entry.line->PixelBounds())) Paint(painter, *entry.line);
        } else if (entry.shape->Visible() && Touches(region, entry.shape->PixelBounds())) {
            Paint(painter, *entry.shape);
        }
    }
}

QWidget* WidgetOf(const Control& control)
{
    return dynamic_cast<QWidget*>(control.Face());
}

}  // namespace ui::qt
