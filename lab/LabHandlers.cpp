// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/LabHandlers.h"

#include "form/Form.h"
#include "lab/LabForm.h"
#include "lab/LabPlots.h"
#include "lab/model/Fits.h"
#include "lab/model/LabCommand.h"
#include "lab/model/Receiver.h"
#include "state/NumberText.h"
#include "ui/Canvas.h"
#include "ui/Controls.h"
#include "ui/Timer.h"
#include "ui/Window.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

void Say(LabForm& lab, const std::string& message)
{
    lab.LabMessage->SetCaption(message);
    lab.LabMessage->SetAccessible(message.empty() ? "Lab message, none" : "Lab message, " + message, "");
    if (!message.empty()) lab.window->Announce(message);
}

void ShowProgress(LabForm& lab, const std::string& text)
{
    lab.LabProgress->SetCaption(text);
    lab.LabProgress->SetAccessible(text.empty() ? "Progress, no experiment yet" : "Progress, " + text, "");
}

void ShowResults(LabForm& lab, const std::vector<std::string>& lines)
{
    lab.LabResult->Clear();
    for (const std::string& line : lines) lab.LabResult->AddItem(line);
    lab.LabResult->SetAccessible(lines.empty() ? "Lab results, none" : "Lab results, " + lines.back(), "");
}

// The element whose tallest line is the tallest of all: the one the peak
// line reads and aph phases.
std::size_t TallestElement(const std::vector<LabSpectrum>& spectra)
{
    std::size_t best = 0;
    double height = -1;
    for (std::size_t e = 0; e < spectra.size(); ++e) {
        const PeakReading p = TallestPeak(spectra[e]);
        if (p.found && std::abs(p.height) > height) {
            height = std::abs(p.height);
            best = e;
        }
    }
    return best;
}

// Shifts and relative areas of the lines, the smallest area 1, when a
// spectrum has more than one group of lines.
std::string IntegralsText(const LabSpectrum& s)
{
    const std::vector<PpmRegion> regions = LineRegions(s);
    if (regions.size() < 2) return {};
    std::vector<double> areas;
    double smallest = 0;
    for (const PpmRegion& r : regions) {
        areas.push_back(Integral(s, r.highPpm, r.lowPpm));
        const double size = std::abs(areas.back());
        if (size > 0 && (smallest == 0 || size < smallest)) smallest = size;
    }
    if (!(smallest > 0) || !std::isfinite(smallest)) return {};
    std::string text = "integrals";
    for (std::size_t k = 0; k < regions.size(); ++k) {
        text += (k == 0 ? " " : ", ") + PatternText((regions[k].highPpm + regions[k].lowPpm) / 2, 2) + " ppm " +
                PatternText(areas[k] / smallest, 2);
    }
    return text;
}

// Heights of an array or of cpmg echoes, for the array plot; none else.
void TakeHeights(LabForm& lab)
{
    lab.heights = {};
    lab.fit = {};
    const bool echoes = lab.data.parameters.seq == LabSequence::Cpmg;
    if (lab.data.fids.size() < 2 && !echoes) return;
    if (!echoes && !RefusalOfTransform(lab.data).empty()) return;
    lab.heights = HeightsOf(lab.data, ProcessingOf(lab.parameters));
}

void FinishExperiment(LabForm& lab, bool stopped)
{
    lab.LabTimer->SetEnabled(false);
    lab.data = lab.running->Data();
    const LabProgress progress = lab.running->Progress();
    lab.running.reset();
    lab.spectra.clear();
    TakeHeights(lab);
    PlotLabFid(lab);
    PlotLabSpectra(lab);
    PlotLabArray(lab);
    ShowResults(lab, {});
    int scans = 0;
    for (const LabFid& fid : lab.data.fids) scans += fid.scans;
    std::string message = (stopped ? "Stopped, keeping " : "Experiment finished: ") + std::to_string(scans) + (scans == 1 ? " scan" : " scans");
    if (lab.data.fids.size() > 1) message += " in " + std::to_string(lab.data.fids.size()) + " array elements";
    message += ", experiment time " + ExperimentTimeText(progress.seconds) + ".";
    if (AnyOverflow(lab.data)) message = std::string(kAdcOverflowMessage) + ". " + message;
    Say(lab, message);
}

void Clear(LabForm& lab)
{
    if (lab.running) {
        lab.running.reset();
        lab.LabTimer->SetEnabled(false);
    }
    lab.data = {};
    lab.spectra.clear();
    lab.heights = {};
    lab.fit = {};
    PlotLabFid(lab);
    PlotLabSpectra(lab);
    PlotLabArray(lab);
    ShowResults(lab, {});
    ShowProgress(lab, "");
    Say(lab, "Cleared: the parameters are kept.");
}

