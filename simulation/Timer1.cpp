// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/Timer1.h"

#include "form/Form.h"
#include "experiment/Restart.h"
#include "simulation/FidDisplay.h"
#include "simulation/Magnetization.h"
#include "simulation/Nuclei.h"
#include "state/Clock.h"
#include "state/NumberText.h"
#include "ui/Controls.h"
#include "ui/MessageBox.h"
#include "ui/Timer.h"

#include "state/Translation.h"

#include <string>

namespace {

// Stops the acquisition and says why; the typed texts stay as they are.
void RefuseAcquisition(Form& form, const std::string& why)
{
    form.Timer1->SetEnabled(false);
    form.Restart->SetCaption(kStartCaption);
    ui::ShowMessage(*form.window, why + "\r\r" + Tr("The acquisition has stopped."), ui::kProgramTitle);
}

SampleValues SampleInBoxes(const Form& form)
{
    return {TextToNumber(form.T1Value->Text()), TextToNumber(form.T2Value->Text()),
            TextToNumber(form.PW90Value->Text())};
}

}  // namespace

bool StartScan(Form& form, ClockReading now)
{
    SimulatorState& s = form.state;
    const SampleValues sample = SampleInBoxes(form);
    if (const std::string why = RefusalOfScan(s, sample); !why.empty()) {
        RefuseAcquisition(form, why);
        return false;
    }
    ShowNuclei(form);
    s.T1 = sample.T1;
    s.T2 = sample.T2;
    PrepareFidPlot(form);
    s.PW90 = sample.PW90;
    ApplyPulse(s);
    DrawAcquiredSpectrum(form);
    s.ScanStartTime = now.seconds;
    s.ScanStartDay = now.day;
    s.FreshScanStage = SimulatorState::FreshScan::None;
    return true;
}

void Timer1_Timer(Form& form)
{
    SimulatorState& s = form.state;
    if (const std::string why = RefusalOfAcquisitionTime(s.AcquisitionTime); !why.empty()) {
        RefuseAcquisition(form, why);
        return;
    }
    // One clock reading for the whole tick: a scan that begins at this tick
    // has its first point at 0 s, the instant of the pulse, however long the
    // scan start took.
    const ClockReading now = ReadClock();
    // A scan has run in this session once PW90 holds a sample's value; until
    // then the tick begins one, whatever the elapsed time says.
    const bool noScanYet = s.PW90 == 0;
    using FreshScan = SimulatorState::FreshScan;
    if (s.ElapsedTime > s.AcquisitionTime || noScanYet || s.FreshScanStage == FreshScan::Due) {
        if (!StartScan(form, now)) return;
    } else if (s.FreshScanStage == FreshScan::Asked) {
        // This tick counts from midnight and the next begins the scan. A scan
        // that cannot begin is refused now, before the read-outs show a time
        // that no scan has reached.
        if (const std::string why = RefusalOfScan(s, SampleInBoxes(form)); !why.empty()) {
            RefuseAcquisition(form, why);
            return;
        }
        s.FreshScanStage = FreshScan::Due;
    }
    const float t = SecondsBetween({s.ScanStartDay, s.ScanStartTime}, now);
    s.ElapsedTime = t;
    const MagnetizationView view = EvolveMagnetization(s, t);
    s.TiltAngle = view.tilt;
    s.SpreadAngle = view.spread;
    const NucleusVectors& n = view.nuclei;
    WriteAngleReadouts(form, view.tilt, view.spread);
    PlaceNucleus(form, 1, n.x1, n.y1, n.z1);
    PlaceNucleus(form, 2, n.x2, n.y2, n.z2);
    PlotFidPoint(form, t, view);
    WriteTimeReadout(form, t);
    WriteMxReadout(form, view.mx);
    s.PrecessionPhase += s.PrecessionStep;
}
