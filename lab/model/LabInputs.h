// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/SimulatorState.h"

#include <array>
#include <string>

// What the Lab reads from the main window at the start of each experiment:
// the magnet's field profile for the current shims, the sample's PW90, T1
// and T2, and sfrq and tn. Reading only: nothing here writes the record.

inline constexpr int kProfilePoints = 100;

// B(i) at z = (i - 50) / 50 for i = 1..100, stored at index i - 1: the
// profile the field plot draws for the current shims and hidden errors.
using LabFieldProfile = std::array<double, kProfilePoints>;
LabFieldProfile LabFieldProfileOf(const SimulatorState& s);

// The field a start state gives everywhere, the 0 Hz of the receiver.
inline constexpr double kCentreField = 0.5;
// One field unit is 50 Hz, so one bin of the main window's peak shape (0.02)
// is 1 Hz and one step of Z0 (0.01) is 0.5 Hz.
inline constexpr double kHzPerFieldUnit = 50;

struct LabInputs {
    LabFieldProfile field{};
    double pw90 = 1;   // us
    double t1 = 10;    // s
    double t2 = 5;     // s
    double sfrq = 399.908;  // MHz
    std::string nucleus = "H1";
};

// The inputs as the main window holds them: the profile of its shims, sfrq
// and tn read from its parameter list, and the sample's three values as the
// caller read them from the sample boxes (with the number rule, TextToNumber).
LabInputs ReadLabInputs(const SimulatorState& s, double pw90, double t1, double t2);

// Why an experiment cannot start with these inputs, in plain words, one
// line per value; "" when every value is usable: PW90, T1 and T2 positive
// and finite, sfrq a number of MHz from 1 to 2000.
std::string RefusalOfLabInputs(const LabInputs& in);
