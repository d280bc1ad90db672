// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormFixture.h"

#include "state/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <regex>
#include <string>

namespace {

// A blank, then tenths in their shortest form: " 5", " .3", " 2.5", " 12.7".
const std::regex kSampleText(R"( ([1-9][0-9]?)?(\.[1-9])?)");

// The three sample texts taken together, so that a whole sample compares and prints as one value.
struct SampleTexts {
    std::string pw90, t1, t2;
    bool operator==(const SampleTexts&) const = default;
};

// GoogleTest finds this overload and prints a failing sample as its three texts instead of raw
// bytes.
void PrintTo(const SampleTexts& s, std::ostream* out)
{
    *out << "PW90 '" << s.pw90 << "', T1 '" << s.t1 << "', T2 '" << s.t2 << "'";
}

// The number of tenths a text holds, or -1 when it is not a whole number of
// tenths.
int Tenths(const std::string& text)
{
    // Scales to tenths and accepts anything within 1e-6 of a whole number, since a tenth is not
    // exact in binary. "2.5" gives 25, ".3" gives 3, and "2.55" gives -1.
    const double tenths = TextToNumber(text) * 10;
    return std::abs(tenths - std::round(tenths)) < 1e-6 ? static_cast<int>(std::lround(tenths)) : -1;
}

class SampleScrambleTest : public FormTest {
protected:
    SampleTexts Texts()
    {
        return {form().PW90Value->Text(), form().T1Value->Text(), form().T2Value->Text()};
    }

    std::array<bool, 3> Shown()
    {
        return {form().PW90Value->Visible(), form().T1Value->Visible(), form().T2Value->Visible()};
    }

    // Reseeds the random generator before reopening, so the next scramble draws as the first one
    // of a fresh run does.
    void OpenFreshWindow()
    {
        ResetRandomGenerator();
        Open(Start::Run);
    }

    // Every text in its short form, PW90 0.1 .. 5.0, T2 0.1 .. 10.0, and T1
    // above T2 by 0.1 .. 10.0.
    static void ExpectHiddenSample(const SampleTexts& s)
    {
        // Both groups of the pattern are optional, so a lone blank would match it. The second
        // check rules that case out.
        for (const std::string* text : {&s.pw90, &s.t1, &s.t2}) {
            EXPECT_TRUE(std::regex_match(*text, kSampleText)) << "'" << *text << "'";
            EXPECT_NE(*text, " ");
        }
        const int pw90 = Tenths(s.pw90), t1 = Tenths(s.t1), t2 = Tenths(s.t2);
        EXPECT_GE(pw90, 1);
        EXPECT_LE(pw90, 50);
        EXPECT_GE(t2, 1);
        EXPECT_LE(t2, 100);
        // T1 is kept above T2 by 1 to 100 tenths. The cap of 200 on T1 follows from T2 at most 100
        // plus a gap of at most 100.
        EXPECT_GE(t1 - t2, 1);
        EXPECT_LE(t1 - t2, 100);
        EXPECT_LE(t1, 200);
    }
};

// The window opens with 1, 10 and 5 shown. The first click hides the boxes and puts new values in
// them. The second click shows those same values without drawing again.
TEST_F(SampleScrambleTest, FirstClickHidesNewValuesAndSecondRevealsThem)
{
    const std::array<bool, 3> allShown = {true, true, true}, noneShown = {false, false, false};
    ASSERT_EQ(Shown(), allShown);
    ASSERT_EQ(Texts(), (SampleTexts{"1", "10", "5"}));

    Click(form().SampleScramble);

    EXPECT_EQ(Shown(), noneShown);
    const SampleTexts hidden = Texts();
    ExpectHiddenSample(hidden);
    EXPECT_NE(hidden, (SampleTexts{"1", "10", "5"}));

    Click(form().SampleScramble);

    EXPECT_EQ(Shown(), allShown);
    EXPECT_EQ(Texts(), hidden);
}

TEST_F(SampleScrambleTest, ManyScramblesStayInRangeAndCoverIt)
{
    // Each low starts at the top of its range and each high at the bottom, so the first round sets
    // both.
    int pw90Low = 50, pw90High = 0, t2Low = 100, t2High = 0, gapLow = 100, gapHigh = 0;
    for (int round = 0; round < 500; ++round) {
        SCOPED_TRACE(round);
        Click(form().SampleScramble);
        const SampleTexts s = Texts();
        ExpectHiddenSample(s);
        const int pw90 = Tenths(s.pw90), t2 = Tenths(s.t2), gap = Tenths(s.t1) - t2;
        pw90Low = std::min(pw90Low, pw90);
        pw90High = std::max(pw90High, pw90);
        t2Low = std::min(t2Low, t2);
        t2High = std::max(t2High, t2);
        gapLow = std::min(gapLow, gap);
        gapHigh = std::max(gapHigh, gap);
        // The second click of each round only reveals; the assertion proves that it draws nothing.
        Click(form().SampleScramble);
        ASSERT_EQ(Texts(), s);
    }
    // Both ends of every range are reached, so no draw is squeezed.
    EXPECT_LE(pw90Low, 2);
    EXPECT_GE(pw90High, 49);
    EXPECT_LE(t2Low, 3);
    EXPECT_GE(t2High, 98);
    EXPECT_LE(gapLow, 3);
    EXPECT_GE(gapHigh, 98);
}

// After a reseed the first draw repeats, so a run's first sample is the same every time.
TEST_F(SampleScrambleTest, FirstScrambleGivesTheSameSampleInEveryRun)
{
    Click(form().SampleScramble);
    const SampleTexts first = Texts();

    OpenFreshWindow();
    Click(form().SampleScramble);

    EXPECT_EQ(Texts(), first);
}

// Texts typed into the boxes beforehand do not seed or shift the draw; the result equals the
// untyped run.
TEST_F(SampleScrambleTest, TextsTypedBeforehandPlayNoPart)
{
    Click(form().SampleScramble);
    const SampleTexts untyped = Texts();

    OpenFreshWindow();
    form().PW90Value->SetText("4.4");
    form().T1Value->SetText("77");
    form().T2Value->SetText("99");
    Click(form().SampleScramble);

    EXPECT_EQ(Texts(), untyped);
}

TEST_F(SampleScrambleTest, ScrambleAtTheStartOfAScanRepeatsTheLastDraw)
{
    Click(form().SampleScramble);
    const SampleTexts before = Texts();
    // The gap between T1 and T2 is the last of the scramble's draws, since it is the one added to
    // T2.
    const int lastDrawTenths = Tenths(before.t1) - Tenths(before.t2);
    // This click only reveals, so the last draw is still the one taken above.
    Click(form().SampleScramble);
    Click(form().Restart);
    // Ticking at the current clock begins a scan with zero elapsed time, which is the case under
    // test.
    TickAt(clock);  // a scan begins; no time has passed since
    ASSERT_EQ(state().ElapsedTime, 0);

    Click(form().SampleScramble);

    // All three draws give the number drawn last, the one added to T2 for T1.
    const SampleTexts s = Texts();
    // If the last gap was 7 tenths, then T2 shows 0.7 and T1 shows 0.7 + 0.7 = 1.4.
    EXPECT_EQ(Tenths(s.t2), lastDrawTenths);
    EXPECT_EQ(Tenths(s.t1), 2 * lastDrawTenths);
}

}  // namespace
