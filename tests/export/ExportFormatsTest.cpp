// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/Jcamp.h"
#include "export/Svg.h"
#include "export/Tables.h"
#include "state/NumberText.h"
#include "ui/Canvas.h"
#include "ui/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits text at each end marker, CRLF by default. The text must end with a marker: "a\r\nb" would
// yield only "a" and fail the check on the last line.
std::vector<std::string> Lines(const std::string& text, const std::string& end = "\r\n")
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at = text.find(end); at != std::string::npos; at = text.find(end, from)) {
        lines.push_back(text.substr(from, at - from));
        from = at + end.size();
    }
    EXPECT_EQ(from, text.size()) << "the last line ends like the others";
    return lines;
}

// RoundTripText writes the fewest digits that read back as the same double. 0.1 + 0.2 needs 17
// digits, and a float widened to double shows every digit of its exact value. Exponents are
// written with an upper-case E and a sign, as in "1E+20".
TEST(RoundTripText, ShortestTextThatReadsBackTheSameDouble)
{
    const struct {
        const char* name;
        double value;
        const char* want;
    } rows[] = {
        {"whole", 500, "500"},
        {"zero", 0, "0"},
        {"tenth", 0.1, "0.1"},
        {"negative fraction", -0.25, "-0.25"},
        {"needs all 17 digits", 0.1 + 0.2, "0.30000000000000004"},
        {"a tick's time in single precision", static_cast<double>(0.01f), "0.009999999776482582"},
        {"the cosine of a right angle", std::cos(std::acos(-1.0) / 2), "6.123233995736766E-17"},
        {"large", 1e20, "1E+20"},
        {"observe frequency", 399.908, "399.908"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(RoundTripText(r.value), r.want);
    }
}

TEST(RoundTripText, EveryDoubleReadsBackExactlyWithTheCLibrary)
{
    // The extremes, the smallest denormal, and the neighbours of 1 and of 0.1 sit where shortest
    // printing is most easily off by one digit.
    std::vector<double> values = {std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::epsilon(),
                                  std::nextafter(1.0, 2.0), std::nextafter(0.1, 0.0)};
    // Three generated families: sines over 40 decades, a decaying cosine like an FID, and float
    // tick times widened to double.
    for (int i = 1; i < 2000; ++i) {
        values.push_back(std::sin(i) * std::pow(10.0, i % 40 - 20));
        values.push_back(500 * std::exp(-i / 300.0) * std::cos(0.1 * i) / 1000);
        values.push_back(static_cast<float>(i * 0.01f));
    }
    for (double v : values) {
        const std::string text = RoundTripText(v);
        // A bit-exact readback through strtod. The text must also hold no comma or blank, so it
        // can sit unquoted in a CSV or JCAMP-DX field.
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
        EXPECT_EQ(text.find_first_of(", "), std::string::npos) << text;
    }
}

TEST(Csv, QuotesOnlyWhatNeedsQuotingAndEndsEveryLineWithCrLf)
{
    // A field is quoted only when it holds a comma, a quote or a line break, and inner quotes are
    // doubled. An empty field stays empty. A line break inside quotes does not end the row; only
    // CRLF ends one.
    const std::string text = CsvText({"time (s)", "a, b", "say \"hi\""}, {{"1", "", "x"}, {"line\nbreak", "2", "3"}});
    EXPECT_EQ(text, "time (s),\"a, b\",\"say \"\"hi\"\"\"\r\n1,,x\r\n\"line\nbreak\",2,3\r\n");
}

// Three plotted points, the last one late: the tick is uneven.
GraphData ThreeFidPoints()
{
    GraphData g;
    // Each point is time, Mx and My. The times 0, 0.01 and 0.05 are floats, so the CSV shows them
    // widened.
    g.fid = {{0, 1, 0}, {0.01f, 0.7, -0.1}, {0.05f, 0.5, -0.25}};
    return g;
}

TEST(FidCsv, OneRowPerPlottedPointWithItsOwnTime)
{
    EXPECT_EQ(Lines(FidCsv(ThreeFidPoints())),
              (std::vector<std::string>{"time (s),Mx,My", "0,1,0", "0.009999999776482582,0.7,-0.1",
                                        "0.05000000074505806,0.5,-0.25"}));
    // Empty graph data gives an empty string rather than a lone header.
    EXPECT_EQ(FidCsv(GraphData{}), "") << "no scan, no table";
}

TEST(CurveCsv, OneColumnPerCellAndEmptyFieldsWhereNothingIsDrawn)
{
    GraphData g;
    CellCurve centre;
    centre.value.fill(0);
    centre.value[50] = 1.98;
    for (int bin = 40; bin <= 60; ++bin) centre.drawn.set(static_cast<std::size_t>(bin));
    g.peak = {centre};
    std::vector<std::string> lines = Lines(PeakCsv(g));
    ASSERT_EQ(lines.size(), 102u);
    EXPECT_EQ(lines[0], "bin,intensity");
    EXPECT_EQ(lines[1], "0,") << "bin 0 is not drawn";
    EXPECT_EQ(lines[51], "50,1.98");

    // Once the shims are named, each column header gives its cell's steps of both shims. dx -1 and
    // dy +1 read "Z1-1 Z2+1", and the centre reads "+0".
    g.xShim = "Z1";
    g.yShim = "Z2";
    CellCurve corner = centre;
    corner.dx = -1;
    corner.dy = +1;
    g.peak = {corner, centre};
    lines = Lines(PeakCsv(g));
    EXPECT_EQ(lines[0], "bin,intensity Z1-1 Z2+1,intensity Z1+0 Z2+0");

    // Field points run from 1 to 100, and z is (point - 50) / 50: -0.98 at 1, 0 at 50, 1 at 100.
    // Point 0 is not written.
    CellCurve field;
    for (int i = 1; i <= 100; ++i) {
        field.value[static_cast<std::size_t>(i)] = 0.5;
        field.drawn.set(static_cast<std::size_t>(i));
    }
    g = GraphData{};
    g.field = {field};
    lines = Lines(FieldCsv(g));
    ASSERT_EQ(lines.size(), 101u) << "points 1 to 100";
    EXPECT_EQ(lines[0], "point,z,field");
    EXPECT_EQ(lines[1], "1,-0.98,0.5");
    EXPECT_EQ(lines[50], "50,0,0.5");
    EXPECT_EQ(lines[100], "100,1,0.5");
}

TEST(Jcamp, NucleusTakesItsMassNumberRaisedBeforeTheElement)
{
    const struct {
        const char* typed;
        const char* want;
    } rows[] = {{"H1", "^1H"}, {"C13", "^13C"}, {"1H", "^1H"}, {"13C", "^13C"}, {"lk", "lk"}, {"H1x", "H1x"}, {"", ""}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        EXPECT_EQ(JcampNucleus(r.typed), r.want);
    }
}

TEST(Jcamp, NmrFidWithRealAndImaginaryPagesAtThePointsOwnTimes)
{
    JcampFid fid{"FID", 399.908, "H1", ThreeFidPoints().fid};
    // Two pages, real and imaginary, share the time axis. VAR_DIM holds 3 points per variable and
    // 2 pages. FIRST and LAST give the first and last time, real part, imaginary part and page.
    EXPECT_EQ(Lines(JcampText(fid)), (std::vector<std::string>{
                                         "##TITLE= FID",
                                         "##JCAMP-DX= 5.01",
                                         "##DATA TYPE= NMR FID",
                                         "##DATA CLASS= NTUPLES",
                                         "##ORIGIN= Orvane, a simulated NMR spectrometer",
                                         "##OWNER=",
                                         "##.OBSERVE FREQUENCY= 399.908",
                                         "##.OBSERVE NUCLEUS= ^1H",
                                         "##NTUPLES= NMR FID",
                                         "##VAR_NAME= TIME, FID/REAL, FID/IMAG, PAGE NUMBER",
                                         "##SYMBOL= X, R, I, N",
                                         "##VAR_TYPE= INDEPENDENT, DEPENDENT, DEPENDENT, PAGE",
                                         "##VAR_FORM= AFFN, AFFN, AFFN, AFFN",
                                         "##VAR_DIM= 3, 3, 3, 2",
                                         "##UNITS= SECONDS, ARBITRARY UNITS, ARBITRARY UNITS,",
                                         "##FIRST= 0, 1, 0, 1",
                                         "##LAST= 0.05000000074505806, 0.5, -0.25, 2",
                                         "##FACTOR= 1, 1, 1, 1",
                                         "##PAGE= N=1",
                                         "##NPOINTS= 3",
                                         "##DATA TABLE= (XR..XR), XYPOINTS",
                                         "0, 1",
                                         "0.009999999776482582, 0.7",
                                         "0.05000000074505806, 0.5",
                                         "##PAGE= N=2",
                                         "##NPOINTS= 3",
                                         "##DATA TABLE= (XI..XI), XYPOINTS",
                                         "0, 0",
                                         "0.009999999776482582, -0.1",
                                         "0.05000000074505806, -0.25",
                                         "##END NTUPLES= NMR FID",
                                         "##END=",
                                     }));
    // With no points nothing is written, not even the header.
    fid.points.clear();
    EXPECT_EQ(JcampText(fid), "") << "no points, no file";
}

TEST(Jcamp, AnObserveFrequencyThatIsNoNumberIsLeftOut)
{
    // For an infinite frequency the line is left out entirely, so the nucleus moves up to index 6
    // and the file still ends with END.
    for (const double frequency : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(frequency);
        const std::vector<std::string> lines = Lines(JcampText({"FID", frequency, "H1", ThreeFidPoints().fid}));
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line) { return line.rfind("##.OBSERVE FREQUENCY", 0) == 0; }),
                  0);
        EXPECT_EQ(lines.at(6), "##.OBSERVE NUCLEUS= ^1H");
        EXPECT_EQ(lines.back(), "##END=");
    }
}