void Transform(LabForm& lab, bool autoPhase)
{
    if (lab.running) {
        Say(lab, "An experiment is running: wait for it to finish, or stop it, then process.");
        return;
    }
    const std::string refusal = RefusalOfTransform(lab.data);
    if (!refusal.empty()) {
        Say(lab, refusal);
        return;
    }
    auto transformAll = [&lab] {
        lab.spectra.clear();
        for (std::size_t e = 0; e < lab.data.fids.size(); ++e) {
            if (lab.data.fids[e].scans > 0) {
                lab.spectra.push_back(TransformElement(lab.data, static_cast<int>(e), ProcessingOf(lab.parameters)));
            }
        }
    };
    transformAll();
    if (autoPhase && !lab.spectra.empty()) {
        // As a spectrometer phases the spectrum on its screen: the last
        // element, the most relaxed of an inversion-recovery array, whose
        // inverted lines then stay below zero.
        const double rp = AutoPhaseOf(lab.data, std::max(0, ShownElement(lab)), ProcessingOf(lab.parameters));
        SetLabParameter(lab.parameters, "rp", RoundTripText(std::round(rp * 10) / 10));
        WriteLabParameters(lab);
        transformAll();
    }
    TakeHeights(lab);
    PlotLabSpectra(lab);
    PlotLabArray(lab);
    std::vector<std::string> lines;
    if (!lab.spectra.empty()) {
        const LabSpectrum& tallest = lab.spectra[TallestElement(lab.spectra)];
        lines.push_back(PeakText(TallestPeak(tallest)));
        const std::string integrals = IntegralsText(tallest);
        if (!integrals.empty()) lines.push_back(integrals);
    }
    ShowResults(lab, lines);
    Say(lab, autoPhase ? "Phased: rp = " + PlainText(lab.parameters.rp) + " degrees." : "");
}

}  // namespace

LabInputs ReadMainWindow(const LabForm& lab)
{
    const Form& main = *lab.main;
    return ReadLabInputs(main.state, TextToNumber(main.PW90Value->Text()), TextToNumber(main.T1Value->Text()),
                         TextToNumber(main.T2Value->Text()));
}

void WriteLabParameters(LabForm& lab)
{
    lab.LabParameters->Clear();
    for (const std::string& line : LabParameterLines(lab.parameters)) lab.LabParameters->AddItem(line);
}

void LabCommand_KeyUp(LabForm& lab, int keyCode)
{
    if (keyCode != ui::kEnterKey) return;
    const LabCommand command = ReadLabCommand(lab.LabCommand->Text(), lab.parameters);
    if (command.kind == LabCommandKind::Refused) {
        Say(lab, command.message);
        return;
    }
    lab.LabCommand->SetText("");
    switch (command.kind) {
    case LabCommandKind::Set:
        lab.parameters = command.parameters;
        WriteLabParameters(lab);
        Say(lab, "");
        break;
    case LabCommandKind::Go: LabGo_Click(lab); break;
    case LabCommandKind::Stop: LabStop_Click(lab); break;
    case LabCommandKind::Wft: Transform(lab, false); break;
    case LabCommandKind::Aph: Transform(lab, true); break;
    case LabCommandKind::Fit: LabFit_Click(lab); break;
    case LabCommandKind::Clear: Clear(lab); break;
    case LabCommandKind::Refused: break;
    }
}

void LabGo_Click(LabForm& lab)
{
    if (lab.running) {
        Say(lab, "An experiment is already running: stop it first, or wait for it to finish.");
        return;
    }
    const LabInputs inputs = ReadMainWindow(lab);
    const std::string refusal = RefusalOfLabExperiment(lab.parameters, inputs);
    if (!refusal.empty()) {
        Say(lab, refusal);
        return;
    }
    lab.running = std::make_unique<LabExperiment>(lab.parameters, inputs);
    lab.spectra.clear();
    lab.heights = {};
    lab.fit = {};
    PlotLabSpectra(lab);
    PlotLabArray(lab);
    ShowResults(lab, {});
    ShowProgress(lab, LabProgressText(lab.running->Progress()));
    Say(lab, "");
    lab.LabTimer->SetEnabled(true);
}

void LabStop_Click(LabForm& lab)
{
    if (!lab.running) {
        Say(lab, "No experiment is running.");
        return;
    }
    lab.running->Stop();
    ShowProgress(lab, LabProgressText(lab.running->Progress()));
    FinishExperiment(lab, true);
}

void LabProcess_Click(LabForm& lab)
{
    Transform(lab, false);
}

void LabFit_Click(LabForm& lab)
{
    if (lab.running) {
        Say(lab, "An experiment is running: wait for it to finish, or stop it, then fit.");
        return;
    }
    const LabFit fit = FitLabData(lab.data, ProcessingOf(lab.parameters));
    if (!fit.ok) {
        Say(lab, fit.text);
        return;
    }
    if (lab.heights.x.empty()) TakeHeights(lab);
    lab.fit = fit;
    PlotLabArray(lab);
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < lab.LabResult->Lines().size(); ++k) {
        if (lab.LabResult->Lines()[k] != fit.text) lines.push_back(lab.LabResult->Lines()[k]);
    }
    lines.push_back(fit.text);
    ShowResults(lab, lines);
    Say(lab, "");
}

void LabTimer_Timer(LabForm& lab)
{
    if (!lab.running) {
        lab.LabTimer->SetEnabled(false);
        return;
    }
    lab.running->Advance();
    ShowProgress(lab, LabProgressText(lab.running->Progress()));
    PlotLabFid(lab);
    if (lab.running->Finished()) FinishExperiment(lab, false);
}
