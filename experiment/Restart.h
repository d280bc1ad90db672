// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/Translation.h"

struct Form;

// The captions of Restart: the toggle's whole state.
inline constexpr const char* kStartCaption = "GA";
inline constexpr const char* kStopCaption = N_("Abort");

// The title of PlotFID while it shows the FID, as it is at design.
inline constexpr const char* kFidTitle = N_("FID");

// The GA / Abort toggle: "GA" starts an acquisition with a fresh scan, any
// other caption stops it and leaves the last FID on the graph.
void Restart_Click(Form& form);
