// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/Translation.h"

#include <string>

struct Form;

// Brings the window from its design state to the state the student first
// sees; runs once, before the window is shown.
void Form_Load(Form& form);

// The shim basis table, built row by row at start-up with a dot added to the
// status line for each row.
void BuildShimBasis(Form& form);

// The help message, its lines separated by carriage returns.
std::string HelpText();
inline constexpr const char* kHelpTitle = N_("Orvane Help");

void Help_Click(Form& form);
