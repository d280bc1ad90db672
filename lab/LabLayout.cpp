// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/LabLayout.h"

#include "lab/LabForm.h"
#include "lab/LabHandlers.h"
#include "lab/LabMenu.h"
#include "lab/LabPlots.h"
#include "state/Translation.h"
#include "ui/Canvas.h"
#include "ui/Controls.h"
#include "ui/Timer.h"
#include "ui/Window.h"

#include <string>
#include <vector>

namespace {

using ui::Align;
using ui::Font;
using ui::FontFace;

constexpr int kTwips = 15;  // per logical pixel
constexpr Font kMono{FontFace::Mono, 9.75, false};
constexpr Font kButtonFont{FontFace::Sans, 9.75, true};

ui::Rect At(int left, int top, int width, int height)
{
    return {left * kTwips, top * kTwips, width * kTwips, height * kTwips};
}

ui::Button* AddButton(ui::Window& w, const char* name, const char* caption, int left, const char* tip)
{
    return &w.AddButton({name, At(left, 380, 70, 28), kButtonFont, Align::Centre, "", tip, false}, caption);
}

// The spoken names of the controls whose names do not change with what
// they show.
void NameLabControls(LabForm& lab)
{
    // TRANSLATORS: what a screen reader calls the Lab's command box.
    lab.LabCommand->SetAccessible(Tr("Lab command line"), "");
    // TRANSLATORS: what a screen reader calls the Lab's list of parameters.
    lab.LabParameters->SetAccessible(Tr("Lab parameters"), "");
}

}  // namespace

