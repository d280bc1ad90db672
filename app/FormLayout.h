// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

struct Form;
class Accessibility;

namespace ui {
class Window;
}

// Builds every control of the main window at its place and in its design
// state, and points the Form at them. The same for both faces.
void CreateForm(ui::Window& window, Form& form);

// The main window's title, in the student's language.
std::string MainTitle();

// Hands each control's events to its handler, and after each what a screen
// reader is told.
void WireEvents(Form& form, Accessibility& access);

inline constexpr int kTimerIntervalMs = 10;
