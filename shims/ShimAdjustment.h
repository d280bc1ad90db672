// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Controls.h"

struct Form;

// A release over KeyIn(index): the left button lowers its setting by one, the
// right raises it; every release rewrites the eight labels and redraws.
void KeyIn_MouseUp(Form& form, int index, ui::MouseButton button);

// A key on KeyIn(index) with the focus acts as a release: Left or Minus as the
// left button, Right or Plus as the right, Space or Enter as the middle (a
// refresh). Returns false, doing nothing, for any other key.
bool KeyIn_KeyDown(Form& form, int index, ui::Key key);

// Writes the eight settings into ShimLabel(0) to ShimLabel(7), in index order.
void WriteSettingLabels(Form& form);
// Writes the settings first..last only.
void WriteSettingLabels(Form& form, int first, int last);
