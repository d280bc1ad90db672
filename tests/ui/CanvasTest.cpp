// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr Colour kWhite = 0xFFFFFF;

// A picture box of 353 x 353 pixels: 349 x 349 inside its border, with the
// single-peak view's scale, -5..5 both ways, y up.
class CanvasTest : public ::testing::Test {
protected:
    static bool Lit(const ui::PixelImage& image, int x, int y) { return image.Pixel(x, y) != 0; }

    ui::Canvas plot{{"Plot", {0, 0, 353 * 15, 353 * 15}}, -5, 5, 10, -10};
    ui::Canvas* canvas = &plot;
};

TEST_F(CanvasTest, KeepsWhatWasDrawnInUserUnits)
{
    canvas->DrawLine(0.5f, -4.9f, 0.5f, 5, kWhite);
    canvas->DrawPoint(1, 2, kWhite);
    ASSERT_EQ(canvas->Items().size(), 2u);
    const ui::Canvas::Item& line = canvas->Items()[0];
    EXPECT_EQ(line.kind, ui::Canvas::Item::Kind::Line);
    EXPECT_EQ(line.x1, 0.5f);
    EXPECT_EQ(line.y1, -4.9f);
    EXPECT_EQ(line.y2, 5.0f);
    EXPECT_EQ(line.width, 1);
    EXPECT_EQ(canvas->Items()[1].kind, ui::Canvas::Item::Kind::Point);
    canvas->Clear();
    EXPECT_TRUE(canvas->Items().empty());
}

TEST_F(CanvasTest, MapsUserUnitsOntoTheDrawingAreaWithYUp)
{
    canvas->DrawLine(-5, 0, 5, 0, kWhite);  // the horizontal axis
    canvas->DrawLine(0, -5, 0, 5, kWhite);  // the vertical axis
    const ui::PixelImage image = canvas->Snapshot();
    ASSERT_EQ(image.Width(), 349);
    ASSERT_EQ(image.Height(), 349);
    EXPECT_TRUE(Lit(image, 10, 174));
    EXPECT_TRUE(Lit(image, 174, 10));
    EXPECT_FALSE(Lit(image, 10, 10));
    canvas->Clear();
    canvas->DrawPoint(-4.99f, 4.99f, kWhite);  // top left
    EXPECT_TRUE(Lit(canvas->Snapshot(), 0, 0));
}

TEST_F(CanvasTest, ClipsAtTheEdgeAndSurvivesFarOffCoordinates)
{
    canvas->DrawLine(-1e30f, 0, 1e30f, 0, kWhite);
    canvas->DrawLine(0, 0, 0, 1e38f, kWhite);
    canvas->DrawLine(NAN, 0, 1, 1, kWhite);
    canvas->DrawLine(100, 100, 200, 200, kWhite);  // entirely outside
    canvas->DrawPoint(INFINITY, 0, kWhite);
    EXPECT_EQ(canvas->Items().size(), 4u);  // the non-finite point is not kept
    const ui::PixelImage image = canvas->Snapshot();
    EXPECT_TRUE(Lit(image, 0, 174));
    EXPECT_TRUE(Lit(image, 348, 174));
    EXPECT_TRUE(Lit(image, 174, 0));
}

TEST_F(CanvasTest, PointsOnTheSamePixelAreKeptOnce)
{
    canvas->SetScale(0, 1000, 99999, -2000);  // an acquisition of almost 28 hours
    for (int tick = 0; tick < 100000; ++tick) canvas->DrawPoint(tick * 0.01f, 500, kWhite);
    EXPECT_LE(canvas->Items().size(), 4u);  // 1000 s of trace span four pixels
    canvas->Clear();
    canvas->SetScale(0, 1000, 30, -2000);
    for (int tick = 0; tick < 3000; ++tick) {
        canvas->DrawPoint(tick * 0.01f, static_cast<float>(500 * std::cos(0.1 * tick)), kWhite);
    }
    EXPECT_LT(canvas->Items().size(), 3000u);
    EXPECT_LE(canvas->Items().size(), 349u * 349u);
}

