// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormFixture.h"

#include "experiment/SampleScramble.h"
#include "shims/ChallengeCode.h"
#include "shims/Scrambles.h"

#include <array>
#include <string>

namespace {

constexpr std::string_view kDigits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

TEST(ChallengeCodeTest, ACodeReadsBackAsWrittenWhateverItsCase)
{
    for (const ChallengeCode code : {ChallengeCode{ScrambleLevel::Easy, 0}, ChallengeCode{ScrambleLevel::Normal, 12345},
                                     ChallengeCode{ScrambleLevel::Hard, kChallengeSeeds - 1}}) {
        const std::string text = ChallengeCodeText(code);
        ASSERT_EQ(text.size(), 7u) << text;
        std::string why;
        EXPECT_EQ(ReadChallengeCode(text, why), code) << text << ": " << why;
        std::string lower = text;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(ReadChallengeCode("  " + lower + "\n", why), code) << lower;
    }
    // O is read as 0, I and L as 1: the letters a code never holds.
    const std::string text = ChallengeCodeText({ScrambleLevel::Normal, 1 + 32 * 0});
    std::string misread = text;
    std::replace(misread.begin(), misread.end(), '0', 'O');
    std::replace(misread.begin(), misread.end(), '1', 'l');
    std::string why;
    EXPECT_EQ(ReadChallengeCode(misread, why), (ChallengeCode{ScrambleLevel::Normal, 1})) << misread << ": " << why;
}

TEST(ChallengeCodeTest, EveryMistypedCharacterIsRefusedInPlainWords)
{
    const std::string good = ChallengeCodeText({ScrambleLevel::Hard, 987654});
    std::string why;
    for (std::size_t at = 1; at < good.size(); ++at) {
        for (const char c : kDigits) {
            if (c == good[at]) continue;
            std::string typo = good;
            typo[at] = c;
            EXPECT_EQ(ReadChallengeCode(typo, why), std::nullopt) << typo;
        }
    }
    const struct {
        const char* text;
        const char* says;
    } refused[] = {{"", "7 letters"}, {"N7K2QM", "7 letters"}, {"N7K2QM64", "7 letters"},
                   {"X7K2QM4", "starts with E, N or H"}, {"N7K2Q#4", "letters and digits"},
                   {"N7U2QM4", "letters and digits"}};
    for (const auto& r : refused) {
        EXPECT_EQ(ReadChallengeCode(r.text, why), std::nullopt) << r.text;
        EXPECT_NE(why.find(r.says), std::string::npos) << r.text << ": " << why;
    }
    // Two neighbours swapped: caught unless they are equal.
    int swaps = 0, caught = 0;
    for (std::uint32_t seed = 0; seed < 2000; seed += 7) {
        const std::string code = ChallengeCodeText({ScrambleLevel::Normal, seed * 4099});
        for (std::size_t at = 1; at + 1 < code.size(); ++at) {
            if (code[at] == code[at + 1]) continue;
            std::string swapped = code;
            std::swap(swapped[at], swapped[at + 1]);
            ++swaps;
            caught += !ReadChallengeCode(swapped, why).has_value();
        }
    }
    EXPECT_GE(caught, swaps * 95 / 100) << caught << " of " << swaps;
}

TEST(ChallengeCodeTest, AResultCodeHoldsTheChallengeAndTheSeconds)
{
    const ChallengeCode challenge{ScrambleLevel::Normal, 424242};
    std::string why;
    for (const long seconds : {0L, 1L, 31L, 32L, 192L, 3599L, kLongestResultSeconds}) {
        const std::string text = ResultCodeText({challenge, seconds});
        EXPECT_EQ(text.rfind(ChallengeCodeText(challenge) + "-", 0), 0u) << text;
        EXPECT_EQ(ReadResultCode(text, why), (ChallengeResult{challenge, seconds})) << text << ": " << why;
    }
    EXPECT_EQ(ReadResultCode(ResultCodeText({challenge, kLongestResultSeconds + 5000}), why),
              (ChallengeResult{challenge, kLongestResultSeconds}));
    EXPECT_EQ(ReadResultCode(ResultCodeText({challenge, -3}), why), (ChallengeResult{challenge, 0}));
    const std::string good = ResultCodeText({challenge, 192});
    for (std::size_t at = 0; at < good.size(); ++at) {
        if (good[at] == '-') continue;
        std::string typo = good;
        typo[at] = typo[at] == 'Z' ? 'Y' : 'Z';
        EXPECT_EQ(ReadResultCode(typo, why), std::nullopt) << typo;
        EXPECT_FALSE(why.empty());
    }
    for (const char* bad : {"", "N7K2QM6", "N7K2QM6-", "N7K2QM6-123456", "N7K2QM-12"}) {
        EXPECT_EQ(ReadResultCode(bad, why), std::nullopt) << bad;
    }
}

// Students of one class, each in their own run and having done other things
// first: the same code gives the same hidden errors, another code others.
class SharedChallengeTest : public FormTest {
protected:
    std::array<float, 8> HiddenErrors() const
    {
        const SimulatorState& s = form_state();
        return {s.Z0Offset, s.Z1Offset, s.Z2Offset, s.Z3Offset, s.Z4Offset, static_cast<float>(s.LockGain),
                static_cast<float>(s.LockPower), static_cast<float>(s.LockPhaseOffset)};
    }
    const SimulatorState& form_state() const { return const_cast<SharedChallengeTest*>(this)->state(); }

