// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/Characters.h"

#include <vector>

std::size_t CharacterBytes(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return 1;
    // The continuation bytes a lead byte asks for, and the range the first of
    // them must lie in so that the character is neither an overlong form, a
    // surrogate nor past U+10FFFF.
    std::size_t wanted = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        wanted = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        wanted = 2;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        wanted = 3;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 1;  // a continuation byte out of place, or a byte never used
    }
    std::size_t bytes = 1;
    while (bytes <= wanted && at + bytes < text.size()) {
        const auto next = static_cast<unsigned char>(text[at + bytes]);
        if (next < low || next > high) break;
        ++bytes;
        low = 0x80;
        high = 0xBF;
    }
    return bytes;
}

std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += CharacterBytes(text, at)) ++count;
    return count;
}

std::string_view FirstCharacters(std::string_view text, std::size_t count)
{
    std::size_t at = 0;
    for (std::size_t n = 0; n < count && at < text.size(); ++n) at += CharacterBytes(text, at);
    return text.substr(0, at);
}

std::string_view LastCharacters(std::string_view text, std::size_t count)
{
    // A character's bytes are known only from its start, so walk from the
    // front and keep where each character begins.
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < text.size(); at += CharacterBytes(text, at)) starts.push_back(at);
    if (starts.size() <= count) return text;
    return text.substr(count == 0 ? text.size() : starts[starts.size() - count]);
}

std::string AsciiLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}
