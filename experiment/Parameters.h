// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/SimulatorState.h"

#include <array>
#include <string>
#include <string_view>

// The experiment parameter list: each line is a name field of 7 characters
// (the name, padded with blanks) followed directly by the value as typed.
inline constexpr std::size_t kNameField = 7;
inline constexpr int kParameterCount = 12;
inline constexpr int kAtLine = 2;
inline constexpr int kPwLine = 4;

inline constexpr std::array<const char*, kParameterCount> kStartParameterLines = {
    "sfrq   399.908", "tn     H1",      "at     30", "tpwr   57", "pw     1.00", "d1     0",
    "nt     1",       "ct     1",       "dfrq   399.908", "dn     H1", "dm     nnn", "p1     0",
};

// The value of a line as the acquisition reads it: its last five characters as
// a number (fewer when the line is shorter). Characters, not bytes: "2.5µs"
// reads 2.5.
double ValueOfLastFive(std::string_view line);

// The name field a typed name selects: the name padded with blanks, or cut,
// to 7 characters.
std::string NameField(std::string_view name);

// The value, as typed, of the line whose name field the name selects; empty
// when no line has that name.
std::string ParameterValue(const SimulatorState& state, std::string_view name);

// AcquisitionTime and PulseWidth from the "at" and "pw" lines.
void ReadAcquisitionParameters(SimulatorState& state);

// What a typed line did to the parameter lines.
struct CommandEffect {
    bool assignment = false;  // the line held "=": the list is rebuilt
    bool acquire = false;     // the line was exactly "ga"
};

// A typed line against the parameter lines: name=value replaces the line whose
// 7-character name field equals the name padded (or cut) to 7 characters, with
// the value stored exactly as typed; then at and pw are read again.
CommandEffect ApplyCommandLine(SimulatorState& s, const std::string& line);
