// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lab/model/LabInputs.h"

struct LabForm;

// The Lab's handlers: one typed line or one button each, then the controls
// written from what changed. The main window is only read, at the start of
// each experiment.

// Enter in LabCommand takes the line; a refused line stays in the box with
// LabMessage saying what is wrong.
void LabCommand_KeyUp(LabForm& lab, int keyCode);
void LabGo_Click(LabForm& lab);
void LabStop_Click(LabForm& lab);
void LabProcess_Click(LabForm& lab);
void LabFit_Click(LabForm& lab);
// One slice of the running experiment, and its FID drawn as far as it went.
void LabTimer_Timer(LabForm& lab);

// The Lab's reading of the main window: the field its shims give, the three
// sample boxes by the main window's number rule (hidden or not), sfrq and tn.
LabInputs ReadMainWindow(const LabForm& lab);

// The parameter list, the graphs and the results, from the Lab's state.
void WriteLabParameters(LabForm& lab);
// The progress line, the results and the message's spoken name, again from
// the Lab's state: in the language now in use.
void WriteLabReadouts(LabForm& lab);
