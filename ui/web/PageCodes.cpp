// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/web/PageCodes.h"

#include <initializer_list>
#include <utility>

namespace ui::web {

namespace {

template <typename Enum>
using Named = std::initializer_list<std::pair<const char*, Enum>>;

template <typename Enum>
std::string Group(const char* name, Named<Enum> values)
{
    std::string json = std::string("\"") + name + "\":{";
    bool first = true;
    for (const auto& [key, value] : values) {
        if (!first) json += ',';
        first = false;
        json += std::string("\"") + key + "\":" + std::to_string(static_cast<int>(value));
    }
    return json + "}";
}

}  // namespace

std::string PageCodesJson()
{
    return "{" +
           Group<ElementKind>("element", {{"label", ElementKind::Label},
                                          {"button", ElementKind::Button},
                                          {"textBox", ElementKind::TextBox},
                                          {"listBox", ElementKind::ListBox},
                                          {"canvas", ElementKind::Canvas}}) +
           "," +
           Group<VectorKind>("vector", {{"line", VectorKind::Line},
                                        {"rectangle", VectorKind::Rectangle},
                                        {"ellipse", VectorKind::Ellipse}}) +
           "," +
           Group<ClipboardResult>("clipboard", {{"copied", ClipboardResult::Copied},
                                                {"noPictureClipboard", ClipboardResult::NoPictureClipboard},
                                                {"refused", ClipboardResult::Refused}}) +
           "," +
           Group<Align>("align", {{"left", Align::Left}, {"centre", Align::Centre}, {"right", Align::Right}}) +
           "," +
           Group<MouseButton>("mouse", {{"left", MouseButton::Left},
                                        {"right", MouseButton::Right},
                                        {"middle", MouseButton::Middle},
                                        {"other", MouseButton::Other}}) +
           "," +
           Group<Key>("key", {{"left", Key::Left},
                              {"right", Key::Right},
                              {"minus", Key::Minus},
                              {"plus", Key::Plus},
                              {"space", Key::Space},
                              {"enter", Key::Enter},
                              {"other", Key::Other}}) +
           ",\"enterKeyCode\":" + std::to_string(kEnterKey) + "}";
}

}  // namespace ui::web
