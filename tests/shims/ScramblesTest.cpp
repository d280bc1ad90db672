// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormFixture.h"

#include "field/FieldModel.h"
#include "state/NumberText.h"


#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

// This is the message shown when the answer is asked for before the challenge is met. Tests
// compare it word for word.
constexpr const char* kFailureText =
    "The answers will be shown when you click OK. Did you try adjusting Z0 and setting lockpower and "
    "lockgain to 20?";

using Labels = std::array<std::string, 8>;

// What a scramble hides from the student.
struct Hidden {
    // The hidden offsets of Z0 to Z4 in field units, where n/100 is worth n shim units.
    std::array<float, 5> offsets;
    // These are 16-bit integers, the same type the state uses for these settings.
    std::int16_t gain, power, phaseOffset;
    // The defaulted equality lets a single EXPECT_EQ compare every hidden value at once.
    bool operator==(const Hidden&) const = default;
};

// Gives googletest a readable form for Hidden in failure messages instead of a dump of raw bytes.
void PrintTo(const Hidden& h, std::ostream* out)
{
    *out << "offsets " << h.offsets[0] << ' ' << h.offsets[1] << ' ' << h.offsets[2] << ' ' << h.offsets[3] << ' '
         << h.offsets[4] << ", gain " << h.gain << ", power " << h.power << ", phase offset " << h.phaseOffset;
}

// An offset of n/100 is worth n shim units.
int ShimUnits(float offset)
{
    // Rounding through double keeps float error from changing the result. For example, 0.07f
    // scales to about 7.0000001 and still gives 7, and -0.1f gives -10.
    return static_cast<int>(std::lround(100 * static_cast<double>(offset)));
}

class ScrambleTest : public FormTest {
protected:
    // A press and release of one mouse button over KeyIn(index), as the student
    // shims; `steps` releases of the right button for a positive count, of the
    // left for a negative one.
    void Step(int index, int steps)
    {
        // The sign of steps picks the button. A step count of zero releases nothing.
        const ui::MouseButton which = steps > 0 ? ui::MouseButton::Right : ui::MouseButton::Left;
        for (int n = 0; n < std::abs(steps); ++n) Release(form().KeyIn[static_cast<std::size_t>(index)], which);
    }

    // Label 0 to 4 show Z0 to Z4, label 5 the lock gain, label 6 the lock power and label 7 the
    // lock phase, as the tests below read them.
    Labels ShimLabels()
    {
        Labels captions;
        for (std::size_t i = 0; i < captions.size(); ++i) captions[i] = form().ShimLabel[i]->Caption();
        return captions;
    }

    // Gathers every value a scramble hides, so two draws can be compared in one step.
    Hidden HiddenErrors()
    {
        const SimulatorState& s = state();
        return {{s.Z0Offset, s.Z1Offset, s.Z2Offset, s.Z3Offset, s.Z4Offset}, s.LockGain, s.LockPower,
                s.LockPhaseOffset};
    }

    // GA, then the first tick, which begins a scan at the clock reading `at`.
    void StartAcquisition(float at)
    {
        Click(form().Restart);
        TickAt(at);
    }

    // A new run of the program: a fresh window and the generator from its seed.
    void OpenFreshWindow()
    {
        // The generator is reset before the window opens, so the first scramble of each run draws
        // the same errors.
        ResetRandomGenerator();
        Open(Start::Run);
        // Messages from opening the window are dropped, so each test counts only the messages its
        // own clicks produce.
        messages.clear();
    }
};

TEST_F(ScrambleTest, AnswerRightAfterEasyScrambleFailsAndShowsTheCancellingSettings)
{
    struct Row {
        const char* name;
        std::vector<std::pair<int, int>> studentSteps;  // KeyIn index, releases
    };
    const Row kRows[] = {
        {"answer at once", {}},
        {"whatever the student set", {{0, +3}, {3, -1}, {4, +2}, {5, -1}, {6, +4}, {7, +5}}},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        // Each row opens a fresh window, so neither the scramble nor the steps of an earlier row
        // carry over.
        OpenFreshWindow();
        Click(form().ScrambleEasy);
        // Easy draws the Z1 and Z2 offsets. Recording them in shim units predicts the answer
        // labels -k1 and -k2.
        const int k1 = ShimUnits(state().Z1Offset), k2 = ShimUnits(state().Z2Offset);
        for (const auto& [index, steps] : row.studentSteps) Step(index, steps);

        // After a scramble this button acts as Answer. With the challenge unmet it shows the
        // failure text and loads the answers.
        Click(form().Walkup);

        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, kFailureText);
        EXPECT_EQ(messages[0].title, "Orvane");
        // The answers replace whatever the student stepped to. Z0 goes to 51, Z1 and Z2 to the
        // negated offsets, Z3 and Z4 to 0, gain and power to 20, and phase to 140.
        const Labels want = {"51", std::to_string(-k1), std::to_string(-k2), "0", "0", "20", "20", "140"};
        EXPECT_EQ(ShimLabels(), want);
        EXPECT_EQ(state().LockGain, 20);
        EXPECT_EQ(state().LockPower, 20);
        // The button returns to its standard-set caption, so the next click loads the standard set
        // instead of answering.
        EXPECT_EQ(form().Walkup->Caption(), "DAZ EDUDA3");
    }
}

