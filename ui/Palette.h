// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// A colour as 0xRRGGBB.
using Colour = std::uint32_t;

constexpr Colour Rgb(int r, int g, int b)
{
    return (static_cast<Colour>(r) << 16) | (static_cast<Colour>(g) << 8) | static_cast<Colour>(b);
}

// The standard 16-colour palette, by index.
inline constexpr std::array<Colour, 16> kPalette = {
    Rgb(0, 0, 0),       Rgb(0, 0, 128),     Rgb(0, 128, 0),     Rgb(0, 128, 128),
    Rgb(128, 0, 0),     Rgb(128, 0, 128),   Rgb(128, 128, 0),   Rgb(192, 192, 192),
    Rgb(128, 128, 128), Rgb(0, 0, 255),     Rgb(0, 255, 0),     Rgb(0, 255, 255),
    Rgb(255, 0, 0),     Rgb(255, 0, 255),   Rgb(255, 255, 0),   Rgb(255, 255, 255),
};

namespace colour {
inline constexpr int kBlack = 0;
inline constexpr int kGrey = 8;
inline constexpr int kLightBlue = 9;
inline constexpr int kWhite = 15;
}  // namespace colour

constexpr Colour PaletteColour(int index)
{
    return kPalette[static_cast<std::size_t>(index)];
}
