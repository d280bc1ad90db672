// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct Form;
struct LabForm;

namespace ui {
class Window;
}

inline constexpr const char* kLabTitle = "Orvane Lab";
inline constexpr int kLabTimerIntervalMs = 15;

// Builds every control of the Lab at its place on a window of the main
// form's size, points the LabForm at them and at the main form it reads,
// and shows the start parameters and empty graphs.
void CreateLabForm(ui::Window& window, LabForm& lab, const Form& main);

// Hands each control's events to its handler.
void WireLabEvents(LabForm& lab);
