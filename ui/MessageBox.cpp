#include "ui/MessageBox.h"

#include "ui/Controls.h"
#include "ui/Timer.h"

#include <QMessageBox>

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
    QMessageBox box(QMessageBox::NoIcon, ToQt(title), ToQt(lines), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace ui
