// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "field/FieldModel.h"
#include "state/SimulatorState.h"

#include <array>
#include <cstdint>
#include <string>

// The eight settings of the KeyIn buttons, by index.
inline constexpr int kSettingCount = 8;
inline constexpr std::array<std::int16_t SimulatorState::*, kSettingCount> kSettings = {
    &SimulatorState::Z0,       &SimulatorState::Z1,        &SimulatorState::Z2,
    &SimulatorState::Z3,       &SimulatorState::Z4,        &SimulatorState::LockGain,
    &SimulatorState::LockPower, &SimulatorState::LockPhase,
};

// The captions of the eight KeyIn buttons.
inline constexpr std::array<const char*, kSettingCount> kSettingNames = {
    kShimNames[0], kShimNames[1], kShimNames[2], kShimNames[3], kShimNames[4], "LockGain", "LockPower", "LockPhase",
};

inline std::int16_t& Setting(SimulatorState& s, int index)
{
    return s.*kSettings[static_cast<std::size_t>(index)];
}

// 16-bit settings: a step past the range is refused rather than wrapped.
// Returns whether the setting changed.
bool StepSetting(SimulatorState& s, int index, int step);

// The text of a setting on its label: plain decimal digits, "-" if negative.
std::string SettingText(std::int16_t value);
