// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace ui {

class Window;

// The title of the program's own messages, and the first word of its caption.
inline constexpr const char* kProgramTitle = "Orvane";

// A modal message box over the window with the text, one OK button, no icon
// and the title. A carriage return in the text is a line break. Returns when
// it is closed; timer ticks wait meanwhile.
void ShowMessage(Window& window, const std::string& text, const std::string& title);

// Tests see the text and the title instead of a box on the screen.
using MessageInterceptor = std::function<void(const std::string& text, const std::string& title)>;
void SetMessageInterceptor(MessageInterceptor interceptor);

// The text's lines, split at its carriage returns.
std::string MessageLines(const std::string& text);

}  // namespace ui
