// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Accessibility.h"

#include "experiment/Restart.h"
#include "field/FieldModel.h"
#include "field/RedrawShimAndLock.h"
#include "form/Form.h"
#include "shims/Challenge.h"
#include "shims/Settings.h"
#include "simulation/Magnetization.h"
#include "simulation/Nuclei.h"
#include "state/Clock.h"
#include "state/NumberText.h"
#include "ui/Timer.h"
#include "ui/Window.h"

#include <algorithm>
#include <cmath>

namespace {

std::string Spoken(const std::string& caption)
{
    // Design captions shown before a first value ("Label7") say nothing yet.
    return caption.rfind("Label", 0) == 0 ? "no value yet" : caption;
}

const char* const kSettingWords[kSettingCount] = {"Z0 shim", "Z1 shim", "Z2 shim", "Z3 shim",
                                                  "Z4 shim", "Lock gain", "Lock power", "Lock phase"};

}  // namespace

std::string FieldDescription(const SimulatorState& s)
{
    const Coefficients c = ShimCoefficients(s, MapSteps{});
    double low = FieldAt(s, c, kFirstFieldPoint), high = low;
    for (int i = kFirstFieldPoint; i <= kLastPoint; ++i) {
        const double b = FieldAt(s, c, i);
        low = std::min(low, b);
        high = std::max(high, b);
    }
    if (!std::isfinite(low) || !std::isfinite(high)) return "The field is far off the scale.";
    const double spread = high - low;
    std::string words = "The field spreads by " + PatternText(spread, 2) + " along the sample";
    if (spread < 0.005) return words + ": it is flat, the magnet is well shimmed.";
    // Which way it leans (top against bottom) and bends (ends against middle).
    const double top = FieldAt(s, c, kLastPoint), bottom = FieldAt(s, c, kFirstFieldPoint);
    const double middle = FieldAt(s, c, (kFirstFieldPoint + kLastPoint) / 2);
    const double lean = top - bottom, bend = (top + bottom) / 2 - middle;
    words += "; it ";
    if (std::fabs(lean) >= std::fabs(bend)) {
        words += lean > 0 ? "is higher toward +Z" : "is higher toward -Z";
    } else {
        words += bend > 0 ? "bends to higher field at both ends" : "bends to lower field at both ends";
    }
    return words + ".";
}

std::string PeakDescription(const SimulatorState& s, bool acquired)
{
    const auto& bins = s.CentrePeakShape;
    const double scale = acquired ? s.MxyAfterPulse : 1.0;
    double height = 0;
    for (int i = 0; i <= kLastBin; ++i) height = std::max(height, scale * bins[static_cast<std::size_t>(i)]);
    const std::string what = acquired ? "Acquired spectrum" : "Peak shape";
    if (!(height > 0)) return what + ": no peak above the baseline.";
    // Runs of bins at or above half height are the peaks; their bins together
    // are the width at half height, a tenth of the axis each.
    int peaks = 0, wide = 0;
    bool inPeak = false;
    for (int i = 0; i <= kLastBin; ++i) {
        const bool above = scale * bins[static_cast<std::size_t>(i)] >= height / 2;
        if (above) ++wide;
        if (above && !inPeak) ++peaks;
        inPeak = above;
    }
    std::string words = what + ": " + (peaks == 1 ? "one peak" : PlainText(static_cast<double>(peaks)) + " peaks");
    words += ", height " + PatternText(height, 2) + ", width at half height " + PatternText(wide / 10.0, 1);
    return words + (peaks == 1 && wide <= 2 ? ", sharp." : ".");
}

std::string MapDescription(const std::string& xShim, const std::string& yShim)
{
    return "Map of nine peak shapes: " + xShim + " one step lower, as set and one step higher from left to right, " +
           yShim + " the same from bottom to top.";
}

std::string ScanDescription(const SimulatorState& s, const std::string& time, const std::string& mx)
{
    if (s.PW90 == 0) return "FID: no scan yet.";
    // An acquisition time typed as 1e999, 0 or letters is no figure to read
    // out; the student hears instead that it cannot be used.
    const bool usableTime = RefusalOfAcquisitionTime(s.AcquisitionTime).empty();
    std::string words = "FID: " + time + " s" + (usableTime ? " of " + PlainText(s.AcquisitionTime) + " s" : "") +
                        " acquired, Mx " + mx;
    const double start = std::fabs(s.MxyAfterPulse);
    if (start > 0 && s.T2 > 0) {
        const double left = std::clamp(TransverseMagnetization(s, s.ElapsedTime) / start, 0.0, 1.0);
        words += left > 0.995 ? ", not yet decayed"
                              : ", decayed to " + PlainText(Floor(100 * left + 0.5)) + "% of its start";
    }
    words += ".";
    if (!usableTime) words += " The acquisition time at is not a usable number of seconds.";
    return words;
}

std::string FidDescription(const Form& form)
{
    if (form.LockFID->Caption() == kLockTitle) {
        return "Lock signal: the lock level reads " + form.Info->Caption() + ".";
    }
    return ScanDescription(form.state, form.TimeLabel->Caption(), form.MxLabel->Caption());
}