TEST(FileNames, TheExtensionSaysTheKindOfFile)
{
    const struct {
        const char* name;
        const char* want;
    } rows[] = {{"fid.jdx", "jdx"}, {"Report.PNG", "png"}, {"/home/student/data", ""}, {"my.folder/data", ""},
                {".hidden", ""}, {"a.b.csv", "csv"}, {"C:\\lab\\fid.DX", "dx"}, {"trailing.", ""}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ui::ExtensionOf(r.name), r.want);
    }
}

// A picture box of 353 x 353 twips-pixels, 349 x 349 inside its border, y up.
class GraphSvgTest : public ::testing::Test {
protected:
    // The expected output shows x running from -5 to 5 and y from 5 at the top to -5 at the
    // bottom, over 349 inner pixels.
    ui::Canvas plot{{"Plot", {0, 0, 353 * 15, 353 * 15}}, -5, 5, 10, -10};
};

TEST_F(GraphSvgTest, LinesAndPointsAtTheirPixelsAndTheTextUnderTheGraph)
{
    plot.DrawLine(-5, 0, 0, 0, 0xFFFFFF);
    // y 0 maps to 174.5, half of 349. The second line starts where the first ends, so both go into
    // one path: M0 174.5 L174.5 174.5 L349 0.
    plot.DrawLine(0, 0, 5, 5, 0xFFFFFF);       // joins the first: one subpath
    // The x ends are clipped to 0 and 349. y -2 maps to (5 + 2) / 10 × 349 = 244.3.
    plot.DrawLine(-1e30f, -2, 1e30f, -2, 0x808080);  // clipped to the drawing area
    // (0, -4) maps to x 174.5 and y 314.1, and the 1×1 square is placed at whole pixel 174, 314.
    plot.DrawPoint(0, -4, 0x00FF00);
    const std::string svg = GraphSvg(plot, {"Peak <shape> & more", "across: Hz"});
    // 387 is the 349 of the graph plus room for the two legend lines under it.
    EXPECT_NE(svg.find("width=\"349\" height=\"387\" viewBox=\"0 0 349 387\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("stroke=\"#ffffff\" stroke-width=\"1\" stroke-linecap=\"square\" d=\"M0 174.5 L174.5 174.5 "
                       "L349 0\""),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("stroke=\"#808080\" stroke-width=\"1\" stroke-linecap=\"square\" d=\"M0 244.3 L349 244.3\""),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("<path fill=\"#00ff00\" stroke=\"none\" d=\"M174 314 h1 v1 h-1 z\"/>"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">Peak &lt;shape&gt; &amp; more</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find("<text x=\"4\" y=\"380\""), std::string::npos) << svg;
    EXPECT_EQ(svg.find("e+"), std::string::npos) << "no exponent in a coordinate";
}

}  // namespace
