// SPDX-License-Identifier: GPL-3.0-or-later
// The program's side of the check that the teacher's page and the program
// agree on challenge and result codes (tests/web/challenge-code-readers.mjs).
//
//   challenge_code_samples FILE            the challenge and result codes the
//                                          program makes, with what they hold
//   challenge_code_samples FILE read T...  what the program reads in each
//                                          text, as a challenge and as a result
//
// Both as JSON, written to FILE: Node may end the program before a long
// output has gone through a pipe.
#include "shims/ChallengeCode.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char* LevelName(ScrambleLevel level)
{
    switch (level) {
    case ScrambleLevel::Easy: return "easy";
    case ScrambleLevel::Normal: return "normal";
    case ScrambleLevel::Hard: return "hard";
    }
    return "none";
}

// Texts given on the command line are codes and their typos: letters,
// digits, the dash and blanks. Anything else is written as a blank.
std::string JsonText(const std::string& text)
{
    std::string json = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        json += (c == '"' || c == '\\' || u < 0x20 || u >= 0x7f) ? ' ' : c;
    }
    return json + "\"";
}

// Seeds at the ends of the range and at the carries of base 32, then spread
// over the rest by a fixed multiplier, the same on every run.
std::vector<std::uint32_t> Seeds()
{
    std::vector<std::uint32_t> seeds = {0, 1, 31, 32, 1023, 1024, 32767, 32768, kChallengeSeeds - 1};
    std::uint32_t seed = 12345;
    for (int i = 0; i < 120; ++i) {
        seed = (seed * 1103515245u + 12345u) % kChallengeSeeds;
        seeds.push_back(seed);
    }
    return seeds;
}

std::string Made()
{
    const ScrambleLevel levels[] = {ScrambleLevel::Easy, ScrambleLevel::Normal, ScrambleLevel::Hard};
    const long seconds[] = {0, 1, 31, 32, 59, 60, 192, 1023, 1024, 3599, 32767, 32768, kLongestResultSeconds};
    std::string challenges, results;
    int n = 0;
    for (const std::uint32_t seed : Seeds()) {
        for (const ScrambleLevel level : levels) {
            const ChallengeCode code{level, seed};
            const std::string text = ChallengeCodeText(code);
            if (!challenges.empty()) challenges += ",\n";
            challenges += "{\"code\":\"" + text + "\",\"level\":\"" + LevelName(level) +
                          "\",\"seed\":" + std::to_string(seed) + "}";
            const long s = seconds[n++ % std::size(seconds)];
            if (!results.empty()) results += ",\n";
            results += "{\"code\":\"" + ResultCodeText({code, s}) + "\",\"challenge\":\"" + text +
                       "\",\"seconds\":" + std::to_string(s) + "}";
        }
    }
    return "{\"challenges\":[\n" + challenges + "],\n\"results\":[\n" + results + "]}\n";
}

std::string Read(const std::vector<std::string>& texts)
{
    std::string json = "[";
    for (const std::string& text : texts) {
        std::string why;
        const auto challenge = ReadChallengeCode(text, why);
        const auto result = ReadResultCode(text, why);
        if (json.size() > 1) json += ",\n";
        json += "{\"text\":" + JsonText(text) + ",\"challenge\":";
        json += challenge ? "{\"code\":\"" + ChallengeCodeText(*challenge) + "\",\"level\":\"" +
                                LevelName(challenge->level) + "\",\"seed\":" + std::to_string(challenge->seed) + "}"
                          : std::string("null");
        json += ",\"result\":";
        json += result ? "{\"challenge\":\"" + ChallengeCodeText(result->challenge) +
                             "\",\"seconds\":" + std::to_string(result->seconds) + "}"
                       : std::string("null");
        json += "}";
    }
    return json + "]\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || (argc > 2 && std::string(argv[2]) != "read")) return 2;
    std::ofstream file(argv[1], std::ios::binary);
    file << (argc == 2 ? Made() : Read(std::vector<std::string>(argv + 3, argv + argc)));
    return file.good() ? 0 : 1;
}
