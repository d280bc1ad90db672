// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One challenge for a whole class: a short code that names a scramble's
// level and the seed its draws start from, so that every student given the
// code shims the same hidden errors; and the result code a student hands in,
// which holds the challenge, the time to the second and a check character.
//
// Codes are written in Crockford's base 32 (digits and capitals without I, L,
// O and U; read back without regard to case, with O as 0 and I or L as 1),
// and end in a Luhn mod 32 check character, which catches every mistyped
// character and nearly every swap of two neighbours. The check catches typing
// mistakes, not cheating: anyone who knows the rule can make a code.
//
//   challenge  E|N|H + 5 characters of seed + check        "N7K2QM6"
//   result     challenge "-" seconds (1 to 4 characters) + check   "N7K2QM6-5ZJ"

#include "shims/Challenge.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct ChallengeCode {
    ScrambleLevel level = ScrambleLevel::Normal;
    std::uint32_t seed = 0;  // 25 bits
    bool operator==(const ChallengeCode&) const = default;
};

inline constexpr std::uint32_t kChallengeSeeds = 1u << 25;
inline constexpr long kLongestResultSeconds = 32L * 32 * 32 * 32 - 1;  // four characters: over 12 days

std::string ChallengeCodeText(const ChallengeCode& code);

// The code a student or a link gives; nullopt, and why in plain words, when it
// is none.
std::optional<ChallengeCode> ReadChallengeCode(std::string_view text, std::string& why);

struct ChallengeResult {
    ChallengeCode challenge;
    long seconds = 0;
    bool operator==(const ChallengeResult&) const = default;
};

// Seconds are those from the scramble to the answer, capped at the longest a
// code holds.
std::string ResultCodeText(const ChallengeResult& result);
std::optional<ChallengeResult> ReadResultCode(std::string_view text, std::string& why);

// The argument that restarts the program's generator for the code's draws:
// negative, one for each seed.
double ChallengeRestartArgument(const ChallengeCode& code);

// The challenge waits for the next scramble of its level.
void UseChallengeCode(SimulatorState& s, const ChallengeCode& code);
