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
// a number (fewer when the line is shorter).
double ValueOfLastFive(std::string_view line);

// AcquisitionTime and PulseWidth from the "at" and "pw" lines.
void ReadAcquisitionParameters(SimulatorState& state);
