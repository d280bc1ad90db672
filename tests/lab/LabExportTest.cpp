// SPDX-License-Identifier: GPL-3.0-or-later
#include "LabFixture.h"

#include "lab/model/LabExport.h"
#include "state/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
        lines.push_back(text.substr(from, at - from));
        from = at + 2;
    }
    EXPECT_EQ(from, text.size()) << "every line ends with CR LF";
    return lines;
}

std::string Record(const std::vector<std::string>& lines, const std::string& label, int nth = 0)
{
    for (const std::string& line : lines) {
        if (line.rfind("##" + label + "=", 0) == 0 && nth-- == 0) return line.substr(label.size() + 3);
    }
    return "(missing)";
}

// The Y values of one page of (X++(Y..Y)) XYDATA, read back with the
// program's number rule; each line's X must be its first point's number.
std::vector<double> PageValues(const std::vector<std::string>& lines, const std::string& page)
{
    std::vector<double> values;
    auto line = std::find(lines.begin(), lines.end(), "##PAGE= " + page);
    EXPECT_NE(line, lines.end()) << page;
    if (line == lines.end()) return values;
    line += 3;  // NPOINTS, DATA TABLE
    for (; line != lines.end() && line->rfind("##", 0) != 0; ++line) {
        std::istringstream words(*line);
        std::string x, y;
        words >> x;
        EXPECT_EQ(TextToNumber(x), static_cast<double>(values.size())) << *line;
        while (words >> y) values.push_back(TextToNumber(y));
    }
    return values;
}

LabData SmallRun(const LabParameters& p)
{
    return Acquired(p, LabInputsFor(1, 0.2), 4);
}

TEST(LabFidJcamp, WritesAnNmrFidOnAUniformTimeAxis)
{
    const LabParameters p = Typed({{"np", "20"}, {"sw", "2000"}, {"nt", "2"}});
    const LabData data = SmallRun(p);
    const std::vector<std::string> lines = Lines(LabFidJcamp(data, 0, "water"));
    EXPECT_EQ(lines.front(), "##TITLE= water");
    EXPECT_EQ(Record(lines, "JCAMP-DX"), " 5.01");
    EXPECT_EQ(Record(lines, "DATA TYPE"), " NMR FID");
    EXPECT_EQ(Record(lines, ".OBSERVE FREQUENCY"), " 399.908");
    EXPECT_EQ(Record(lines, ".OBSERVE NUCLEUS"), " ^1H");
    EXPECT_EQ(Record(lines, "VAR_NAME"), " TIME, FID/REAL, FID/IMAG, PAGE NUMBER");
    EXPECT_EQ(Record(lines, "VAR_DIM"), " 20, 20, 20, 2");
    EXPECT_EQ(Record(lines, "FACTOR"), " 0.0005, 1, 1, 1");
    EXPECT_EQ(Record(lines, "NPOINTS"), " 20");
    // Its transform: 2000 Hz wide, centred on 4.7 ppm (point 10 of 20 from
    // the high-frequency end).
    EXPECT_EQ(Record(lines, ".SHIFT REFERENCE"), " (INTERNAL, water, 10, 4.7)");
    EXPECT_EQ(Record(lines, "$SW"), " " + RoundTripText(2000 / 399.908));
    const LabFid& fid = data.fids[0];
    EXPECT_EQ(Record(lines, "FIRST"), " 0, " + RoundTripText(fid.points[0].real()) + ", " +
                                          RoundTripText(fid.points[0].imag()) + ", 1");
    EXPECT_EQ(Record(lines, "LAST"), " 0.0095, " + RoundTripText(fid.points[19].real()) + ", " +
                                         RoundTripText(fid.points[19].imag()) + ", 2");
    const std::vector<double> re = PageValues(lines, "N=1"), im = PageValues(lines, "N=2");
    ASSERT_EQ(re.size(), 20u);
    ASSERT_EQ(im.size(), 20u);
    for (std::size_t k = 0; k < 20; ++k) EXPECT_EQ(std::complex<double>(re[k], im[k]), fid.points[k]);
    EXPECT_EQ(lines.back(), "##END=");
    EXPECT_EQ(LabFidJcamp(data, 1, "none"), "");
}

TEST(LabSpectrumJcamp, WritesAHzAxisFromZeroPpmAndTheReference)
{
    const LabParameters p = Typed({{"np", "256"}, {"fn", "256"}, {"sw", "1000"}});
    const LabData data = SmallRun(p);
    const LabSpectrum s = TransformElement(data, 0, ProcessingOf(p));
    const std::vector<std::string> lines = Lines(LabSpectrumJcamp(s, "1H", "water"));
    EXPECT_EQ(Record(lines, "DATA TYPE"), " NMR SPECTRUM");
    EXPECT_EQ(Record(lines, ".OBSERVE NUCLEUS"), " ^1H");
    EXPECT_EQ(Record(lines, ".SHIFT REFERENCE"), " (INTERNAL, water, 129, 4.7)");
    EXPECT_EQ(Record(lines, "UNITS"), " HZ, ARBITRARY UNITS, ARBITRARY UNITS,");
    const double first = 4.7 * 399.908 - 500;
    EXPECT_EQ(Record(lines, "FIRST").substr(0, RoundTripText(first).size() + 2), " " + RoundTripText(first) + ",");
    EXPECT_EQ(Record(lines, "FACTOR"), " 3.90625, 1, 1, 1");
    // Point 129 (1-based) at 4.7 ppm: Hz / observe frequency.
    EXPECT_DOUBLE_EQ((first + 128 * 3.90625) / 399.908, 4.7);
    const std::vector<double> re = PageValues(lines, "N=1");
    ASSERT_EQ(re.size(), 256u);
    for (std::size_t k = 0; k < re.size(); ++k) EXPECT_EQ(re[k], s.points[k].real());
}

TEST(LabArrayJcamp, HoldsOneFidBlockPerElement)
{
    const LabParameters p = Typed({{"np", "16"}, {"seq", "ir"}, {"d2", "0.1,1,10"}});
    const std::vector<std::string> lines = Lines(LabArrayJcamp(SmallRun(p), "ir"));
    EXPECT_EQ(Record(lines, "DATA TYPE"), " LINK");
    EXPECT_EQ(Record(lines, "BLOCKS"), " 3");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "##END="), 4);
    for (int b = 0; b < 3; ++b) EXPECT_EQ(Record(lines, "BLOCK_ID", b), " " + std::to_string(b + 1));
    EXPECT_EQ(Record(lines, "TITLE", 2), " ir, d2 1 s");
    EXPECT_EQ(Record(lines, "DATA TYPE", 3), " NMR FID");
}

TEST(LabArrayCsv, WritesValueHeightAndFit)
{
    LabHeights h;
    h.xName = "d2 (s)";
    h.x = {0.5, 1, 2, 4};
    h.heights = {-10, 2.5, 30, 80};
    LabFit fit;
    EXPECT_EQ(LabArrayCsv(h, fit), "d2 (s),height,fit\r\n0.5,-10,\r\n1,2.5,\r\n2,30,\r\n4,80,\r\n");
    fit = FitModel(LabFitModel::Decay, {1, 2, 3}, {100, 50, 25});
    ASSERT_TRUE(fit.ok);
    h.x = {1};
    h.heights = {100};
    EXPECT_EQ(LabArrayCsv(h, fit), "d2 (s),height,fit\r\n1,100," + RoundTripText(FitCurve(fit, 1)) + "\r\n");
}

}  // namespace
