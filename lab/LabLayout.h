// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/Translation.h"

struct Form;
struct LabForm;

namespace ui {
class Window;
}

// TRANSLATORS: the Lab window's title; Orvane is the program's name.
inline constexpr const char* kLabTitle = N_("Orvane Lab");
inline constexpr int kLabTimerIntervalMs = 15;

// Builds every control of the Lab at its place on a window of the main
// form's size, points the LabForm at them and at the main form it reads,
// and shows the start parameters and empty graphs.
void CreateLabForm(ui::Window& window, LabForm& lab, const Form& main);

// Hands each control's events to its handler.
void WireLabEvents(LabForm& lab);

// Everything the Lab shows written again in the language now in use, after
// the student chose another while the Lab is open: the captions and tooltips
// of its design, and what it composes itself (the title, the graphs' axes and
// spoken descriptions, the progress line, the results). The message last
// said stays as it was said.
void RetranslateLab(LabForm& lab);