TEST_F(CanvasTest, DrawPointSaysWhetherItKeptThePoint)
{
    const struct {
        const char* name;
        float x, y;
        bool kept;
    } rows[] = {{"first on its pixel", 0, 0, true},
                {"same pixel again", 0.001f, 0.001f, false},
                {"next pixel", 0.05f, 0, true},
                {"far beyond the right edge", 1e6f, 0, true},
                {"beyond it again, on the same ring pixel", 2e6f, 0, false},
                {"not a number", NAN, 0, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const std::size_t before = canvas->Items().size();
        EXPECT_EQ(canvas->DrawPoint(r.x, r.y, kWhite), r.kept);
        EXPECT_EQ(canvas->Items().size(), before + (r.kept ? 1 : 0));
    }
}

TEST_F(CanvasTest, ScaleChangesDoNotMoveWhatIsDrawn)
{
    canvas->DrawLine(0, -5, 0, 5, kWhite);
    canvas->SetScaleWidth(1000);
    EXPECT_TRUE(Lit(canvas->Snapshot(), 174, 100));
}

TEST_F(CanvasTest, MapsTheFourCornersOfTheScaleOntoTheFourCornerPixels)
{
    const struct {
        const char* name;
        float x, y;
        int column, row;
    } rows[] = {{"top left", -4.99f, 4.99f, 0, 0},
                {"top right", 4.99f, 4.99f, 348, 0},
                {"bottom left", -4.99f, -4.99f, 0, 348},
                {"bottom right", 4.99f, -4.99f, 348, 348}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        canvas->Clear();
        canvas->DrawPoint(r.x, r.y, kWhite);
        canvas->DrawLine(0, 0, r.x, r.y, kWhite);
        const ui::PixelImage image = canvas->Snapshot();
        EXPECT_TRUE(Lit(image, r.column, r.row));
        EXPECT_TRUE(Lit(image, (r.column + 174) / 2, (r.row + 174) / 2));  // half way along the line
    }
}

TEST_F(CanvasTest, RenderingPieceByPieceGivesTheWholePicture)
{
    canvas->DrawLine(-5, 0, 5, 0, kWhite);
    (void)canvas->Render(2.0);
    canvas->DrawLine(0, -5, 0, 5, 0x00FF00);
    for (int t = 0; t < 300; ++t) canvas->DrawPoint(t / 30.0f - 5, std::sin(t / 20.0f) * 4, 0xFF0000);
    const ui::PixelImage& rendered = canvas->Render(2.0);
    const ui::PixelImage whole = canvas->Snapshot(2.0);
    ASSERT_EQ(rendered.Width(), whole.Width());
    int differing = 0;
    for (int y = 0; y < whole.Height(); ++y)
        for (int x = 0; x < whole.Width(); ++x) differing += rendered.Pixel(x, y) != whole.Pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    canvas->Clear();
    EXPECT_FALSE(Lit(canvas->Render(2.0), 200, 349));
}

TEST_F(CanvasTest, SharpAtDoubleDensity)
{
    canvas->DrawLine(-5, 0, 5, 0, kWhite);
    const ui::PixelImage image = canvas->Snapshot(2.0);
    ASSERT_EQ(image.Width(), 698);
    ASSERT_EQ(image.Height(), 698);
    int lit = 0;
    for (int y = 0; y < image.Height(); ++y) lit += Lit(image, 100, y) ? 1 : 0;
    EXPECT_EQ(lit, 2);  // one logical pixel, two whole device pixels, no grey fringe
    EXPECT_TRUE(Lit(image, 100, 348));
    EXPECT_TRUE(Lit(image, 100, 349));
    for (int y = 0; y < image.Height(); ++y) {
        const Colour p = image.Pixel(100, y);
        EXPECT_TRUE(p == 0 || p == kWhite) << y;
    }
}

}  // namespace
