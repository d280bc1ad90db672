// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

struct Form;

// The next caption of each axis label: X cycles Z1 -> Z2 -> Z3 -> Z4 ->
// intensity view -> Z1, Y cycles Z1 -> Z2 -> Z3 -> Z4 -> Z1.
std::string NextXAxisCaption(const std::string& caption);
std::string NextYAxisCaption(const std::string& caption);

// A click steps the label's caption, skipping the shim the other label holds,
// and redraws once. ShimYLabel is shown exactly while the map view is on.
void ShimXLabel_Click(Form& form);
void ShimYLabel_Click(Form& form);
