// SPDX-License-Identifier: GPL-3.0-or-later
#include "experiment/SampleScramble.h"

#include "form/Form.h"
#include "experiment/UnknownSample.h"
#include "state/NumberText.h"
#include "state/Random.h"
#include "ui/Controls.h"

void SampleScramble_Click(Form& form)
{
    if (form.PW90Value->Visible()) {
        form.PW90Value->SetVisible(false);
        form.T1Value->SetVisible(false);
        form.T2Value->SetVisible(false);
        const double a = form.state.ElapsedTime;
        form.PW90Value->SetText(LeadingBlankText(SamplePw90FromDraw(Rnd(a))));
        form.T2Value->SetText(LeadingBlankText(SampleT2FromDraw(Rnd(a))));
        form.T1Value->SetText(LeadingBlankText(SampleT1FromDraw(Rnd(a), form.T2Value->Text())));
    } else {
        form.PW90Value->SetVisible(true);
        form.T1Value->SetVisible(true);
        form.T2Value->SetVisible(true);
        if (form.events.sampleRevealed) form.events.sampleRevealed();
    }
}
