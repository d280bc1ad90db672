#pragma once

struct Form;

// Mouse buttons as the release handler receives them.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

// A release over KeyIn(index): the left button lowers its setting by one, the
// right raises it; every release rewrites the eight labels and redraws.
void KeyIn_MouseUp(Form& form, int index, int button);

// Writes the eight settings into ShimLabel(0) to ShimLabel(7), in index order.
void WriteSettingLabels(Form& form);
// Writes the settings first..last only.
void WriteSettingLabels(Form& form, int first, int last);
