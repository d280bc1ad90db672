#pragma once

#include <functional>
#include <string>

class QWidget;

namespace ui {

// The title of the program's own messages, and the first word of its caption.
inline constexpr const char* kProgramTitle = "Orvane";

// A modal message box with the text, one OK button, no icon and the title.
// A carriage return in the text is a line break. Returns when it is closed;
// timer ticks wait meanwhile.
void ShowMessage(QWidget* parent, const std::string& text, const std::string& title);

// Tests see the text and the title instead of a box on the screen.
using MessageInterceptor = std::function<void(const std::string& text, const std::string& title)>;
void SetMessageInterceptor(MessageInterceptor interceptor);

}  // namespace ui
