#include "ui/Controls.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace ui {

std::string ToStd(const QString& text)
{
    return text.toStdString();
}

QString ToQt(const std::string& text)
{
    return QString::fromStdString(text);
}

namespace {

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

}  // namespace

Label::Label(QWidget* parent, const char* name, const std::string& caption, Align align)
    : QLabel(ui::ToQt(caption), parent)
{
    setObjectName(QString::fromLatin1(name));
    setAlignment(ToQt(align) | Qt::AlignTop);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
}

std::string Label::Caption() const
{
    return ToStd(text());
}

void Label::SetCaption(const std::string& caption)
{
    const QString text = ui::ToQt(caption);
    if (text == this->text()) return;
    setText(text);
    FitCaption();
}

void Label::SetDesignGeometry(const QRect& rect)
{
    design_ = rect;
    widestCharacter_ = fontMetrics().maxWidth();
    setGeometry(rect);
    FitCaption();
}

// A caption of several words wraps within the label. A single word wider than
// the label (a short axis name in a narrow box) widens the label about its
// alignment instead of being cut, so every caption stays readable.
void Label::FitCaption()
{
    if (design_.isNull()) return;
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
    // A fixed size also spares the window a layout request at every caption
    // change: read-outs change at every tick.
    if (rect.size() != minimumSize() || rect.size() != maximumSize()) setFixedSize(rect.size());
    if (rect != geometry()) setGeometry(rect);
}

void Label::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click && onClick) onClick();
}

Button::Button(QWidget* parent, const char* name, const std::string& caption)
    : QPushButton(ui::ToQt(caption), parent)
{
    setObjectName(QString::fromLatin1(name));
    setAutoDefault(false);
    QObject::connect(this, &QPushButton::clicked, [this] {
        if (onClick) onClick();
    });
}

std::string Button::Caption() const
{
    return ToStd(text());
}

void Button::SetCaption(const std::string& caption)
{
    setText(ui::ToQt(caption));
}

void Button::mousePressEvent(QMouseEvent* event)
{
    // QPushButton ignores all but the left button, which would pass the press,
    // and so the release, to the window; every button's release belongs here.
    if (event->button() == Qt::LeftButton) QPushButton::mousePressEvent(event);
    else event->accept();
}

void Button::mouseReleaseEvent(QMouseEvent* event)
{
    const bool over = rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) QPushButton::mouseReleaseEvent(event);
    else event->accept();
    if (over && onMouseUp) onMouseUp(FromQt(event->button()));
}

TextBox::TextBox(QWidget* parent, const char* name, const std::string& text, Align align)
    : QLineEdit(ui::ToQt(text), parent)
{
    setObjectName(QString::fromLatin1(name));
    setAlignment(ToQt(align) | Qt::AlignVCenter);
}

std::string TextBox::Text() const
{
    return ToStd(text());
}

void TextBox::SetText(const std::string& text)
{
    setText(ui::ToQt(text));
}

void TextBox::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    if (event->isAutoRepeat() || !onKeyUp) return;
    const int key = event->key();
    int code = 0;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) code = kEnter;
    else if (key >= 0x20 && key <= 0x7E) code = key;
    onKeyUp(code);
}

ListBox::ListBox(QWidget* parent, const char* name) : QListWidget(parent)
{
    setObjectName(QString::fromLatin1(name));
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void ListBox::AddItem(const std::string& line)
{
    // Rows as tall as the font's pixel size, as in a classic list box, so the
    // twelve parameter lines fit without scrolling.
    auto* row = new QListWidgetItem(ui::ToQt(line), this);
    row->setSizeHint(QSize(0, font().pixelSize() + 1));
}

std::vector<std::string> ListBox::Lines() const
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count()));
    for (int i = 0; i < count(); ++i) lines.push_back(ToStd(item(i)->text()));
    return lines;
}

}  // namespace ui
