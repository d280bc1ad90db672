// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MessageBox.h"

#include "ui/Timer.h"
#include "ui/Window.h"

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

std::string MessageLines(const std::string& text)
{
    std::string lines = text;
    std::replace(lines.begin(), lines.end(), '\r', '\n');
    return lines;
}

void ShowMessage(Window& window, const std::string& text, const std::string& title)
{
    const Timer::Hold hold;
    if (Interceptor()) {
        Interceptor()(text, title);
        return;
    }
    window.Face().ShowMessage(text, title);
}

}  // namespace ui
