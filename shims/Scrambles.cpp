// SPDX-License-Identifier: GPL-3.0-or-later
#include "shims/Scrambles.h"

#include "form/Form.h"
#include "field/RedrawShimAndLock.h"
#include "shims/Challenge.h"
#include "shims/ShimAdjustment.h"
#include "state/Clock.h"
#include "state/Translation.h"
#include "ui/Controls.h"
#include "ui/MessageBox.h"

namespace {

void ScrambleClick(Form& form, ScrambleLevel level, int lastLabel)
{
    SimulatorState& s = form.state;
    const ClockReading start = ReadClock();
    s.ScrambleStartTime = start.seconds;
    s.ScrambleStartDay = start.day;
    const float a = ClockSeconds() - s.ScanStartTime;
    DrawScramble(s, level, a);
    WriteSettingLabels(form, level == ScrambleLevel::Easy ? 1 : 0, lastLabel);
    form.Walkup->SetCaption(kChallenge);
    RedrawShimAndLock(form);
    if (form.events.challengeStarted) form.events.challengeStarted(static_cast<int>(level));
}

}  // namespace

void ScrambleEasy_Click(Form& form)
{
    ScrambleClick(form, ScrambleLevel::Easy, 2);
}

void Scramble_Click(Form& form)
{
    ScrambleClick(form, ScrambleLevel::Normal, 2);
}

void ScrambleHard_Click(Form& form)
{
    ScrambleClick(form, ScrambleLevel::Hard, 7);
}

void Walkup_Click(Form& form)
{
    SimulatorState& s = form.state;
    if (form.Walkup->Caption() == kNoChallenge) {
        LoadStandardShimSet(s);
    } else {
        SetAnswers(s);
        form.Walkup->SetCaption(kNoChallenge);
        const bool met = ChallengeMet(form.Info->Caption(), form.ShimLabel[5]->Caption(), form.ShimLabel[6]->Caption());
        const ClockReading now = ReadClock();
        if (form.events.challengeAnswered) {
            const ClockReading start{s.ScrambleStartDay, s.ScrambleStartTime};
            form.events.challengeAnswered(static_cast<double>(SecondsBetween(start, now)), met);
        }
        if (met) {
            ui::ShowMessage(*form.window, SuccessMessage(ChallengeMinutes({s.ScrambleStartDay, s.ScrambleStartTime}, now)),
                            ui::kProgramTitle);
        } else {
            ui::ShowMessage(*form.window, Tr(kFailureMessage), ui::kProgramTitle);
        }
        s.LockGain = kStandardLock;
        s.LockPower = kStandardLock;
    }
    WriteSettingLabels(form);
    RedrawShimAndLock(form);
}
