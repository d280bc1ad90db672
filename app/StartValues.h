// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/SimulatorState.h"

// The values start-up gives the shared record, apart from the shim basis
// table and the clock: pi, Z0 50 with the other shims 0, gain and power 20,
// phase 140, the twelve parameter lines with at and pw read from them, and
// the non-rotating frame's precession step.
void SetStartValues(SimulatorState& s);

// The record as start-up leaves it, the basis table built (for tests and
// benchmarks, which need no window).
SimulatorState StartState();
