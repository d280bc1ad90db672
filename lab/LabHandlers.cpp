// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/LabHandlers.h"

#include "form/Form.h"
#include "lab/LabForm.h"
#include "lab/LabPlots.h"
#include "lab/model/Fits.h"
#include "lab/model/LabCommand.h"
#include "lab/model/Receiver.h"
#include "state/NumberText.h"
#include "state/Translation.h"
#include "ui/Canvas.h"
#include "ui/Controls.h"
#include "ui/Timer.h"
#include "ui/Window.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// The message's name for a screen reader, from what LabMessage shows.
void NameMessage(LabForm& lab)
{
    const std::string& message = lab.LabMessage->Caption();
    lab.LabMessage->SetAccessible(message.empty()
                                      // TRANSLATORS: what a screen reader calls the Lab's empty message line.
                                      ? Tr("Lab message, none")
                                      // TRANSLATORS: the Lab's message line, %1 the message, for a screen reader.
                                      : Format(Tr("Lab message, %1"), message),
                                  "");
}

// The message is composed in the student's language where it is said; the
// port's own lookup of the caption then finds nothing and shows it as it is.
void Say(LabForm& lab, const std::string& message)
{
    lab.LabMessage->SetCaption(message);
    NameMessage(lab);
    if (!message.empty()) lab.window->Announce(message);
}

void ShowProgress(LabForm& lab, std::optional<LabProgress> progress)
{
    lab.progress = progress;
    const std::string text = progress ? LabProgressText(*progress) : std::string();
    lab.LabProgress->SetCaption(text);
    lab.LabProgress->SetAccessible(text.empty()
                                       // TRANSLATORS: the Lab's progress line before any experiment,
                                       // for a screen reader.
                                       ? Tr("Progress, no experiment yet")
                                       // TRANSLATORS: the Lab's progress line for a screen reader: %1 is
                                       // the line, such as "scan 3 of 16, experiment time 6.2 s".
                                       : Format(Tr("Progress, %1"), text),
                                   "");
}

void ShowResults(LabForm& lab, const std::vector<std::string>& lines)
{
    lab.LabResult->Clear();
    for (const std::string& line : lines) lab.LabResult->AddItem(line);
    lab.LabResult->SetAccessible(lines.empty()
                                     // TRANSLATORS: what a screen reader calls the Lab's empty list of results.
                                     ? Tr("Lab results, none")
                                     // TRANSLATORS: the Lab's results for a screen reader, %1 the last of them.
                                     : Format(Tr("Lab results, %1"), lines.back()),
                                 "");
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
    std::string list;
    for (std::size_t k = 0; k < regions.size(); ++k) {
        const double centre = (regions[k].highPpm + regions[k].lowPpm) / 2;
        list += (k == 0 ? "" : ", ") +
                // TRANSLATORS: one group of lines in the list of integrals: its
                // shift in ppm (%1) and its area (%2), the smallest area 1.
                Format(Tr("%1 ppm %2"), PatternText(centre, 2), PatternText(areas[k] / smallest, 2));
    }
    // TRANSLATORS: %1 is the list of groups of lines and their areas, such as
    // "3.69 ppm 2.03, 2.61 ppm 1.00, 1.22 ppm 3.00".
    return Format(Tr("integrals %1"), list);
}

// What the results list shows: the tallest line and the integrals of the
// transformed FIDs, and the fit's result when there is one. Written again in
// another language, the list keeps only the last fit.
std::vector<std::string> ResultLines(const LabForm& lab)
{
    std::vector<std::string> lines;
    if (!lab.spectra.empty()) {
        const LabSpectrum& tallest = lab.spectra[TallestElement(lab.spectra)];
        lines.push_back(PeakText(TallestPeak(tallest)));
        const std::string integrals = IntegralsText(tallest);
        if (!integrals.empty()) lines.push_back(integrals);
    }
    if (lab.fit.ok) lines.push_back(lab.fit.text);
    return lines;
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
    unsigned long scans = 0;
    for (const LabFid& fid : lab.data.fids) scans += static_cast<unsigned long>(fid.scans);
    const std::string count = std::to_string(scans), time = ExperimentTimeText(progress.seconds);
    std::string message;
    if (lab.data.fids.size() > 1) {
        const std::string elements = std::to_string(lab.data.fids.size());
        message = Format(stopped
                             // TRANSLATORS: a stopped array: %1 scans in all, in %2 (two or more)
                             // array elements; %3 is a time such as "2 min 10 s".
                             ? TrN("Stopped, keeping %1 scan in %2 array elements, experiment time %3.",
                                   "Stopped, keeping %1 scans in %2 array elements, experiment time %3.", scans)
                             // TRANSLATORS: a finished array: %1 scans in all, in %2 (two or more)
                             // array elements; %3 is a time such as "2 min 10 s".
                             : TrN("Experiment finished: %1 scan in %2 array elements, experiment time %3.",
                                   "Experiment finished: %1 scans in %2 array elements, experiment time %3.", scans),
                         count, elements, time);
    } else {
        message = Format(stopped
                             // TRANSLATORS: a stopped experiment; %2 is a time such as "2 min 10 s".
                             ? TrN("Stopped, keeping %1 scan, experiment time %2.",
                                   "Stopped, keeping %1 scans, experiment time %2.", scans)
                             // TRANSLATORS: a finished experiment; %2 is a time such as "2 min 10 s".
                             : TrN("Experiment finished: %1 scan, experiment time %2.",
                                   "Experiment finished: %1 scans, experiment time %2.", scans),
                         count, time);
    }
    // TRANSLATORS: two sentences one after the other: the ADC's warning (%1),
    // then how the experiment ended (%2).
    if (AnyOverflow(lab.data)) message = Format(Tr("%1. %2"), Tr(kAdcOverflowMessage), message);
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
    ShowProgress(lab, std::nullopt);
    Say(lab, Tr("Cleared: the parameters are kept."));
}

void Transform(LabForm& lab, bool autoPhase)
{
    if (lab.running) {
        Say(lab, Tr("An experiment is running: wait for it to finish, or stop it, then process."));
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
    ShowResults(lab, ResultLines(lab));
    // TRANSLATORS: after aph; rp is the parameter's name, typed as it stands.
    Say(lab, autoPhase ? Format(Tr("Phased: rp = %1 degrees."), PlainText(lab.parameters.rp)) : "");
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

void WriteLabReadouts(LabForm& lab)
{
    ShowProgress(lab, lab.progress);
    ShowResults(lab, ResultLines(lab));
    NameMessage(lab);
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
        Say(lab, Tr("An experiment is already running: stop it first, or wait for it to finish."));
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
    ShowProgress(lab, lab.running->Progress());
    Say(lab, "");
    lab.LabTimer->SetEnabled(true);
}

void LabStop_Click(LabForm& lab)
{
    if (!lab.running) {
        Say(lab, Tr("No experiment is running."));
        return;
    }
    lab.running->Stop();
    ShowProgress(lab, lab.running->Progress());
    FinishExperiment(lab, true);
}

void LabProcess_Click(LabForm& lab)
{
    Transform(lab, false);
}

void LabFit_Click(LabForm& lab)
{
    if (lab.running) {
        Say(lab, Tr("An experiment is running: wait for it to finish, or stop it, then fit."));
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
    // An earlier fit of other processing stays listed above this one.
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
    ShowProgress(lab, lab.running->Progress());
    PlotLabFid(lab);
    if (lab.running->Finished()) FinishExperiment(lab, false);
}