TEST_F(ScrambleTest, EasyAfterHardKeepsTheHardErrorsAndOneAnswerCancelsThemAll)
{
    // With no scramble drawn, this click loads the standard set. The Info caption it leaves
    // becomes the reference lock level.
    Click(form().Walkup);  // the standard set, for its lock level
    const std::string standardLevel = form().Info->Caption();

    Click(form().ScrambleHard);
    const Hidden hard = HiddenErrors();
    EXPECT_EQ(form().Walkup->Caption(), "Answer");
    // Easy after Hard redraws only the Z1 and Z2 offsets. Every other hidden value keeps what Hard
    // drew.
    Click(form().ScrambleEasy);
    EXPECT_EQ(state().Z0Offset, hard.offsets[0]);
    EXPECT_EQ(state().Z3Offset, hard.offsets[3]);
    EXPECT_EQ(state().Z4Offset, hard.offsets[4]);
    EXPECT_EQ(state().LockPhaseOffset, hard.phaseOffset);
    EXPECT_EQ(state().LockGain, hard.gain);
    EXPECT_EQ(state().LockPower, hard.power);
    // The redrawn offsets must be whole hundredths between -10 and 9 shim units.
    for (float offset : {state().Z1Offset, state().Z2Offset}) {
        EXPECT_GE(ShimUnits(offset), -10);
        EXPECT_LE(ShimUnits(offset), 9);
        EXPECT_FLOAT_EQ(offset, static_cast<float>(ShimUnits(offset)) / 100);
    }

    Click(form().Walkup);

    // A coefficient of 0.51 for order zero and zero for every higher order is the field once every
    // hidden offset, both Hard's and Easy's, is cancelled.
    const Coefficients c = ShimCoefficients(state(), MapSteps{});
    EXPECT_NEAR(c[0], 0.51, 1e-6);
    for (std::size_t k = 1; k < c.size(); ++k) EXPECT_NEAR(c[k], 0, 1e-6) << "Z" << k;
    EXPECT_EQ(state().LockPhase + state().LockPhaseOffset, 140);
    EXPECT_EQ(state().LockGain, 20);
    EXPECT_EQ(state().LockPower, 20);
    // The phase label shows LockPhase, which the answer sets to 140 minus the hidden offset. For
    // example, an offset of 90 gives the label 50.
    EXPECT_EQ(form().ShimLabel[7]->Caption(), std::to_string(140 - hard.phaseOffset));
    // The cancelled field equals the standard one, so the lock level matches what the standard set
    // showed.
    EXPECT_EQ(form().Info->Caption(), standardLevel);
    EXPECT_EQ(form().Walkup->Caption(), "DAZ EDUDA3");
}

