// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct Form;

// Enter in the command box takes the typed line as one command and empties the
// box: name=value edits the parameter list, "ga" starts or restarts an
// acquisition; at and pw are read again after every Enter.
void KeyboardInput_KeyUp(Form& form, int keyCode);
