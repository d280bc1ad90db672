// SPDX-License-Identifier: GPL-3.0-or-later
#include "experiment/Restart.h"

#include "form/Form.h"
#include "state/Clock.h"
#include "ui/Controls.h"
#include "ui/Timer.h"

void Restart_Click(Form& form)
{
    if (form.Restart->Caption() == kStartCaption) {
        form.Restart->SetCaption(kStopCaption);
        form.LockFID->SetCaption(kFidTitle);
        // The zero start time is the last midnight: the first tick counts from
        // there unless it begins the scan, and the tick after it begins it.
        form.state.ScanStartTime = 0;
        form.state.ScanStartDay = ReadClock().day;
        form.state.FreshScanStage = SimulatorState::FreshScan::Asked;
        form.Timer1->SetEnabled(true);
        if (form.events.scanStarted) form.events.scanStarted();
    } else {
        form.Restart->SetCaption(kStartCaption);
        form.LockFID->SetCaption(kFidTitle);
        form.Timer1->SetEnabled(false);
    }
}
