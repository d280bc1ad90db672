// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/Clock.h"

#include <optional>
#include <string>
#include <vector>

struct Form;
struct SimulatorState;

namespace ui {
class Control;
}

// What a screen reader hears of the form: a name for every control that says
// what it is and shows its value ("Z1 shim, 0", "Lock level, 53.22"), words for
// what the three graphs show, and a short announcement of the lock level after
// a student's action. Nothing here changes a caption or a number on the form.

// The field profile in words: how far it spreads along the sample and which
// way it bends.
std::string FieldDescription(const SimulatorState& s);
// A peak shape (bins 0..100) in words: one peak or several, its height and
// its width at half height.
std::string PeakDescription(const SimulatorState& s, bool acquired);
// The map view: which shims span the map's two axes.
std::string MapDescription(const std::string& xShim, const std::string& yShim);
// The FID graph: the time reached, Mx and how far the signal has decayed;
// or the lock trace.
std::string FidDescription(const Form& form);
// The FID of the scan the state holds, with the time and Mx its read-outs
// show: how far the scan has come, of which acquisition time (only a usable
// one), Mx and the decay.
std::string ScanDescription(const SimulatorState& s, const std::string& time, const std::string& mx);

// The controls in reading order: the left panels top to bottom, then the
// middle, then the right.
std::vector<ui::Control*> ReadingOrder(const Form& form);

class Accessibility {
public:
    // Names of every control and the descriptions of the graphs, or only
    // the names of the read-outs a tick rewrites, from what the form shows now.
    enum class What { Everything, ReadOuts };
    void Describe(Form& form, What what = What::Everything);

    // After a handler the student set off: the names follow, and a change of
    // the lock level is announced once.
    void AfterAction(Form& form);
    // After a tick: the read-outs' names follow some thirty times a second,
    // the rest and the graphs' descriptions a few times a second, and an
    // announcement of the acquisition comes at most once every five seconds.
    void AfterTick(Form& form);

    static constexpr float kAnnouncementSpacing = 5;  // seconds
    static constexpr float kTickDescriptionSpacing = 0.5f;
    static constexpr float kTickNameSpacing = 0.03f;

private:
    std::string lastLockLevel_;
    std::optional<ClockReading> lastAnnouncement_, lastDescription_, lastReadOuts_;
};
