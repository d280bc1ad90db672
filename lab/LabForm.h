// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lab/model/Fits.h"
#include "lab/model/LabExperiment.h"
#include "lab/model/LabParameters.h"
#include "lab/model/Processing.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct Form;

namespace ui {
class Button;
class Canvas;
class Label;
class ListBox;
class TextBox;
class Timer;
class Window;
}  // namespace ui

// The Lab as its handlers see it: its parameters, the experiment running or
// last run, what was made of it, and every control by its name. It reads the
// main window's form, and never writes it.
struct LabForm {
    const Form* main = nullptr;
    ui::Window* window = nullptr;

    // The model's types are named from the global scope: the controls take
    // the same words as their names.
    ::LabParameters parameters;
    std::unique_ptr<LabExperiment> running;  // while an experiment runs
    LabData data;                            // the last experiment's, as far as it went
    std::vector<::LabSpectrum> spectra;        // after wft, one per array element
    LabHeights heights;                      // after wft of an array, or of cpmg echoes
    ::LabFit fit;                            // after fit
    // What the progress line says: the running experiment's, or the last
    // one's as it ended; none before the first and after clear.
    std::optional<::LabProgress> progress;

    ui::TextBox* LabCommand = nullptr;
    ui::ListBox* LabParameters = nullptr;
    ui::Button* LabGo = nullptr;
    ui::Button* LabStop = nullptr;
    ui::Button* LabProcess = nullptr;
    ui::Button* LabFit = nullptr;
    ui::Label* LabProgress = nullptr;
    ui::Canvas* LabFid = nullptr;
    ui::Canvas* LabSpectrum = nullptr;
    ui::Canvas* LabArrayPlot = nullptr;
    ui::ListBox* LabResult = nullptr;
    ui::Label* LabMessage = nullptr;
    // The spectrum's ppm axis: the shifts at its left and right ends and
    // three between.
    std::array<ui::Label*, 5> LabPpmAxis{};
    ui::Label* LabArrayAxis = nullptr;

    ui::Timer* LabTimer = nullptr;
};
