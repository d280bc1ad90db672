// SPDX-License-Identifier: GPL-3.0-or-later
#include "shims/ChallengeCode.h"

#include "state/Translation.h"

#include <algorithm>

namespace {

constexpr std::string_view kDigits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kBase = 32;
constexpr int kSeedCharacters = 5;
constexpr int kLongestSeconds = 4;

constexpr char kLevelLetters[] = {'E', 'N', 'H'};

std::optional<int> DigitValue(char c)
{
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O') c = '0';
    if (c == 'I' || c == 'L') c = '1';
    const std::size_t at = kDigits.find(c);
    if (at == std::string_view::npos) return std::nullopt;
    return static_cast<int>(at);
}

// Luhn mod 32: from the right, every second value doubled and its base-32
// digits added; the check makes the sum a multiple of 32.
char CheckCharacter(std::string_view text)
{
    int sum = 0;
    bool doubled = true;
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        const auto value = DigitValue(*it);
        if (!value) continue;  // the dash between the parts
        int v = *value * (doubled ? 2 : 1);
        v = v / kBase + v % kBase;
        sum += v;
        doubled = !doubled;
    }
    return kDigits[static_cast<std::size_t>((kBase - sum % kBase) % kBase)];
}

std::string InBase32(long value, int width)
{
    std::string text(static_cast<std::size_t>(width), '0');
    for (int i = width - 1; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = kDigits[static_cast<std::size_t>(value % kBase)];
        value /= kBase;
    }
    return text;
}

// The text as a code is compared: capitals, O as 0, I and L as 1, blanks
// around it dropped.
std::string Canonical(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    std::string canonical;
    for (const char c : text) {
        const auto value = DigitValue(c);
        canonical += value ? kDigits[static_cast<std::size_t>(*value)] : c;
    }
    return canonical;
}

}  // namespace

std::string ChallengeCodeText(const ChallengeCode& code)
{
    std::string text(1, kLevelLetters[static_cast<int>(code.level)]);
    text += InBase32(static_cast<long>(code.seed % kChallengeSeeds), kSeedCharacters);
    return text + CheckCharacter(text);
}

std::optional<ChallengeCode> ReadChallengeCode(std::string_view typed, std::string& why)
{
    const std::string text = Canonical(typed);
    const std::size_t length = 2 + kSeedCharacters;
    if (text.size() != length) {
        why = Format(Tr("\"%1\" is not a challenge code: a code has %2 letters and digits, such as N7K2QM6."),
                     std::string(typed), std::to_string(length));
        return std::nullopt;
    }
    const char* level = std::find(std::begin(kLevelLetters), std::end(kLevelLetters), text[0]);
    bool digits = level != std::end(kLevelLetters);
    for (std::size_t i = 1; i < length; ++i) digits = digits && DigitValue(text[i]).has_value();
    if (!digits) {
        why = Format(Tr("\"%1\" is not a challenge code: it starts with E, N or H and goes on in letters and digits."),
                     std::string(typed));
        return std::nullopt;
    }
    if (CheckCharacter(std::string_view(text).substr(0, length - 1)) != text.back()) {
        why = Format(Tr("\"%1\" is not a challenge code: a character is mistyped. Copy the code again."),
                     std::string(typed));
        return std::nullopt;
    }
    ChallengeCode code;
    code.level = static_cast<ScrambleLevel>(level - std::begin(kLevelLetters));
    for (std::size_t i = 1; i <= static_cast<std::size_t>(kSeedCharacters); ++i) {
        code.seed = code.seed * kBase + static_cast<std::uint32_t>(*DigitValue(text[i]));
    }
    return code;
}

std::string ResultCodeText(const ChallengeResult& result)
{
    const long seconds = std::clamp(result.seconds, 0L, kLongestResultSeconds);
    std::string digits = InBase32(seconds, kLongestSeconds);
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    const std::string text = ChallengeCodeText(result.challenge) + "-" + digits;
    return text + CheckCharacter(text);
}

std::optional<ChallengeResult> ReadResultCode(std::string_view typed, std::string& why)
{
    const std::string text = Canonical(typed);
    const std::size_t dash = text.find('-');
    const std::size_t challengeLength = 2 + kSeedCharacters;
    const bool shaped = dash == challengeLength && text.size() >= dash + 3 && text.size() <= dash + 2 + kLongestSeconds;
    bool digits = shaped;
    for (std::size_t i = dash + 1; digits && i < text.size(); ++i) digits = DigitValue(text[i]).has_value();
    if (!digits) {
        why = Format(Tr("\"%1\" is not a result code: a result code is a challenge code, a dash and two to five "
                        "letters and digits, such as N7K2QM6-5ZJ."),
                     std::string(typed));
        return std::nullopt;
    }
    if (CheckCharacter(std::string_view(text).substr(0, text.size() - 1)) != text.back()) {
        why = Format(Tr("\"%1\" is not a result code: a character is mistyped."), std::string(typed));
        return std::nullopt;
    }
    std::string challengeWhy;
    const auto challenge = ReadChallengeCode(std::string_view(text).substr(0, dash), challengeWhy);
    if (!challenge) {
        why = challengeWhy;
        return std::nullopt;
    }
    ChallengeResult result{*challenge, 0};
    for (std::size_t i = dash + 1; i + 1 < text.size(); ++i) result.seconds = result.seconds * kBase + *DigitValue(text[i]);
    return result;
}

double ChallengeRestartArgument(const ChallengeCode& code)
{
    // Level and seed together, so that an easy and a hard challenge with the
    // same seed draw apart.
    return -(1.0 + static_cast<double>(code.seed) * 3 + static_cast<int>(code.level));
}

void UseChallengeCode(SimulatorState& s, const ChallengeCode& code)
{
    s.ChallengeLevel = static_cast<int>(code.level);
    s.ChallengeRestart = ChallengeRestartArgument(code);
}
