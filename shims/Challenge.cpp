// SPDX-License-Identifier: GPL-3.0-or-later
#include "shims/Challenge.h"

#include "state/Clock.h"
#include "state/NumberText.h"
#include "state/Random.h"
#include "state/Translation.h"

#include <cmath>

const char* const kFailureMessage =
    N_("The answers will be shown when you click OK. Did you try adjusting Z0 and setting lockpower and "
       "lockgain to 20?");

namespace {

constexpr unsigned long kManyMinutes = 100;  // the count a fraction of a minute is told as

}  // namespace

float ShimOffsetFromDraw(float r)
{
    const double k = std::floor(10 - 20 * static_cast<double>(r));
    return static_cast<float>(k / 100);
}

std::int16_t LockSettingFromDraw(float r)
{
    return static_cast<std::int16_t>(std::floor(40 * static_cast<double>(r)));
}

std::int16_t PhaseOffsetFromDraw(float r)
{
    return static_cast<std::int16_t>(std::floor(180 - 180 * static_cast<double>(r)));
}

void DrawScramble(SimulatorState& s, ScrambleLevel level, double a)
{
    // A class's challenge of this level: the first draw restarts the
    // generator from the code, the way a negative argument does, and the
    // others follow from there, the same for every student.
    double first = a;
    s.ChallengeDrawn = s.ChallengeLevel == static_cast<int>(level);
    if (s.ChallengeDrawn) {
        first = s.ChallengeRestart;
        s.ChallengeLevel = -1;
        a = 1;  // then on along the restarted sequence, whatever the clock says
    }
    auto draw = [&first, a] {
        const float r = Rnd(first);
        first = a;
        return r;
    };
    if (level != ScrambleLevel::Easy) s.Z0Offset = ShimOffsetFromDraw(draw());
    s.Z1Offset = ShimOffsetFromDraw(draw());
    s.Z2Offset = ShimOffsetFromDraw(draw());
    if (level != ScrambleLevel::Hard) return;
    s.Z3Offset = ShimOffsetFromDraw(draw());
    s.Z4Offset = ShimOffsetFromDraw(draw());
    s.LockGain = LockSettingFromDraw(draw());
    s.LockPower = LockSettingFromDraw(draw());
    s.LockPhaseOffset = PhaseOffsetFromDraw(draw());
}

void LoadStandardShimSet(SimulatorState& s)
{
    s.Z0 = kStandardZ0;
    s.Z1 = s.Z2 = s.Z3 = s.Z4 = 0;
    s.LockGain = s.LockPower = kStandardLock;
    s.LockPhase = kRightPhase;
    s.Z0Offset = s.Z1Offset = s.Z2Offset = s.Z3Offset = s.Z4Offset = 0;
    s.LockPhaseOffset = 0;
}

void SetAnswers(SimulatorState& s)
{
    auto nearest = [](double v) { return static_cast<std::int16_t>(std::lround(v)); };
    s.Z0 = nearest(kStandardZ0 - 100 * static_cast<double>(s.Z0Offset));
    s.Z1 = nearest(-100 * static_cast<double>(s.Z1Offset));
    s.Z2 = nearest(-100 * static_cast<double>(s.Z2Offset));
    s.Z3 = nearest(-100 * static_cast<double>(s.Z3Offset));
    s.Z4 = nearest(-100 * static_cast<double>(s.Z4Offset));
    s.LockPhase = static_cast<std::int16_t>(kRightPhase - s.LockPhaseOffset);
}

bool ChallengeMet(const std::string& info, const std::string& gainLabel, const std::string& powerLabel)
{
    return TextToNumber(info) > kGoalLevel && TextToNumber(gainLabel) == kStandardLock &&
           TextToNumber(powerLabel) == kStandardLock;
}

double ChallengeMinutes(ClockReading scrambleStart, ClockReading now)
{
    const float seconds = SecondsBetween(scrambleStart, now);
    return std::floor(static_cast<double>(seconds) * 10 / 60 + 0.5) / 10;
}

std::string SuccessMessage(double minutes)
{
    // A fraction of a minute counts as many: the plural in these languages.
    const bool whole = minutes == std::floor(minutes) && minutes >= 0 && minutes < 1e6;
    const unsigned long count = whole ? static_cast<unsigned long>(minutes) : kManyMinutes;
    // TRANSLATORS: %1 is the time with a blank before it (" 2.5"); keep the blank out of the sentence.
    return Format(TrN("You got it in%1 minutes!!!", "You got it in%1 minutes!!!", count), LeadingBlankText(minutes));
}
