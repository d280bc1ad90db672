// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pseudo-language en_XA puts each line of a catalogued text in brackets
// ("[Ĥéļƥ]"). A line shown without them did not pass through the catalogue,
// unless it is one of the texts no language translates: numbers, the shims'
// and settings' names, the axes' letters, the typed commands that are
// captions (GA, wft), the program's name.

#include <regex>
#include <string>
#include <string_view>

inline bool KeptInEveryLanguage(const std::string& line)
{
    static const std::regex kept(
        R"(^(-?[0-9.]*(E[-+][0-9]+)?|Z[0-4]?|-?[XYBZ]|Mx|Lock(Gain|Power|Phase)|DAZ EDUDA3|GA|wft|Orvane|Label[0-9]+)$)");
    return std::regex_match(line, kept);
}

// The first line of a shown text that did not pass through the catalogue, or
// nothing. Lines break at \r and \n; a message's indents do not count.
inline std::string Uncatalogued(std::string_view text)
{
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        std::string line(text.substr(at, end - at));
        line.erase(0, line.find_first_not_of(' '));
        line.erase(line.find_last_not_of(' ') + 1);
        const bool bracketed = line.size() >= 2 && line.front() == '[' && line.back() == ']';
        if (!line.empty() && !bracketed && !KeptInEveryLanguage(line)) return line;
        at = end + 1;
    }
    return {};
}
