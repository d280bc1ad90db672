// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Files.h"

#include "ui/Window.h"

#include <algorithm>
#include <cctype>

namespace ui {

namespace {

SaveNameInterceptor& Interceptor()
{
    static SaveNameInterceptor interceptor;
    return interceptor;
}

}  // namespace

void SetSaveNameInterceptor(SaveNameInterceptor interceptor)
{
    Interceptor() = std::move(interceptor);
}

std::string AskSaveName(Window& window, const std::string& title, const std::string& suggested,
                        const std::vector<FileKind>& kinds)
{
    if (Interceptor()) return Interceptor()(suggested);
    FaceServices* services = window.Services();
    return services ? services->AskSaveName(title, suggested, kinds) : std::string();
}

std::string ExtensionOf(const std::string& name)
{
    const std::size_t slash = name.find_last_of("/\\");
    const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
    const std::size_t dot = last.rfind('.');
    if (dot == std::string::npos || dot == 0) return {};
    std::string extension = last.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

}  // namespace ui
