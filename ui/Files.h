// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ui {

class Window;

// A kind of file the student may save: what it is, and its extension without
// the dot ("PNG image", "png").
struct FileKind {
    std::string description;
    std::string extension;
};

// Asks the student for a name to save under, suggesting one, with the kinds
// of file that can be written there; empty when the student cancels. On the
// desktop a file dialog, in the browser a name for the download.
std::string AskSaveName(Window& window, const std::string& title, const std::string& suggested,
                        const std::vector<FileKind>& kinds);

// Tests answer instead of a dialog on the screen: the suggested name in,
// the chosen one out.
using SaveNameInterceptor = std::function<std::string(const std::string& suggested)>;
void SetSaveNameInterceptor(SaveNameInterceptor interceptor);

// The extension of a chosen name in lower case, without the dot; empty when
// its last part has none ("Report.PNG" gives "png", "data" and ".hidden" "").
std::string ExtensionOf(const std::string& name);

}  // namespace ui
