// SPDX-License-Identifier: GPL-3.0-or-later
// The shim and lock model under any sequence of the student's actions:
// settings stepped (also at the 16-bit ends) or set to any value, scrambles
// with any draw argument, the answers, the standard set, any pair of axis
// captions, the nine-cell redraw, the unknown sample's draws and the
// challenge minutes. Each action is followed by the properties it must keep.
#include "FuzzCheck.h"
#include "experiment/UnknownSample.h"
#include "field/FieldModel.h"
#include "shims/Challenge.h"
#include "shims/Settings.h"
#include "state/Clock.h"
#include "state/NumberText.h"
#include "state/Random.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr int kFirstBarColour = 9;  // light blue, the lowest fifth of the lock level
constexpr int kLastBarColour = 14;  // yellow

// Builds every shim basis row once, then sets Z0 to 50 and the lock gain, power and phase to 20,
// 20 and 140. The entry point keeps the result as a static and copies it for each input, so every
// input starts from the same state.
SimulatorState StartState()
{
    SimulatorState s;
    s.Pi = 4 * std::atan(1.0);
    for (int i = 0; i < SimulatorState::kBasisPoints; ++i) ComputeShimBasisRow(s, i);
    s.Z0 = 50;
    s.LockGain = 20;
    s.LockPower = 20;
    s.LockPhase = 140;
    return s;
}

// Lists every setting and every hidden offset. Checks pass this as their context, so a failure
// shows the whole model state rather than one value.
std::string Describe(const SimulatorState& s)
{
    std::string text = "settings";
    for (const auto setting : kSettings) text += " " + SettingText(s.*setting);
    text += " offsets " + PlainText(s.Z0Offset) + " " + PlainText(s.Z1Offset) + " " + PlainText(s.Z2Offset) + " " +
            PlainText(s.Z3Offset) + " " + PlainText(s.Z4Offset) + " phase " + SettingText(s.LockPhaseOffset);
    return text;
}

// There are three sources of argument. Raw 64-bit patterns reach NaN, infinities and subnormals,
// the provider's doubles give ordinary magnitudes, and the small integers from -3 to 3 cover zero
// and the negative arguments that reseed.
double DrawArgument(FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
        return std::bit_cast<double>(input.ConsumeIntegral<std::uint64_t>());
    case 1:
        return input.ConsumeFloatingPoint<double>();
    default:
        return static_cast<double>(input.ConsumeIntegralInRange(-3, 3));
    }
}

// A step is accepted exactly when before + step stays within int16. The sum is formed in int, so
// it cannot overflow itself. For example, before 32767 with step +1 gives 32768, so StepSetting
// must return false and leave 32767. The label must read back as the setting and contain no blank.
void Step(SimulatorState& s, int index, int step)
{
    const int before = Setting(s, index);
    const bool changed = StepSetting(s, index, step);
    const int after = Setting(s, index);
    const bool inRange = before + step >= std::numeric_limits<std::int16_t>::min() &&
                         before + step <= std::numeric_limits<std::int16_t>::max();
    FUZZ_CHECK(changed == inRange, Describe(s));
    FUZZ_CHECK(after == (inRange ? before + step : before), Describe(s));
    const std::string label = SettingText(Setting(s, index));
    FUZZ_CHECK(TextToNumber(label) == after && label.find(' ') == std::string::npos, label);
}

// A drawn offset is a whole number of hundredths from -0.10 to 0.10, stored as float. For example,
// 0.07f gives k = 7, and 7 / 100 cast to float equals 0.07f again. A NaN fails every comparison
// and so never counts as drawn.
bool IsDrawnOffset(float offset)
{
    const double k = std::round(static_cast<double>(offset) * 100);
    return k >= -10 && k <= 10 && static_cast<float>(k / 100) == offset;
}

