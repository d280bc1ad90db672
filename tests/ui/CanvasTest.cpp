#include "ui/Canvas.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr Colour kWhite = 0xFFFFFF;

// A picture box of 353 x 353 pixels: 349 x 349 inside its border, with the
// single-peak view's scale, -5..5 both ways, y up.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        canvas = new ui::Canvas(&parent, "Plot", -5, 5, 10, -10);
        canvas->setGeometry(0, 0, 353, 353);
    }

    static bool Lit(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) != 0; }

    QWidget parent;
    ui::Canvas* canvas = nullptr;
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
    const QImage image = canvas->Snapshot();
    ASSERT_EQ(image.size(), QSize(349, 349));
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
    const QImage image = canvas->Snapshot();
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

TEST_F(CanvasTest, ScaleChangesDoNotMoveWhatIsDrawn)
{
    canvas->DrawLine(0, -5, 0, 5, kWhite);
    canvas->SetScaleWidth(1000);
    EXPECT_TRUE(Lit(canvas->Snapshot(), 174, 100));
}

TEST_F(CanvasTest, SharpAtDoubleDensity)
{
    canvas->DrawLine(-5, 0, 5, 0, kWhite);
    const QImage image = canvas->Snapshot(2.0);
    ASSERT_EQ(image.size(), QSize(698, 698));
    int lit = 0;
    for (int y = 0; y < image.height(); ++y) lit += Lit(image, 100, y) ? 1 : 0;
    EXPECT_EQ(lit, 2);  // one logical pixel, two whole device pixels, no grey fringe
    for (int y = 0; y < image.height(); ++y) {
        const QRgb p = image.pixel(100, y) & 0xFFFFFF;
        EXPECT_TRUE(p == 0 || p == kWhite) << y;
    }
}

TEST_F(CanvasTest, PaintsItsDrawingsAgainWhenExposed)
{
    parent.show();
    canvas->DrawLine(-5, 0, 5, 0, kWhite);
    const QImage first = canvas->grab().toImage();
    parent.hide();
    parent.show();
    const QImage again = canvas->grab().toImage();
    EXPECT_EQ(first, again);
    EXPECT_TRUE(Lit(again, 100, 2 + 174));
}

}  // namespace