    // A new run of the program, with the code, after `before`.
    // (The button is named by its member: each run has a window of its own.)
    std::array<float, 8> Student(const ChallengeCode& code, const std::function<void()>& before,
                                 ui::Button* Form::*scramble)
    {
        ResetRandomGenerator();
        Open(Start::Run);
        before();
        UseChallengeCode(state(), code);
        Click(form().*scramble);
        return HiddenErrors();
    }
};

TEST_F(SharedChallengeTest, OneCodeOneScrambleForTheWholeClass)
{
    const ChallengeCode hard{ScrambleLevel::Hard, 777};
    const auto first = Student(hard, [] {}, &Form::ScrambleHard);
    const auto second = Student(hard, [this] {
        clock = 36123.5f;
        Click(form().ScrambleHard);  // a scramble of their own first
        Click(form().SampleScramble);
        Click(form().Scramble);
    }, &Form::ScrambleHard);
    EXPECT_EQ(first, second);
    EXPECT_NE(Student({ScrambleLevel::Hard, 778}, [] {}, &Form::ScrambleHard), first);
    // The code waits for a scramble of its level; another level draws as always.
    ResetRandomGenerator();
    Open(Start::Run);
    Click(form().Scramble);
    const float plain = state().Z1Offset;
    ResetRandomGenerator();
    Open(Start::Run);
    UseChallengeCode(state(), hard);
    Click(form().Scramble);
    EXPECT_EQ(state().Z1Offset, plain);
    EXPECT_EQ(state().ChallengeLevel, static_cast<int>(ScrambleLevel::Hard));
    EXPECT_FALSE(state().ChallengeDrawn) << "the scramble being shimmed is not the class's";
    Click(form().ScrambleHard);
    EXPECT_TRUE(state().ChallengeDrawn);
    Click(form().ScrambleHard);
    EXPECT_FALSE(state().ChallengeDrawn) << "a challenge is drawn once";
}

TEST_F(SharedChallengeTest, TheWorldAroundHearsOfTheChallengeTheScanAndTheSample)
{
    std::vector<std::string> heard;
    form().events.challengeStarted = [&heard](int level) { heard.push_back("started " + std::to_string(level)); };
    form().events.challengeAnswered = [&heard](double seconds, bool solved) {
        heard.push_back("answered " + std::to_string(static_cast<long>(seconds)) + (solved ? " solved" : " not"));
    };
    form().events.scanStarted = [&heard] { heard.push_back("scan"); };
    form().events.sampleRevealed = [&heard] { heard.push_back("revealed"); };
    Click(form().ScrambleEasy);
    clock += 125;
    Click(form().Walkup);
    Click(form().Restart);
    Click(form().Restart);
    Type(form().KeyboardInput, "ga");
    Enter(form().KeyboardInput);
    Click(form().SampleScramble);  // hidden: nothing to tell
    Click(form().SampleScramble);
    EXPECT_EQ(heard, (std::vector<std::string>{"started 0", "answered 125 not", "scan", "scan", "revealed"}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kFailureMessage) << "the message is as it was";
}

}  // namespace
