#include "ui/MessageBox.h"

#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/Timer.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

namespace {

MessageInterceptor& Interceptor()
{
    static MessageInterceptor interceptor;
    return interceptor;
}

}  // namespace

void SetMessageInterceptor(MessageInterceptor interceptor)
{
    Interceptor() = std::move(interceptor);
}

void ShowMessage(QWidget* parent, const std::string& text, const std::string& title)
{
    const Timer::Hold hold;
    if (Interceptor()) {
        Interceptor()(text, title);
        return;
    }
    std::string lines = text;
    std::replace(lines.begin(), lines.end(), '\r', '\n');
    // A plain dialog rather than QMessageBox, which wraps long lines on small
    // screens: here one line of the text is one line on the screen.
    QDialog box(parent);
    box.setWindowTitle(ToQt(title));
    box.setFont(DefaultFont());
    box.setModal(true);
    auto* label = new QLabel(ToQt(lines), &box);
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

}  // namespace ui