// Easy keeps the Z0, Z3 and Z4 offsets. The other two levels draw Z0 to Z2, and Hard also draws
// Z3, Z4 and the lock gain, power and phase offset. No level may touch the visible settings.
void Scramble(SimulatorState& s, ScrambleLevel level, double a)
{
    const SimulatorState before = s;
    DrawScramble(s, level, a);
    const std::string context = Describe(s) + " a=" + PlainText(a);
    const bool hard = level == ScrambleLevel::Hard;
    FUZZ_CHECK(level == ScrambleLevel::Easy ? s.Z0Offset == before.Z0Offset : IsDrawnOffset(s.Z0Offset), context);
    FUZZ_CHECK(IsDrawnOffset(s.Z1Offset) && IsDrawnOffset(s.Z2Offset), context);
    FUZZ_CHECK(hard ? IsDrawnOffset(s.Z3Offset) && IsDrawnOffset(s.Z4Offset)
                    : s.Z3Offset == before.Z3Offset && s.Z4Offset == before.Z4Offset,
               context);
    if (hard) {
        FUZZ_CHECK(s.LockGain >= 0 && s.LockGain <= 39 && s.LockPower >= 0 && s.LockPower <= 39, context);
        FUZZ_CHECK(s.LockPhaseOffset >= 0 && s.LockPhaseOffset <= 180, context);
    } else {
        FUZZ_CHECK(s.LockGain == before.LockGain && s.LockPower == before.LockPower &&
                       s.LockPhaseOffset == before.LockPhaseOffset,
                   context);
    }
    FUZZ_CHECK(s.Z0 == before.Z0 && s.Z1 == before.Z1 && s.Z2 == before.Z2 && s.Z3 == before.Z3 && s.Z4 == before.Z4 &&
                   s.LockPhase == before.LockPhase,
               context);
    // A negative argument reseeds from itself at every draw: all the draws of
    // one click are the same number.
    if (a < 0 && level != ScrambleLevel::Easy) {
        FUZZ_CHECK(s.Z0Offset == s.Z1Offset && s.Z1Offset == s.Z2Offset, context);
    }
}

// After SetAnswers, each setting plus 100 times its hidden offset must land on the standard value,
// which is kStandardZ0 for Z0 and 0 for the rest. The lock phase plus its offset must equal
// kRightPhase.
void Answers(SimulatorState& s)
{
    SetAnswers(s);
    const std::string context = Describe(s);
    // The answers cancel the hidden errors to within half a shim unit.
    const float offsets[kShims] = {s.Z0Offset, s.Z1Offset, s.Z2Offset, s.Z3Offset, s.Z4Offset};
    const std::int16_t settings[kShims] = {s.Z0, s.Z1, s.Z2, s.Z3, s.Z4};
    for (int k = 0; k < kShims; ++k) {
        const double standard = k == 0 ? kStandardZ0 : 0;
        // For example, a Z1 offset of 0.07 needs Z1 within half a unit of -7, so only -7 passes.
        const double error = settings[k] + 100 * static_cast<double>(offsets[k]) - standard;
        FUZZ_CHECK(std::fabs(error) <= 0.5 + 1e-6, context);
    }
    FUZZ_CHECK(s.LockPhase + s.LockPhaseOffset == kRightPhase, context);
}

// The standard set restores the settings, the lock values and every hidden offset, so no scramble
// survives it.
void StandardSet(SimulatorState& s)
{
    LoadStandardShimSet(s);
    FUZZ_CHECK(s.Z0 == 51 && s.Z1 == 0 && s.Z2 == 0 && s.Z3 == 0 && s.Z4 == 0, Describe(s));
    FUZZ_CHECK(s.LockGain == 20 && s.LockPower == 20 && s.LockPhase == 140 && s.LockPhaseOffset == 0, Describe(s));
    FUZZ_CHECK(s.Z0Offset == 0 && s.Z1Offset == 0 && s.Z2Offset == 0 && s.Z3Offset == 0 && s.Z4Offset == 0, Describe(s));
}

// The fixed captions include near misses: lower case, a trailing blank and the empty string.
// Random text of up to 8 bytes is mixed in. Only exactly "Z1" to "Z4" select a shim; all else,
// "Z0" and kIntensityView among them, gives 0.
int Axis(FuzzedDataProvider& input)
{
    static const char* const kCaptions[] = {"Z0", "Z1", "Z2", "Z3", "Z4", kIntensityView, "z1", "Z1 ", ""};
    const std::string caption = input.ConsumeBool()
                                    ? kCaptions[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kCaptions) - 1)]
                                    : input.ConsumeRandomLengthString(8);
    const int shim = ShimOnAxis(caption);
    const bool names = caption.size() == 2 && caption[0] == 'Z' && caption[1] >= '1' && caption[1] <= '4';
    FUZZ_CHECK(shim == (names ? caption[1] - '0' : 0), caption);
    return shim;
}

