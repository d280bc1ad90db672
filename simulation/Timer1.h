// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/Clock.h"

struct Form;

// One tick of the acquisition, every 10 ms while Timer1 is on: begins a new
// scan once the elapsed time has passed the acquisition time, then evaluates
// the magnetization, moves the nuclei, plots one FID point and writes the
// read-outs.
void Timer1_Timer(Form& form);

// The pulse that begins a scan at the clock reading `now`. Returns false, with
// the acquisition stopped and the student told why, when a value it needs is
// not usable.
bool StartScan(Form& form, ClockReading now = ReadClock());
