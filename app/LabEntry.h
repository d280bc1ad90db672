// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/Translation.h"

#include <functional>

struct Form;

inline constexpr const char* kOpenLabItem = N_("Open the Lab");

// The main window's three graph menus get one more item, after their own,
// that opens the Lab (or brings it to the front); their own items do what
// they did.
void OfferLabInGraphMenus(Form& form, const std::function<void()>& openLab);
