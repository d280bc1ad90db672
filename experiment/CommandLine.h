#pragma once

#include "state/SimulatorState.h"

#include <string>

struct Form;

// What a typed line did to the parameter lines.
struct CommandEffect {
    bool assignment = false;  // the line held "=": the list is rebuilt
    bool acquire = false;     // the line was exactly "ga"
};

// A typed line against the parameter lines: name=value replaces the line whose
// 7-character name field equals the name padded (or cut) to 7 characters, with
// the value stored exactly as typed; then at and pw are read again.
CommandEffect ApplyCommandLine(SimulatorState& s, const std::string& line);

// Enter in the command box takes the line as one command and empties the box.
void KeyboardInput_KeyUp(Form& form, int keyCode);
