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
#include "state/Translation.h"
#include "ui/Timer.h"
#include "ui/Window.h"

#include <algorithm>
#include <cmath>

namespace {

std::string Spoken(const std::string& caption)
{
    // Design captions shown before a first value ("Label7") say nothing yet.
    return caption.rfind("Label", 0) == 0 ? Tr("no value yet") : caption;
}

const char* const kSettingWords[kSettingCount] = {N_("Z0 shim"),   N_("Z1 shim"),    N_("Z2 shim"),
                                                  N_("Z3 shim"),   N_("Z4 shim"),    N_("Lock gain"),
                                                  N_("Lock power"), N_("Lock phase")};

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
    if (!std::isfinite(low) || !std::isfinite(high)) return Tr("The field is far off the scale.");
    const double spread = high - low;
    const std::string by = PatternText(spread, 2);
    if (spread < 0.005) return Format(Tr("The field spreads by %1 along the sample: it is flat, the magnet is well shimmed."), by);
    // Which way it leans (top against bottom) and bends (ends against middle).
    const double top = FieldAt(s, c, kLastPoint), bottom = FieldAt(s, c, kFirstFieldPoint);
    const double middle = FieldAt(s, c, (kFirstFieldPoint + kLastPoint) / 2);
    const double lean = top - bottom, bend = (top + bottom) / 2 - middle;
    if (std::fabs(lean) >= std::fabs(bend)) {
        return Format(lean > 0 ? Tr("The field spreads by %1 along the sample; it is higher toward +Z.")
                               : Tr("The field spreads by %1 along the sample; it is higher toward -Z."),
                      by);
    }
    return Format(bend > 0 ? Tr("The field spreads by %1 along the sample; it bends to higher field at both ends.")
                           : Tr("The field spreads by %1 along the sample; it bends to lower field at both ends."),
                  by);
}

std::string PeakDescription(const SimulatorState& s, bool acquired)
{
    const auto& bins = s.CentrePeakShape;
    const double scale = acquired ? s.MxyAfterPulse : 1.0;
    double height = 0;
    for (int i = 0; i <= kLastBin; ++i) height = std::max(height, scale * bins[static_cast<std::size_t>(i)]);
    if (!(height > 0)) {
        return acquired ? Tr("Acquired spectrum: no peak above the baseline.") : Tr("Peak shape: no peak above the baseline.");
    }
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
    const std::string count = Format(TrN("one peak", "%1 peaks", static_cast<unsigned long>(peaks)),
                                     PlainText(static_cast<double>(peaks)));
    const std::string h = PatternText(height, 2), w = PatternText(wide / 10.0, 1);
    if (peaks == 1 && wide <= 2) {
        return Format(acquired ? Tr("Acquired spectrum: %1, height %2, width at half height %3, sharp.")
                               : Tr("Peak shape: %1, height %2, width at half height %3, sharp."),
                      count, h, w);
    }
    return Format(acquired ? Tr("Acquired spectrum: %1, height %2, width at half height %3.")
                           : Tr("Peak shape: %1, height %2, width at half height %3."),
                  count, h, w);
}

std::string MapDescription(const std::string& xShim, const std::string& yShim)
{
    return Format(Tr("Map of nine peak shapes: %1 one step lower, as set and one step higher from left to right, %2 "
                     "the same from bottom to top."),
                  xShim, yShim);
}

std::string ScanDescription(const SimulatorState& s, const std::string& time, const std::string& mx)
{
    if (s.PW90 == 0) return Tr("FID: no scan yet.");
    // An acquisition time typed as 1e999, 0 or letters is no figure to read
    // out; the student hears instead that it cannot be used.
    const bool usableTime = RefusalOfAcquisitionTime(s.AcquisitionTime).empty();
    const std::string of = PlainText(s.AcquisitionTime);
    const double start = std::fabs(s.MxyAfterPulse);
    std::string words;
    if (start > 0 && s.T2 > 0) {
        const double left = std::clamp(TransverseMagnetization(s, s.ElapsedTime) / start, 0.0, 1.0);
        if (left > 0.995) {
            words = usableTime ? Format(Tr("FID: %1 s of %2 s acquired, Mx %3, not yet decayed."), time, of, mx)
                               : Format(Tr("FID: %1 s acquired, Mx %2, not yet decayed."), time, mx);
        } else {
            const std::string percent = PlainText(Floor(100 * left + 0.5));
            words = usableTime
                        ? Format(Tr("FID: %1 s of %2 s acquired, Mx %3, decayed to %4% of its start."), time, of, mx, percent)
                        : Format(Tr("FID: %1 s acquired, Mx %2, decayed to %3% of its start."), time, mx, percent);
        }
    } else {
        words = usableTime ? Format(Tr("FID: %1 s of %2 s acquired, Mx %3."), time, of, mx)
                           : Format(Tr("FID: %1 s acquired, Mx %2."), time, mx);
    }
    if (!usableTime) words += " " + Tr("The acquisition time at is not a usable number of seconds.");
    return words;
}

