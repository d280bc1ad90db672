// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the real main window, offscreen, in one of the states a student sees
// and saves it as a PNG: the pictures in the README and in the AppStream
// metadata are made with it, never drawn or edited by hand.
//
//   screenshot STATE FILE.png
//
// STATE is one of
//   startup      the window as it first appears
//   acquisition  ten seconds into the first scan after GA
//   map          the 3 x 3 map over two shims, after one click on the axis label
//   lab          the Lab's window after T1 by inversion recovery: an array of
//                eight d2 on a sample of T1 2 s, transformed and fitted
//
// The clock is driven here, so every run gives the same picture.

#include "app/LabWindow.h"
#include "app/MainWindow.h"
#include "lab/LabForm.h"
#include "lab/LabHandlers.h"
#include "ui/Controls.h"
#include "experiment/Restart.h"
#include "shims/ShimAxes.h"
#include "simulation/Timer1.h"
#include "state/Clock.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace {

constexpr float kStartClock = 36000;  // 10:00 in the morning
constexpr float kTickSeconds = 0.01f;  // the acquisition timer's interval
constexpr int kAcquisitionTicks = 1000;  // ten seconds of a 30-second scan

struct State {
    std::string_view name;
    std::function<void(Form&, float& clock)> reach;
};

const State kStates[] = {
    {"startup", [](Form&, float&) {}},
    {"acquisition",
     [](Form& form, float& clock) {
         Restart_Click(form);
         // Each reading from the start, not summed tick by tick: near 36000 a
         // float's step is 0.004 s, and the sum would drift.
         const float start = clock;
         for (int tick = 1; tick <= kAcquisitionTicks; ++tick) {
             clock = start + static_cast<float>(tick) * kTickSeconds;
             Timer1_Timer(form);
         }
     }},
    {"map", [](Form& form, float&) { ShimXLabel_Click(form); }},
    {"lab", [](Form&, float&) {}},  // the Lab's window, below
};

// The lines a student types for T1 by inversion recovery, then the Lab's
// experiment run to its end, transformed and fitted.
void RunInversionRecovery(Form& main, LabForm& lab)
{
    main.T1Value->SetText("2");
    for (const char* line : {"seq=ir", "d1=12", "array d2=0.05,0.2,0.5,1,1.4,2,4,8", "go"}) {
        lab.LabCommand->SetText(line);
        LabCommand_KeyUp(lab, ui::kEnterKey);
    }
    while (lab.running) LabTimer_Timer(lab);
    for (const char* line : {"wft", "aph", "fit"}) {
        lab.LabCommand->SetText(line);
        LabCommand_KeyUp(lab, ui::kEnterKey);
    }
}

int Usage(const char* program)
{
    std::fprintf(stderr, "usage: %s startup|acquisition|map|lab FILE.png\n", program);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3) return Usage(argv[0]);
    const State* state = nullptr;
    for (const State& s : kStates) {
        if (s.name == argv[1]) state = &s;
    }
    if (!state) {
        std::fprintf(stderr, "%s: unknown state '%s'\n", argv[0], argv[1]);
        return Usage(argv[0]);
    }

    float clock = kStartClock;
    SetClockSource([&clock] { return clock; });
    MainWindow window;
    window.show();
    state->reach(window.form(), clock);
    QWidget* shown = &window;
    if (state->name == "lab") {
        window.OpenLab();
        RunInversionRecovery(window.form(), window.Lab()->lab());
        shown = window.Lab();
    }
    const QPixmap picture = shown->grab();
    const int saved = picture.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
    if (saved != 0) std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
    SetClockSource({});
    return saved;
}
