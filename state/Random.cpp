// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/Random.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint64_t kFixedSeed = 0x4F7276616E650001ULL;  // "Orvane", 1

struct Generator {
    std::uint64_t state = kFixedSeed;
    float last = 0;
};

Generator& TheGenerator()
{
    static Generator generator;
    return generator;
}

// splitmix64: small, fast and well distributed; 24 bits of each output make a
// float in [0, 1) exactly, with every value equally likely.
std::uint64_t Next(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

float ToUnit(std::uint64_t bits)
{
    return static_cast<float>(bits >> 40) * (1.0f / 16777216.0f);
}

}  // namespace

float Rnd(double argument)
{
    Generator& g = TheGenerator();
    if (argument == 0) return g.last;
    if (argument < 0 || argument != argument) {
        // A seed made from the argument's bits: equal arguments, equal numbers.
        std::uint64_t bits = 0;
        std::memcpy(&bits, &argument, sizeof bits);
        g.state = kFixedSeed ^ bits;
    }
    g.last = ToUnit(Next(g.state));
    return g.last;
}

void ResetRandomGenerator()
{
    TheGenerator() = Generator{};
}