// The model is static and is overwritten by each call, across actions and inputs alike.
void Redraw(SimulatorState& s, int xShim, int yShim)
{
    static RedrawModel model;
    ComputeRedrawModel(s, xShim, yShim, model);
    const std::string context = Describe(s) + " axes " + std::to_string(xShim) + " " + std::to_string(yShim);
    // The bound is the square of the 16-bit magnitude over 20000, about 53687.
    FUZZ_CHECK(std::isfinite(model.w) && std::fabs(model.w) <= 32768.0 * 32768.0 / 20000, context);
    for (std::size_t n = 0; n < kMapCells; ++n) {
        const MapCell& cell = model.cells[n];
        // The cells run row by row from the top left. For example, n = 5 gives dy 0 and dx 1, the
        // cell right of centre.
        FUZZ_CHECK(cell.dy == static_cast<int>(n / 3) - 1 && cell.dx == static_cast<int>(n % 3) - 1, context);
        double total = 0;
        for (int i = kFirstFieldPoint; i <= kLastPoint; ++i) FUZZ_CHECK(std::isfinite(cell.field[static_cast<std::size_t>(i)]), context);
        for (std::size_t i = 0; i <= kLastBin; ++i) {
            FUZZ_CHECK(std::isfinite(cell.peak[i]), context);
            total += std::fabs(cell.peak[i]);
            // A segment joins bin i - 1 to bin i and is drawn when either end is non-negative, so
            // bin 0 starts no segment.
            if (i > 0) FUZZ_CHECK(cell.segmentDrawn[i] == (cell.peak[i] >= 0 || cell.peak[i - 1] >= 0), context);
        }
        FUZZ_CHECK(!cell.segmentDrawn[0], context);
        // Points 2 to 100 each add w to at most one bin.
        FUZZ_CHECK(total <= (kLastPoint - kFirstFieldPoint) * std::fabs(model.w) * (1 + 1e-12), context);
    }
    // The state's peak shape must be the last cell's, the one with dy 1 and dx 1.
    FUZZ_CHECK(s.PeakShape == model.cells[kMapCells - 1].peak, context);
    for (const double bin : s.CentrePeakShape) FUZZ_CHECK(std::isfinite(bin), context);

    const LockReading& lock = model.lock;
    FUZZ_CHECK(std::isfinite(lock.level) && lock.level >= 0, context);
    FUZZ_CHECK(std::isfinite(lock.amp) && lock.amp <= 850, context);
    FUZZ_CHECK(lock.imax >= 0 && lock.imax <= kLastBin, context);
    // Saturation alone fixes the read-out at 100; below it the level chooses a bar colour.
    FUZZ_CHECK(lock.saturated == (lock.level >= kSaturationLevel), context);
    if (lock.saturated) {
        FUZZ_CHECK(lock.readout == 100, context);
    } else {
        // For example, level 12 gives Floor(4) + 9 = 13, within the light blue to yellow range.
        const double colour = Floor(lock.level / 3) + kFirstBarColour;
        FUZZ_CHECK(colour >= kFirstBarColour && colour <= kLastBarColour, context);
        FUZZ_CHECK(lock.readout >= 0 && lock.readout < 6.72 * kSaturationLevel + 0.01, context);
    }
    // Info shows the read-out as plain text, which reads back exactly.
    const std::string info = PlainText(lock.readout);
    FUZZ_CHECK(TextToNumber(info) == lock.readout, context + " Info " + info);
}

// Each draw comes either from Rnd with any argument or from the provider's probability. The
// probability can be 1, so it is held just below 1 to keep every draw in [0, 1).
void SampleDraws(FuzzedDataProvider& input)
{
    const float below1 = std::nextafter(1.0f, 0.0f);
    const auto draw = [&] {
        const float r = input.ConsumeBool() ? Rnd(DrawArgument(input)) : std::fmin(input.ConsumeProbability<float>(), below1);
        FUZZ_CHECK(r >= 0 && r < 1, PlainText(r));
        return r;
    };
    const float pw90 = SamplePw90FromDraw(draw());
    const float t2 = SampleT2FromDraw(draw());
    const std::string t2Text = LeadingBlankText(t2);
    // T1 is drawn from T2's shown text, not from T2 itself.
    const double t1 = SampleT1FromDraw(draw(), t2Text);
    const std::string context = PlainText(pw90) + " " + t2Text + " " + PlainText(t1);
    FUZZ_CHECK(pw90 >= 0.1f && pw90 <= 5.0f, context);
    FUZZ_CHECK(t2 >= 0.1f && t2 <= 10.0f, context);
    // For example, a T2 text of " 2.3" requires T1 from 2.4 to 12.3 and above T2.
    FUZZ_CHECK(t1 - TextToNumber(t2Text) >= 0.1 - 1e-12 && t1 - TextToNumber(t2Text) <= 10 + 1e-12 && t1 > t2, context);
    // Each is shown in tenths, and its text reads back as the value.
    FUZZ_CHECK(static_cast<float>(TextToNumber(LeadingBlankText(pw90))) == pw90, context);
    FUZZ_CHECK(static_cast<float>(TextToNumber(t2Text)) == t2, context);
    FUZZ_CHECK(t2Text.size() <= 5 && LeadingBlankText(pw90).size() <= 4, context);
    // T1 is a sum: its text rounds away the sum's last-bit error.
    FUZZ_CHECK(std::fabs(TextToNumber(LeadingBlankText(t1)) - t1) <= 1e-12 && LeadingBlankText(t1).size() <= 5, context);
}

