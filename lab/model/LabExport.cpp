// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/model/LabExport.h"

#include "export/Jcamp.h"
#include "export/Tables.h"
#include "state/NumberText.h"

#include <cmath>

namespace {

constexpr std::size_t kValuesPerLine = 8;

struct Writer {
    std::string text;
    void Record(const std::string& label, const std::string& value)
    {
        text += "##" + label + "=" + (value.empty() ? "" : " " + value) + "\r\n";
    }
};

// A page of (X++(Y..Y)) XYDATA: each line starts with the X of its first
// value in units of the X FACTOR, that is its point number.
void Page(Writer& w, const char* page, const char* table, const std::vector<double>& values)
{
    w.Record("PAGE", page);
    w.Record("NPOINTS", std::to_string(values.size()));
    w.Record("DATA TABLE", table);
    for (std::size_t i = 0; i < values.size(); i += kValuesPerLine) {
        std::string line = std::to_string(i);
        for (std::size_t k = i; k < values.size() && k < i + kValuesPerLine; ++k) line += " " + RoundTripText(values[k]);
        w.text += line + "\r\n";
    }
}

void Header(Writer& w, const std::string& title, const char* type, double sfrq, const std::string& nucleus)
{
    w.Record("TITLE", title);
    w.Record("JCAMP-DX", "5.01");
    w.Record("DATA TYPE", type);
    w.Record("DATA CLASS", "NTUPLES");
    w.Record("ORIGIN", "Orvane, a simulated NMR spectrometer: the Lab");
    w.Record("OWNER", "");
    if (std::isfinite(sfrq)) w.Record(".OBSERVE FREQUENCY", RoundTripText(sfrq));
    w.Record(".OBSERVE NUCLEUS", JcampNucleus(nucleus));
}

// The two pages of a complex NTUPLES block with a uniform X axis.
void ComplexTuples(Writer& w, const char* tuples, const char* xName, const char* yName, const char* xUnit,
                   double first, double step, const std::vector<std::complex<double>>& points)
{
    const std::size_t n = points.size();
    std::vector<double> re(n), im(n);
    for (std::size_t k = 0; k < n; ++k) {
        re[k] = points[k].real();
        im[k] = points[k].imag();
    }
    const std::string count = std::to_string(n);
    const double last = first + static_cast<double>(n - 1) * step;
    w.Record("NTUPLES", tuples);
    w.Record("VAR_NAME", std::string(xName) + ", " + yName + "/REAL, " + yName + "/IMAG, PAGE NUMBER");
    w.Record("SYMBOL", "X, R, I, N");
    w.Record("VAR_TYPE", "INDEPENDENT, DEPENDENT, DEPENDENT, PAGE");
    w.Record("VAR_FORM", "AFFN, AFFN, AFFN, AFFN");
    w.Record("VAR_DIM", count + ", " + count + ", " + count + ", 2");
    w.Record("UNITS", std::string(xUnit) + ", ARBITRARY UNITS, ARBITRARY UNITS,");
    w.Record("FIRST", RoundTripText(first) + ", " + RoundTripText(re.front()) + ", " + RoundTripText(im.front()) + ", 1");
    w.Record("LAST", RoundTripText(last) + ", " + RoundTripText(re.back()) + ", " + RoundTripText(im.back()) + ", 2");
    w.Record("FACTOR", RoundTripText(step) + ", 1, 1, 1");
    Page(w, "N=1", "(X++(R..R)), XYDATA", re);
    Page(w, "N=2", "(X++(I..I)), XYDATA", im);
    w.Record("END NTUPLES", tuples);
}

std::string ElementTitle(const LabData& data, int element, const std::string& title)
{
    const LabParameters& p = data.parameters;
    if (p.arrayName.empty()) return title;
    const std::string unit = UnitOf(p.arrayName);
    return title + ", " + p.arrayName + " " + PlainText(data.fids[static_cast<std::size_t>(element)].arrayedValue) +
           (unit.empty() ? "" : " " + unit);
}

std::string FidBlock(const LabData& data, int element, const std::string& title, int blockId)
{
    if (element < 0 || element >= static_cast<int>(data.fids.size())) return {};
    const LabFid& fid = data.fids[static_cast<std::size_t>(element)];
    if (fid.points.empty()) return {};
    Writer w;
    Header(w, ElementTitle(data, element, title), "NMR FID", data.sfrq, data.nucleus);
    if (blockId > 0) w.Record("BLOCK_ID", std::to_string(blockId));
    w.Record(".ACQUISITION MODE", "SIMULTANEOUS");
    // Where its transform lies: a spectrum of sw centred on 4.7 ppm. Point
    // N/2 of it, counted from the high-frequency end as spectra are shown,
    // is the receiver's centre; $SW is the width in ppm, as NMR programs
    // read it.
    const LabParameters& p = data.parameters;
    if (p.seq != LabSequence::Cpmg && std::isfinite(data.sfrq) && data.sfrq > 0) {
        w.Record(".SHIFT REFERENCE",
                 "(INTERNAL, water, " + std::to_string(fid.points.size() / 2) + ", " + RoundTripText(kCentrePpm) + ")");
        w.Record("$SW", RoundTripText(p.sw / data.sfrq));
    }
    w.Record("$ORVANE SCANS", std::to_string(fid.scans));
    ComplexTuples(w, "NMR FID", "TIME", "FID", "SECONDS", fid.firstSeconds, fid.stepSeconds, fid.points);
    w.Record("END", "");
    return w.text;
}

}  // namespace

std::string LabFidJcamp(const LabData& data, int element, const std::string& title)
{
    return FidBlock(data, element, title, 0);
}

std::string LabSpectrumJcamp(const LabSpectrum& s, const std::string& nucleus, const std::string& title)
{
    if (s.points.empty()) return {};
    Writer w;
    Header(w, title, "NMR SPECTRUM", s.sfrq, nucleus);
    const std::size_t centre = s.points.size() / 2;
    w.Record(".SHIFT REFERENCE", "(INTERNAL, water, " + std::to_string(centre + 1) + ", " + RoundTripText(kCentrePpm) + ")");
    const double first = kCentrePpm * s.sfrq + s.HzAt(0);
    ComplexTuples(w, "NMR SPECTRUM", "FREQUENCY", "SPECTRUM", "HZ", first, s.HzPerPoint(), s.points);
    w.Record("END", "");
    return w.text;
}

std::string LabArrayJcamp(const LabData& data, const std::string& title)
{
    std::string blocks;
    int count = 0;
    for (int e = 0; e < static_cast<int>(data.fids.size()); ++e) {
        const std::string block = FidBlock(data, e, title, count + 1);
        if (block.empty()) continue;
        blocks += block;
        ++count;
    }
    if (count == 0) return {};
    Writer w;
    w.Record("TITLE", title);
    w.Record("JCAMP-DX", "5.01");
    w.Record("DATA TYPE", "LINK");
    w.Record("BLOCKS", std::to_string(count));
    w.text += blocks;
    w.Record("END", "");
    return w.text;
}

std::string LabArrayCsv(const LabHeights& heights, const LabFit& fit)
{
    const CsvRow header = {heights.xName.empty() ? "value" : heights.xName, "height", "fit"};
    std::vector<CsvRow> rows;
    for (std::size_t k = 0; k < heights.x.size() && k < heights.heights.size(); ++k) {
        rows.push_back({RoundTripText(heights.x[k]), RoundTripText(heights.heights[k]),
                        fit.ok ? RoundTripText(FitCurve(fit, heights.x[k])) : ""});
    }
    return CsvText(header, rows);
}