TEST_F(ScrambleTest, ScramblesRewriteOnlyTheLabelsOfWhatTheyDraw)
{
    // Right after start-up ShimLabel(0) shows its design "51" while Z0 is 50.
    Click(form().ScrambleEasy);
    // Easy does not draw Z0, so label 0 keeps its "51" even though Z0 is 50.
    EXPECT_EQ(form().ShimLabel[0]->Caption(), "51");

    // A sentinel caption shows which labels a scramble leaves without rewriting them.
    constexpr const char* kUntouched = "untouched";
    constexpr const char* kDrawn = "";  // a gain or power of the scramble: 0 .. 39
    struct Row {
        const char* name;
        // A pointer to member lets one loop click whichever scramble button the row names.
        ui::Button* Form::*button;
        std::array<const char*, 8> want;
    };
    const Row kRows[] = {
        {"easy", &Form::ScrambleEasy, {kUntouched, "0", "0", kUntouched, kUntouched, kUntouched, kUntouched, kUntouched}},
        {"normal", &Form::Scramble, {"50", "0", "0", kUntouched, kUntouched, kUntouched, kUntouched, kUntouched}},
        {"hard", &Form::ScrambleHard, {"50", "0", "0", "0", "0", kDrawn, kDrawn, "140"}},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        OpenFreshWindow();
        // Every label is overwritten with the sentinel first, so any label the scramble does not
        // touch still reads "untouched".
        for (ui::Label* label : form().ShimLabel) label->SetCaption(kUntouched);

        Click(form().*row.button);

        const Labels captions = ShimLabels();
        for (std::size_t i = 0; i < captions.size(); ++i) {
            SCOPED_TRACE(i);
            // Labels with a fixed expectation are compared directly. A drawn label must instead
            // match the value in the state and lie in 0 to 39.
            if (std::string(row.want[i]) != kDrawn) {
                EXPECT_EQ(captions[i], row.want[i]);
                continue;
            }
            // Label 5 holds the gain and label 6 the power.
            const std::int16_t drawn = i == 5 ? state().LockGain : state().LockPower;
            EXPECT_EQ(captions[i], std::to_string(drawn));
            EXPECT_GE(drawn, 0);
            EXPECT_LE(drawn, 39);
        }
        // Every scramble turns the button into Answer.
        EXPECT_EQ(form().Walkup->Caption(), "Answer");
    }
}

// The test writes Info and labels 5 and 6 directly instead of shimming, which shows that the check
// reads those captions.
TEST_F(ScrambleTest, ChallengeIsMetAboveLevel53WithGainAndPowerAt20)
{
    struct Row {
        const char* name;
        const char* info;
        const char* gain;
        const char* power;
        bool met;
    };
    const Row kRows[] = {
        {"level exactly 53", "53", "20", "20", false},
        {"level just above 53", "53.01", "20", "20", true},
        {"saturated level", "100", "20", "20", true},
        {"gain off the goal", "53.22", "19", "20", false},
        {"power off the goal", "53.22", "20", "21", false},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        messages.clear();
        // Scrambling again restarts the challenge clock. The clock does not move within a row, so
        // a met challenge reports 0 minutes.
        Click(form().ScrambleEasy);
        form().Info->SetCaption(row.info);
        form().ShimLabel[5]->SetCaption(row.gain);
        form().ShimLabel[6]->SetCaption(row.power);

        Click(form().Walkup);

        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, row.met ? "You got it in 0 minutes!!!" : kFailureText);
        EXPECT_EQ(messages[0].title, "Orvane");
        EXPECT_EQ(form().Walkup->Caption(), "DAZ EDUDA3");
        // Met or not, the answers are loaded, so the gain and power labels end at 20.
        EXPECT_EQ(form().ShimLabel[5]->Caption(), "20");
        EXPECT_EQ(form().ShimLabel[6]->Caption(), "20");
    }
}

TEST_F(ScrambleTest, SuccessTellsTheMinutesSinceTheScramble)
{
    struct Row {
        const char* name;
        float scrambleAt, answerAt;
        const char* want;
    };
    // Three seconds is 0.05 minutes, and a half tenth rounds up to ".1". The midnight row counts
    // 10 seconds before midnight plus 20 after, giving 30 seconds, or ".5".
    const Row kRows[] = {
        {"20 seconds", 36000, 36020, "You got it in .3 minutes!!!"},
        {"90 seconds", 36000, 36090, "You got it in 1.5 minutes!!!"},
        {"2 seconds", 36000, 36002, "You got it in 0 minutes!!!"},
        {"3 seconds, a half tenth rounds up", 36000, 36003, "You got it in .1 minutes!!!"},
        {"12 minutes", 36000, 36720, "You got it in 12 minutes!!!"},
        {"30 seconds across midnight", 86390, 20, "You got it in .5 minutes!!!"},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        messages.clear();
        clock = row.scrambleAt;
        Click(form().ScrambleEasy);
        form().Info->SetCaption("53.22");  // as if shimmed; gain and power still read 20
        clock = row.answerAt;

        Click(form().Walkup);

        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, row.want);
        EXPECT_EQ(messages[0].title, "Orvane");
    }
}

