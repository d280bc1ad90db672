// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/Translation.h"

struct Form;
class Accessibility;

// The menu item that lets the student choose the language; a translation
// keeps the English word beside its own, so that anyone finds it.
inline constexpr const char* kLanguageItem = N_("Language\u2026");

// After the student chose another language: every caption, tooltip, spoken
// name and the title of the main window, now in it.
void ShowLanguage(Form& form, Accessibility& access);
