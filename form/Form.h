// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/GraphData.h"
#include "state/SimulatorState.h"

#include <array>
#include <functional>

namespace ui {
class Button;
class Canvas;
class Label;
class Line;
class ListBox;
class Shape;
class TextBox;
class Timer;
class Window;
}  // namespace ui

// What the world around the window hears of: a web page's parent, a learning
// platform, the page's own lines beside the form. None of them changes what
// the form does; with none listening, nothing happens.
struct FormEvents {
    std::function<void(int level)> challengeStarted;  // a scramble: 0 easy, 1 normal, 2 hard
    // The student's answer: seconds from the scramble, and whether the lock
    // level met the goal.
    std::function<void(double seconds, bool solved)> challengeAnswered;
    std::function<void()> scanStarted;     // GA, clicked or typed
    std::function<void()> sampleRevealed;  // the unknown sample's values shown again
};

// The main window as the handlers see it: the shared record and every control
// by its name. The window owns the controls; the handlers are free functions
// over this one Form, the same in both faces.
struct Form {
    SimulatorState state;
    GraphData graphs;  // what the three graphs show, as numbers
    ui::Window* window = nullptr;

    // Top row: field, peak shape, spinning nuclei.
    ui::Canvas* PlotBField = nullptr;
    ui::Canvas* PlotPeakShape = nullptr;
    ui::Label* ShimXLabel = nullptr;
    ui::Label* ShimYLabel = nullptr;
    ui::Line* Nucleus1 = nullptr;
    ui::Line* Nucleus2 = nullptr;
    ui::Shape* Nucleus1N = nullptr;
    ui::Shape* Nucleus2N = nullptr;
    ui::Line* Nucleus1xy = nullptr;
    ui::Line* Nucleus2xy = nullptr;
    ui::Shape* Nucleus1Nxy = nullptr;
    ui::Shape* Nucleus2Nxy = nullptr;
    ui::Label* Angle1Label = nullptr;
    ui::Label* Angle2Label = nullptr;
    ui::Button* Simulator = nullptr;
    ui::Button* Restart = nullptr;
    ui::Button* Help = nullptr;

    // Bottom row: lock, experiment, FID and sample.
    ui::Shape* LockLevel = nullptr;
    ui::Shape* LockLevelX5 = nullptr;
    std::array<ui::Button*, 8> KeyIn{};
    std::array<ui::Label*, 8> ShimLabel{};
    ui::Label* Info = nullptr;
    ui::Button* Walkup = nullptr;
    ui::Button* ScrambleEasy = nullptr;
    ui::Button* Scramble = nullptr;
    ui::Button* ScrambleHard = nullptr;
    ui::TextBox* KeyboardInput = nullptr;
    ui::ListBox* ParametersListBox = nullptr;
    ui::Canvas* PlotFID = nullptr;
    ui::Label* LockFID = nullptr;
    ui::Label* MxLabel = nullptr;
    ui::Label* TimeLabel = nullptr;
    ui::TextBox* PW90Value = nullptr;
    ui::TextBox* T1Value = nullptr;
    ui::TextBox* T2Value = nullptr;
    ui::Button* SampleScramble = nullptr;

    ui::Timer* Timer1 = nullptr;

    FormEvents events;
};