TEST_F(ScrambleTest, AnotherScrambleRestartsTheChallengeClock)
{
    Click(form().ScrambleEasy);
    // Hard is clicked 600 seconds after Easy and restarts the clock, so only the later 20 seconds
    // count. The result is ".3" minutes, not 10.3.
    clock += 600;
    Click(form().ScrambleHard);
    EXPECT_EQ(form().Walkup->Caption(), "Answer");
    form().Info->SetCaption("53.22");
    form().ShimLabel[5]->SetCaption("20");
    form().ShimLabel[6]->SetCaption("20");
    clock += 20;

    Click(form().Walkup);

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "You got it in .3 minutes!!!");
}

TEST_F(ScrambleTest, ShimmingTheEasyScrambleBackByHandWins)
{
    Click(form().ScrambleEasy);
    const int k1 = ShimUnits(state().Z1Offset), k2 = ShimUnits(state().Z2Offset);
    Step(0, +1);  // Z0 50 -> 51
    // Stepping Z1 and Z2 by their negated offsets cancels Easy's draws, which raises the level
    // above 53.
    Step(1, -k1);
    Step(2, -k2);
    EXPECT_GT(TextToNumber(form().Info->Caption()), 53);
    EXPECT_EQ(form().Walkup->Caption(), "Answer");  // shimming never ends the challenge
    // Forty-five seconds is 0.75 minutes, which rounds to ".8".
    clock += 45;

    Click(form().Walkup);

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "You got it in .8 minutes!!!");
    // A success also loads the answers, so the labels match those of a failed answer.
    const Labels want = {"51", std::to_string(-k1), std::to_string(-k2), "0", "0", "20", "20", "140"};
    EXPECT_EQ(ShimLabels(), want);
}

TEST_F(ScrambleTest, StandardSetLoadsTheSettingsAndClearsTheHiddenErrors)
{
    struct Row {
        const char* name;
        bool afterHardChallenge;
    };
    const Row kRows[] = {{"right after start-up", false}, {"after a hard challenge", true}};
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        OpenFreshWindow();
        if (row.afterHardChallenge) {
            // Hard, a hand step of Z3 and then an answer leave the button back at its standard-set
            // caption, with the hard errors still hidden.
            Click(form().ScrambleHard);
            Step(3, -4);
            Click(form().Walkup);
            messages.clear();
        }
        for (ui::Label* label : form().ShimLabel) label->SetCaption("untouched");
        // Only with this caption does the click load the standard set rather than answer.
        ASSERT_EQ(form().Walkup->Caption(), "DAZ EDUDA3");

        Click(form().Walkup);

        const Labels want = {"51", "0", "0", "0", "0", "20", "20", "140"};
        EXPECT_EQ(ShimLabels(), want);
        EXPECT_EQ(state().Z0, 51);
        // The standard set zeroes every hidden offset and the phase offset and restores a gain and
        // power of 20.
        EXPECT_EQ(HiddenErrors(), (Hidden{{0, 0, 0, 0, 0}, 20, 20, 0}));
        EXPECT_EQ(state().LockPhase, 140);
        // Loading the standard set opens no message.
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(form().Walkup->Caption(), "DAZ EDUDA3");
    }
}

TEST_F(ScrambleTest, EveryButtonEndsARunningAcquisitionWithTheLockView)
{
    struct Row {
        const char* name;
        ui::Button* Form::*before;  // clicked before the acquisition starts, or none
        ui::Button* Form::*button;
    };
    const Row kRows[] = {
        {"scramble easy", nullptr, &Form::ScrambleEasy},
        {"scramble", nullptr, &Form::Scramble},
        {"scramble hard", nullptr, &Form::ScrambleHard},
        {"standard shim set", nullptr, &Form::Walkup},
        {"answer", &Form::ScrambleEasy, &Form::Walkup},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        OpenFreshWindow();
        // A null pointer means no extra click. The answer row needs a scramble first so that the
        // button acts as Answer.
        if (row.before) Click(form().*row.before);
        StartAcquisition(clock);
        ASSERT_TRUE(form().Timer1->Enabled());
        ASSERT_EQ(form().LockFID->Caption(), "FID");
        ASSERT_TRUE(form().Nucleus1->Visible());

        Click(form().*row.button);

        // Each button stops the timer, switches the view to Lock, hides Nucleus1 and sets Restart
        // to "Abort". It also draws the lock trace on a scale 30 wide, starting with a line from
        // (0,0) to (5,0) and ending at x 30.
        EXPECT_FALSE(form().Timer1->Enabled());
        EXPECT_EQ(form().LockFID->Caption(), "Lock");
        EXPECT_FALSE(form().Nucleus1->Visible());
        EXPECT_EQ(form().Restart->Caption(), "Abort");
        EXPECT_EQ(form().PlotFID->ScaleWidth(), 30);
        const auto& trace = form().PlotFID->Items();
        ASSERT_FALSE(trace.empty());
        EXPECT_EQ(trace.front().kind, ui::Canvas::Item::Kind::Line);
        EXPECT_EQ(trace.front().x1, 0);
        EXPECT_EQ(trace.front().y1, 0);
        EXPECT_EQ(trace.front().x2, 5);
        EXPECT_EQ(trace.front().y2, 0);
        EXPECT_EQ(trace.back().x2, 30);
    }
}

