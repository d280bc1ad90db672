// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartValues.h"

#include "experiment/Parameters.h"
#include "field/FieldModel.h"
#include "shims/Challenge.h"
#include "simulation/Nuclei.h"

#include <cmath>

void SetStartValues(SimulatorState& s)
{
    s.Pi = 4 * std::atan(1.0);
    s.LockGain = kStandardLock;
    s.LockPower = kStandardLock;
    s.Z0 = 50;
    s.Z1 = 0;
    s.Z2 = 0;
    s.LockPhase = kRightPhase;
    for (int i = 0; i < kParameterCount; ++i) s.ParameterLines[static_cast<std::size_t>(i)] = kStartParameterLines[static_cast<std::size_t>(i)];
    ReadAcquisitionParameters(s);
    s.PrecessionStep = kNonRotatingStep;
}

SimulatorState StartState()
{
    SimulatorState s;
    SetStartValues(s);
    for (int i = 0; i < SimulatorState::kBasisPoints; ++i) ComputeShimBasisRow(s, i);
    return s;
}
