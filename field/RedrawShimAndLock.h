// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/Translation.h"

struct Form;
struct RedrawModel;

// The title of PlotFID while it shows the lock trace.
inline constexpr const char* kLockTitle = N_("Lock");

// Recomputes the field, the peak shapes and the lock level from the shared
// record and redraws every display that depends on them. It also stops the
// acquisition timer and titles the lower-right graph "Lock": any shim or lock
// change ends a scan.
void RedrawShimAndLock(Form& form);

// The window's one activation: draws the displays the student first sees.
void Form_Activate(Form& form);

// The drawing half of the redraw, from a computed model (used by benchmarks).
void DrawRedrawModel(Form& form, const RedrawModel& model, bool intensityView);