// Seconds are held below a full day. A later reading that falls before the start is moved to the
// next day, so the elapsed time is never negative.
void Minutes(FuzzedDataProvider& input)
{
    const auto reading = [&] {
        return ClockReading{input.ConsumeIntegralInRange<std::int32_t>(0, 100000),
                            std::fmin(input.ConsumeFloatingPointInRange<float>(0, kSecondsPerDay), 86399.99f)};
    };
    const ClockReading start = reading();
    ClockReading now = reading();
    if (now.day < start.day || (now.day == start.day && now.seconds < start.seconds)) now.day = start.day + 1;
    const double minutes = ChallengeMinutes(start, now);
    // For example, start day 5 at 100 s and now day 5 at 50 s becomes day 6. That gives (86400 +
    // 50 - 100) / 60, about 1439.17 minutes.
    const double exact = ((now.day - start.day) * 86400.0 + now.seconds - start.seconds) / 60;
    const std::string message = SuccessMessage(minutes);
    // To the nearest tenth, from a difference formed in single precision.
    FUZZ_CHECK(minutes >= 0 && std::fabs(minutes - exact) <= 0.05 + 0.001 + exact * 1e-6, message);
    FUZZ_CHECK(message.find("nan") == std::string::npos && message.find("Inf") == std::string::npos, message);
}

}  // namespace

// The random generator is reset on each input, so Rnd's draws depend only on the input bytes. At
// most 64 actions run. The axes start at 0 and keep the last pair chosen.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const SimulatorState kStart = StartState();
    FuzzedDataProvider input(data, size);
    ResetRandomGenerator();
    SimulatorState s = kStart;
    int xShim = 0, yShim = 0;
    for (int action = 0; action < 64 && input.remaining_bytes() > 0; ++action) {
        switch (input.ConsumeIntegralInRange(0, 9)) {
        case 0:
            Step(s, input.ConsumeIntegralInRange(0, kSettingCount - 1), input.ConsumeBool() ? 1 : -1);
            break;
        case 1: {  // to an end of the 16-bit range, then a step past it and back
            const int index = input.ConsumeIntegralInRange(0, kSettingCount - 1);
            const bool top = input.ConsumeBool();
            Setting(s, index) = top ? std::numeric_limits<std::int16_t>::max() : std::numeric_limits<std::int16_t>::min();
            // The first step, past the end, must be refused and keep the end value; the second,
            // back inside, must be accepted.
            Step(s, index, top ? 1 : -1);
            Step(s, index, top ? -1 : 1);
            break;
        }
        case 2:
            // This sets any int16 value without StepSetting, so later steps, answers and redraws
            // meet extreme settings.
            Setting(s, input.ConsumeIntegralInRange(0, kSettingCount - 1)) = input.ConsumeIntegral<std::int16_t>();
            break;
        case 3:
            Scramble(s, static_cast<ScrambleLevel>(input.ConsumeIntegralInRange(0, 2)), DrawArgument(input));
            break;
        case 4:
            Answers(s);
            break;
        case 5:
            StandardSet(s);
            break;
        case 6:
            xShim = Axis(input);
            yShim = Axis(input);
            break;
        case 7:
            SampleDraws(input);
            break;
        case 8:
            Minutes(input);
            break;
        default:
            break;
        }
        // The redraw follows every action, including case 9, which changes nothing.
        Redraw(s, xShim, yShim);
    }
    return 0;
}