void CreateLabForm(ui::Window& w, LabForm& lab, const Form& main)
{
    lab.main = &main;
    lab.window = &w;
    w.SetTitle(Tr(kLabTitle));

    lab.LabCommand = &w.AddTextBox({"LabCommand", At(8, 8, 300, 24), kMono, Align::Left, "",
                                    // TRANSLATORS: the tooltip of the Lab's command box; the lines
                                    // and commands are typed as they stand.
                                    N_("Type a line and Enter: name=value, array name=v1,v2,..., go, stop, wft, aph, "
                                       "fit or clear.")},
                                   "");
    lab.LabParameters = &w.AddListBox({"LabParameters", At(8, 40, 300, 332), kMono});
    // The buttons do what the typed commands do; wft is the command's own name.
    lab.LabGo = AddButton(w, "LabGo",
                          // TRANSLATORS: the button that acquires, as the typed command go does.
                          N_("Go"), 8,
                          // TRANSLATORS: go, the command in brackets, is typed as it stands.
                          N_("Acquire with these parameters (go)."));
    lab.LabStop = AddButton(w, "LabStop",
                            // TRANSLATORS: the button that ends the experiment, as the typed command stop does.
                            N_("Stop"), 84,
                            // TRANSLATORS: stop, the command in brackets, is typed as it stands.
                            N_("End the experiment, keeping the scans acquired (stop)."));
    lab.LabProcess = AddButton(w, "LabProcess", "wft", 160,
                               // TRANSLATORS: the tooltip of the button wft, which transforms the FID.
                               N_("Weight, zero-fill, Fourier transform and phase."));
    lab.LabFit = AddButton(w, "LabFit",
                           // TRANSLATORS: the button that fits, as the typed command fit does.
                           N_("Fit"), 236,
                           // TRANSLATORS: cpmg and fit, the command in brackets, are typed as they stand.
                           N_("Fit the array's heights, or the cpmg echoes (fit)."));
    lab.LabProgress = &w.AddLabel({"LabProgress", At(8, 416, 300, 34)}, "");
    lab.LabMessage = &w.AddLabel({"LabMessage", At(8, 454, 300, 160), ui::kDefaultFont, Align::Left}, "");

    lab.LabFid = &w.AddCanvas({"LabFid", At(320, 8, 790, 190), ui::kDefaultFont, Align::Left,
                               // TRANSLATORS: what a screen reader says of the Lab's FID graph.
                               N_("The FID as it is acquired, real and imaginary parts"),
                               // TRANSLATORS: the tooltip of the Lab's FID graph.
                               N_("Right click or the menu key: copy or save the FID."), true},
                              0, 1, 1, -2);
    lab.LabSpectrum = &w.AddCanvas({"LabSpectrum", At(320, 206, 790, 196), ui::kDefaultFont, Align::Left,
                                    // TRANSLATORS: what a screen reader says of the graph of the
                                    // transformed FIDs; wft is typed as it stands.
                                    N_("The spectrum after wft; an array's spectra side by side"),
                                    N_("Right click or the menu key: copy or save the spectrum."), true},
                                   0, 1, 1, -2);
    for (std::size_t i = 0; i < lab.LabPpmAxis.size(); ++i) {
        const int left = 320 + static_cast<int>(i) * 790 / 4 - (i == 0 ? 0 : i + 1 == lab.LabPpmAxis.size() ? 110 : 55);
        const Align align = i == 0 ? Align::Left : i + 1 == lab.LabPpmAxis.size() ? Align::Right : Align::Centre;
        lab.LabPpmAxis[i] = &w.AddLabel({"LabPpmAxis(" + std::to_string(i) + ")", At(left, 404, 110, 18),
                                         ui::kDefaultFont, align},
                                        "");
    }
    lab.LabArrayPlot = &w.AddCanvas({"LabArrayPlot", At(320, 428, 420, 168), ui::kDefaultFont, Align::Left,
                                     N_("An array's heights against the arrayed value, with the fitted curve"),
                                     N_("Right click or the menu key: copy or save the heights."), true},
                                    0, 1, 1, -2);
    lab.LabArrayAxis = &w.AddLabel({"LabArrayAxis", At(320, 598, 420, 18)}, "");
    lab.LabResult = &w.AddListBox({"LabResult", At(750, 428, 360, 186)});
    lab.LabTimer = &w.AddTimer(kLabTimerIntervalMs, false);

    w.SetTabOrder({lab.LabCommand, lab.LabParameters, lab.LabGo, lab.LabStop, lab.LabProcess, lab.LabFit,
                   lab.LabFid, lab.LabSpectrum, lab.LabArrayPlot, lab.LabResult});

    NameLabControls(lab);
    WriteLabReadouts(lab);
    WriteLabParameters(lab);
    PlotLabFid(lab);
    PlotLabSpectra(lab);
    PlotLabArray(lab);
}

void WireLabEvents(LabForm& lab)
{
    lab.LabCommand->onKeyUp = [&lab](int keyCode) { LabCommand_KeyUp(lab, keyCode); };
    lab.LabGo->onClick = [&lab] { LabGo_Click(lab); };
    lab.LabStop->onClick = [&lab] { LabStop_Click(lab); };
    lab.LabProcess->onClick = [&lab] { LabProcess_Click(lab); };
    lab.LabFit->onClick = [&lab] { LabFit_Click(lab); };
    lab.LabTimer->onTick = [&lab] { LabTimer_Timer(lab); };
    const std::vector<std::string> menu = LabGraphMenuItems();
    lab.LabFid->menu = menu;
    lab.LabFid->onMenu = [&lab](int item) { LabGraphMenu(lab, LabGraph::Fid, item); };
    lab.LabSpectrum->menu = menu;
    lab.LabSpectrum->onMenu = [&lab](int item) { LabGraphMenu(lab, LabGraph::Spectrum, item); };
    lab.LabArrayPlot->menu = menu;
    lab.LabArrayPlot->onMenu = [&lab](int item) { LabGraphMenu(lab, LabGraph::Array, item); };
}

void RetranslateLab(LabForm& lab)
{
    lab.window->Retranslate();
    lab.window->SetTitle(Tr(kLabTitle));
    NameLabControls(lab);
    PlotLabFid(lab);
    PlotLabSpectra(lab);
    PlotLabArray(lab);
    WriteLabReadouts(lab);
}
