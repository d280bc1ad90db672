#pragma once

#include "ui/Controls.h"

struct Form;

// A release over KeyIn(index): the left button lowers its setting by one, the
// right raises it; every release rewrites the eight labels and redraws.
void KeyIn_MouseUp(Form& form, int index, ui::MouseButton button);

// Writes the eight settings into ShimLabel(0) to ShimLabel(7), in index order.
void WriteSettingLabels(Form& form);
// Writes the settings first..last only.
void WriteSettingLabels(Form& form, int first, int last);