std::string FidDescription(const Form& form)
{
    if (form.LockFID->Caption() == kLockTitle) {
        return Format(Tr("Lock signal: the lock level reads %1."), form.Info->Shown());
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
    f.Angle1Label->SetAccessible(Format(Tr("Tilt from Z, %1 degrees"), Spoken(f.Angle1Label->Caption())), "");
    f.Angle2Label->SetAccessible(Format(Tr("Opening angle in the XY plane, %1 degrees"), Spoken(f.Angle2Label->Caption())),
                                 "");
    f.MxLabel->SetAccessible(Format(Tr("Mx, %1"), Spoken(f.MxLabel->Caption())), "");
    f.TimeLabel->SetAccessible(Format(Tr("Acquisition time, %1 s"), f.TimeLabel->Caption()), "");
    if (what == What::ReadOuts) return;
    for (std::size_t i = 0; i < f.KeyIn.size(); ++i) {
        const std::string value = f.ShimLabel[i]->Caption();
        const std::string words = Tr(kSettingWords[i]);
        // TRANSLATORS: a setting's key as a screen reader names it: "Z1 shim, 0".
        f.KeyIn[i]->SetAccessible(Format(Tr("%1, %2"), words, value), "");
        f.ShimLabel[i]->SetAccessible(Format(Tr("%1 setting, %2"), words, value), "");
    }
    f.Info->SetAccessible(Format(Tr("Lock level, %1"), f.Info->Shown()), "");
    f.Walkup->SetAccessible(f.Walkup->Caption() == kChallenge
                                ? Tr("Answer: end the challenge and show the right settings")
                                : Format(Tr("Load the standard shim set, %1"), f.Walkup->Shown()),
                            "");
    f.ScrambleEasy->SetAccessible(Tr("Scramble Easy: hide errors in Z1 and Z2"), "");
    f.Scramble->SetAccessible(Tr("Scramble: hide errors in Z0, Z1 and Z2"), "");
    f.ScrambleHard->SetAccessible(Tr("Scramble Hard: hide errors in every shim and the lock"), "");
    f.KeyboardInput->SetAccessible(Tr("Command line: type a parameter such as pw=3, or ga, then Enter"), "");
    f.ParametersListBox->SetAccessible(Tr("Experiment parameters"), "");
    f.Help->SetAccessible(Tr("Help"), "");
    f.Simulator->SetAccessible(Format(Tr("Coordinate system, %1"), f.Simulator->Shown()), "");
    f.Restart->SetAccessible(f.Restart->Caption() == kStartCaption ? Tr("Start acquisition, GA") : Tr("Abort acquisition"),
                             "");
    f.LockFID->SetAccessible(Format(Tr("Graph title, %1"), f.LockFID->Shown()), "");
    f.PW90Value->SetAccessible(Tr("PW90 of the sample, in microseconds"), "");
    f.T1Value->SetAccessible(Tr("T1 of the sample, in seconds"), "");
    f.T2Value->SetAccessible(Tr("T2 of the sample, in seconds"), "");
    f.SampleScramble->SetAccessible(Tr("Scramble Sample: hide or reveal the sample's PW90, T1 and T2"), "");

    const bool map = f.ShimXLabel->Caption() != kIntensityView;
    f.ShimXLabel->SetAccessible(map ? Format(Tr("Map's horizontal shim, %1"), f.ShimXLabel->Shown())
                                    : Format(Tr("Map of two shims: off, showing %1"), f.ShimXLabel->Shown()),
                                "");
    f.ShimYLabel->SetAccessible(Format(Tr("Map's vertical shim, %1"), f.ShimYLabel->Shown()), "");
    f.PlotBField->SetAccessible(Tr("Magnetic field along the sample's Z axis"), FieldDescription(s));
    const bool acquired = f.LockFID->Caption() == kFidTitle && s.PW90 != 0;
    if (map && !acquired) {
        f.PlotPeakShape->SetAccessible(Tr("Map of peak shapes"), MapDescription(f.ShimXLabel->Shown(), f.ShimYLabel->Shown()));
    } else {
        f.PlotPeakShape->SetAccessible(acquired ? Tr("Acquired spectrum") : Tr("Peak shape"), PeakDescription(s, acquired));
    }
    f.PlotFID->SetAccessible(f.LockFID->Caption() == kLockTitle ? Tr("Lock signal graph") : Tr("FID graph"),
                             FidDescription(f));
}

void Accessibility::AfterAction(Form& form)
{
    Describe(form);
    const std::string level = form.Info->Caption();
    if (level != lastLockLevel_) {
        if (!lastLockLevel_.empty()) form.window->Announce(Format(Tr("Lock level %1"), form.Info->Shown()));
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
        form.window->Announce(Format(Tr("FID %1 s, Mx %2"), form.TimeLabel->Caption(), form.MxLabel->Caption()));
        lastAnnouncement_ = now;
    }
}