std::vector<ui::Control*> ReadingOrder(const Form& f)
{
    std::vector<ui::Control*> order = {f.PlotBField};
    for (std::size_t i = 0; i < f.KeyIn.size(); ++i) order.push_back(f.KeyIn[i]);
    for (ui::Control* c : std::initializer_list<ui::Control*>{f.Walkup, f.ScrambleEasy, f.Scramble, f.ScrambleHard,
                                                              f.PlotPeakShape, f.ShimYLabel, f.ShimXLabel,
                                                              f.KeyboardInput, f.ParametersListBox, f.Help,
                                                              f.Simulator, f.Restart, f.PlotFID, f.PW90Value,
                                                              f.T1Value, f.T2Value, f.SampleScramble}) {
        order.push_back(c);
    }
    return order;
}

void Accessibility::Describe(Form& f, What what)
{
    const SimulatorState& s = f.state;
    f.Angle1Label->SetAccessible("Tilt from Z, " + Spoken(f.Angle1Label->Caption()) + " degrees", "");
    f.Angle2Label->SetAccessible("Opening angle in the XY plane, " + Spoken(f.Angle2Label->Caption()) + " degrees", "");
    f.MxLabel->SetAccessible("Mx, " + Spoken(f.MxLabel->Caption()), "");
    f.TimeLabel->SetAccessible("Acquisition time, " + f.TimeLabel->Caption() + " s", "");
    if (what == What::ReadOuts) return;
    for (std::size_t i = 0; i < f.KeyIn.size(); ++i) {
        const std::string value = f.ShimLabel[i]->Caption();
        f.KeyIn[i]->SetAccessible(std::string(kSettingWords[i]) + ", " + value, "");
        f.ShimLabel[i]->SetAccessible(std::string(kSettingWords[i]) + " setting, " + value, "");
    }
    f.Info->SetAccessible("Lock level, " + f.Info->Caption(), "");
    f.Walkup->SetAccessible(f.Walkup->Caption() == kChallenge ? "Answer: end the challenge and show the right settings"
                                                                : "Load the standard shim set, " + f.Walkup->Caption(),
                            "");
    f.ScrambleEasy->SetAccessible("Scramble Easy: hide errors in Z1 and Z2", "");
    f.Scramble->SetAccessible("Scramble: hide errors in Z0, Z1 and Z2", "");
    f.ScrambleHard->SetAccessible("Scramble Hard: hide errors in every shim and the lock", "");
    f.KeyboardInput->SetAccessible("Command line: type a parameter such as pw=3, or ga, then Enter", "");
    f.ParametersListBox->SetAccessible("Experiment parameters", "");
    f.Help->SetAccessible("Help", "");
    f.Simulator->SetAccessible("Coordinate system, " + f.Simulator->Caption(), "");
    f.Restart->SetAccessible(f.Restart->Caption() == kStartCaption ? "Start acquisition, GA" : "Abort acquisition", "");
    f.LockFID->SetAccessible("Graph title, " + f.LockFID->Caption(), "");
    f.PW90Value->SetAccessible("PW90 of the sample, in microseconds", "");
    f.T1Value->SetAccessible("T1 of the sample, in seconds", "");
    f.T2Value->SetAccessible("T2 of the sample, in seconds", "");
    f.SampleScramble->SetAccessible("Scramble Sample: hide or reveal the sample's PW90, T1 and T2", "");

    const bool map = f.ShimXLabel->Caption() != kIntensityView;
    f.ShimXLabel->SetAccessible(map ? "Map's horizontal shim, " + f.ShimXLabel->Caption()
                                    : "Map of two shims: off, showing " + f.ShimXLabel->Caption(),
                                "");
    f.ShimYLabel->SetAccessible("Map's vertical shim, " + f.ShimYLabel->Caption(), "");
    f.PlotBField->SetAccessible("Magnetic field along the sample's Z axis", FieldDescription(s));
    const bool acquired = f.LockFID->Caption() == kFidTitle && s.PW90 != 0;
    if (map && !acquired) {
        f.PlotPeakShape->SetAccessible("Map of peak shapes", MapDescription(f.ShimXLabel->Caption(), f.ShimYLabel->Caption()));
    } else {
        f.PlotPeakShape->SetAccessible(acquired ? "Acquired spectrum" : "Peak shape", PeakDescription(s, acquired));
    }
    f.PlotFID->SetAccessible(f.LockFID->Caption() == kLockTitle ? "Lock signal graph" : "FID graph", FidDescription(f));
}

void Accessibility::AfterAction(Form& form)
{
    Describe(form);
    const std::string level = form.Info->Caption();
    if (level != lastLockLevel_) {
        if (!lastLockLevel_.empty()) form.window->Announce("Lock level " + level);
        lastLockLevel_ = level;
    }
    lastDescription_ = lastReadOuts_ = lastAnnouncement_ = ReadClock();
}

void Accessibility::AfterTick(Form& form)
{
    // The read-outs' names follow as often as a screen shows a change (a
    // tick is faster); the rest, and the graphs' descriptions, which take
    // more words, a few times a second.
    const ClockReading now = ReadClock();
    if (!lastDescription_ || SecondsBetween(*lastDescription_, now) >= kTickDescriptionSpacing) {
        Describe(form);
        lastDescription_ = lastReadOuts_ = now;
    } else if (!lastReadOuts_ || SecondsBetween(*lastReadOuts_, now) >= kTickNameSpacing) {
        Describe(form, What::ReadOuts);
        lastReadOuts_ = now;
    }
    if (form.Timer1->Enabled() &&
        (!lastAnnouncement_ || SecondsBetween(*lastAnnouncement_, now) >= kAnnouncementSpacing)) {
        form.window->Announce("FID " + form.TimeLabel->Caption() + " s, Mx " + form.MxLabel->Caption());
        lastAnnouncement_ = now;
    }
}
