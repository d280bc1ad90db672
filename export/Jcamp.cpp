// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/Jcamp.h"

#include "state/NumberText.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

bool Letters(const std::string& text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

bool Digits(const std::string& text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

std::string JcampNucleus(const std::string& typed)
{
    const std::size_t digit = typed.find_first_of("0123456789");
    if (digit == std::string::npos || digit == 0) {
        // "1H": digits, then the element.
        const std::size_t letter = typed.find_first_not_of("0123456789");
        if (digit == 0 && letter != std::string::npos && Letters(typed.substr(letter)))
            return "^" + typed;
        return typed;
    }
    // "H1": the element, then digits.
    const std::string element = typed.substr(0, digit), mass = typed.substr(digit);
    if (Letters(element) && Digits(mass)) return "^" + mass + element;
    return typed;
}

std::string JcampText(const JcampFid& fid)
{
    const std::vector<FidPoint>& p = fid.points;
    if (p.empty()) return {};
    const std::string n = std::to_string(p.size());
    std::string text;
    auto record = [&text](const std::string& label, const std::string& value) {
        text += "##" + label + "=" + (value.empty() ? "" : " " + value) + "\r\n";
    };
    record("TITLE", fid.title);
    record("JCAMP-DX", "5.01");
    record("DATA TYPE", "NMR FID");
    record("DATA CLASS", "NTUPLES");
    record("ORIGIN", "Orvane, a simulated NMR spectrometer");
    record("OWNER", "");
    // sfrq=1e999 reads as infinity: a reader takes no word for a number, so
    // a frequency that is none is left out rather than written as one.
    if (std::isfinite(fid.observeFrequency)) record(".OBSERVE FREQUENCY", RoundTripText(fid.observeFrequency));
    record(".OBSERVE NUCLEUS", JcampNucleus(fid.nucleus));
    record("NTUPLES", "NMR FID");
    record("VAR_NAME", "TIME, FID/REAL, FID/IMAG, PAGE NUMBER");
    record("SYMBOL", "X, R, I, N");
    record("VAR_TYPE", "INDEPENDENT, DEPENDENT, DEPENDENT, PAGE");
    record("VAR_FORM", "AFFN, AFFN, AFFN, AFFN");
    record("VAR_DIM", n + ", " + n + ", " + n + ", 2");
    record("UNITS", "SECONDS, ARBITRARY UNITS, ARBITRARY UNITS,");
    record("FIRST", RoundTripText(p.front().t) + ", " + RoundTripText(p.front().mx) + ", " +
                        RoundTripText(p.front().my) + ", 1");
    record("LAST", RoundTripText(p.back().t) + ", " + RoundTripText(p.back().mx) + ", " +
                       RoundTripText(p.back().my) + ", 2");
    record("FACTOR", "1, 1, 1, 1");
    const struct {
        const char* page;
        const char* table;
        double FidPoint::*part;
    } pages[] = {{"N=1", "(XR..XR), XYPOINTS", &FidPoint::mx}, {"N=2", "(XI..XI), XYPOINTS", &FidPoint::my}};
    for (const auto& page : pages) {
        record("PAGE", page.page);
        record("NPOINTS", n);
        record("DATA TABLE", page.table);
        for (const FidPoint& point : p) text += RoundTripText(point.t) + ", " + RoundTripText(point.*page.part) + "\r\n";
    }
    record("END NTUPLES", "NMR FID");
    record("END", "");
    return text;
}
