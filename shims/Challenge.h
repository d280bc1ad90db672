// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/Translation.h"

#include "state/Clock.h"
#include "state/SimulatorState.h"

#include <string>

// The caption of Walkup is the challenge's state.
inline constexpr const char* kNoChallenge = "DAZ EDUDA3";
inline constexpr const char* kChallenge = N_("Answer");

inline constexpr std::int16_t kStandardZ0 = 51;
inline constexpr std::int16_t kStandardLock = 20;  // gain and power of the goal
inline constexpr std::int16_t kRightPhase = 140;   // LockPhase + LockPhaseOffset when the phase is right
inline constexpr double kGoalLevel = 53;           // the lock level to beat

// Hidden errors drawn by the scrambles, each from one draw r in [0, 1).
float ShimOffsetFromDraw(float r);            // k / 100, k = floor(10 - 20 r): -0.10 .. 0.09
std::int16_t LockSettingFromDraw(float r);     // floor(40 r): 0 .. 39
std::int16_t PhaseOffsetFromDraw(float r);     // floor(180 - 180 r): 0 .. 179

enum class ScrambleLevel { Easy, Normal, Hard };

// The draws of a scramble with the argument a, in their order, into the state.
void DrawScramble(SimulatorState& s, ScrambleLevel level, double a);

// The standard shim set: Z0 51, the rest 0, gain and power 20, phase 140, no
// hidden errors.
void LoadStandardShimSet(SimulatorState& s);

// The settings that cancel the hidden errors, and gain and phase made right.
void SetAnswers(SimulatorState& s);

// The challenge is met when the lock level shown exceeds 53 and the gain and
// power labels both read 20.
bool ChallengeMet(const std::string& info, const std::string& gainLabel, const std::string& powerLabel);

// Minutes from the scramble to the answer, to the nearest tenth, halves up;
// counted on across any number of midnights.
double ChallengeMinutes(ClockReading scrambleStart, ClockReading now);
std::string SuccessMessage(double minutes);
extern const char* const kFailureMessage;