TEST_F(ScrambleTest, FirstScrambleDrawsTheSameErrorsInEveryRun)
{
    Click(form().ScrambleHard);
    const Hidden first = HiddenErrors();

    OpenFreshWindow();
    Click(form().ScrambleHard);

    // OpenFreshWindow resets the generator, so the second run's first Hard scramble repeats the
    // first run's.
    EXPECT_EQ(HiddenErrors(), first);
}

TEST_F(ScrambleTest, ScrambleAtAScanStartOrPastMidnightDrawsOneNumberThroughout)
{
    struct Row {
        const char* name;
        float scanAt, scrambleAt;
        bool repeatsLastDraw;  // the draw argument is 0
    };
    const Row kRows[] = {
        {"clock unmoved since the scan began", 36000, 36000, true},
        {"midnight passed since the scan began", 86000, 10, false},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        OpenFreshWindow();
        Click(form().ScrambleEasy);
        // This is the value the test expects a draw argument of 0 to repeat.
        const float lastDraw = state().Z2Offset;
        StartAcquisition(row.scanAt);
        // Leaving the clock where the scan began, or moving it past midnight, makes the scramble
        // use one number for every offset.
        clock = row.scrambleAt;

        Click(form().ScrambleHard);

        const Hidden hard = HiddenErrors();
        // All five offsets equal the first, which shows that a single number was used throughout.
        for (float offset : hard.offsets) EXPECT_EQ(offset, hard.offsets[0]);
        if (row.repeatsLastDraw) {
            EXPECT_EQ(hard.offsets[0], lastDraw);
        }
        // The same number again, and it replaces what the last click drew.
        Click(form().ScrambleHard);
        EXPECT_EQ(HiddenErrors(), hard);
    }
}

TEST_F(ScrambleTest, TicksWaitWhileTheAnswerMessageIsOpen)
{
    Click(form().ScrambleEasy);
    const int k1 = ShimUnits(state().Z1Offset);
    Step(5, -1);  // the student's gain: 19
    StartAcquisition(clock);
    // A second tick moves the scan along, so the snapshot taken inside the message callback holds
    // values that a further tick would change.
    TickAt(clock + 0.5f);
    bool shown = false;
    // This callback runs while the answer message is open, before the click returns.
    onMessage = [&] {
        shown = true;
        // The timer is held while the message is open, but it is still enabled.
        EXPECT_TRUE(ui::Timer::Held());
        // The answers are in place; the student's gain and the labels still stand.
        EXPECT_TRUE(form().Timer1->Enabled());
        // The answers are already in the state: Z1 holds the negated offset.
        EXPECT_EQ(state().Z1, -k1);
        EXPECT_EQ(state().LockGain, 19);
        EXPECT_EQ(form().ShimLabel[5]->Caption(), "19");
        EXPECT_EQ(form().Walkup->Caption(), "DAZ EDUDA3");
        const std::string time = form().TimeLabel->Caption();
        const std::size_t drawn = form().PlotFID->Items().size();
        const float elapsed = state().ElapsedTime;
        const bool nucleusShown = form().Nucleus1->Visible();

        // A tick during the message must change nothing: not the time label, the trace, the
        // elapsed time or the nucleus view.
        TickAt(clock + 1);

        EXPECT_EQ(form().TimeLabel->Caption(), time);
        EXPECT_EQ(form().PlotFID->Items().size(), drawn);
        EXPECT_EQ(state().ElapsedTime, elapsed);
        EXPECT_EQ(form().Nucleus1->Visible(), nucleusShown);
    };

    Click(form().Walkup);

    EXPECT_TRUE(shown);
    // Once the message closes, the hold is released, the acquisition is stopped and the gain and
    // its label are at 20.
    EXPECT_FALSE(ui::Timer::Held());
    EXPECT_FALSE(form().Timer1->Enabled());
    EXPECT_EQ(state().LockGain, 20);
    EXPECT_EQ(form().ShimLabel[5]->Caption(), "20");
}

}  // namespace
