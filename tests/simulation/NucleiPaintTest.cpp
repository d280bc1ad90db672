// SPDX-License-Identifier: GPL-3.0-or-later
// The two views of the spinning nuclei as the student sees them: the rods are
// painted on the window in their colours, and the lower view shows Y upwards.

#include "WindowFixture.h"
#include "simulation/Nuclei.h"

#include <QImage>

#include <cmath>

namespace {

constexpr QRgb kGreen = qRgb(0, 192, 0);  // nucleus 1
constexpr QRgb kRed = qRgb(192, 0, 0);    // nucleus 2
constexpr float kTwipsPerPixel = 15;

class NucleiPaintTest : public WindowTest {
protected:
    // Both nuclei in different places, so that their rods cross only at the
    // centre of each view and no label lies on them.
    void PlaceApart()
    {
        PlaceNucleus(form(), 1, 500, 300, 700);
        PlaceNucleus(form(), 2, -600, 400, 300);
    }

    // Whether the pixel under a point of the rod, `along` of the way from its
    // first end, or one next to it, is in the colour. Only pixels the pen
    // covers whole are in the pure colour; the antialiased edge is blended.
    bool RodPainted(const QImage& picture, const ui::Line& rod, double along, QRgb colour) const
    {
        const double scale = window->FormScale();
        const QPoint offset = window->FormOffset();
        const double x = rod.X1() + along * (rod.X2() - rod.X1());
        const double y = rod.Y1() + along * (rod.Y2() - rod.Y1());
        const int column = offset.x() + static_cast<int>(std::floor(x / kTwipsPerPixel * scale));
        const int row = offset.y() + static_cast<int>(std::floor(y / kTwipsPerPixel * scale));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint p(column + dx, row + dy);
                if (picture.valid(p) && (picture.pixel(p) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
            }
        return false;
    }

    struct Rod {
        const char* name;
        const ui::Line* line;
        QRgb colour;
    };
    std::vector<Rod> Rods()
    {
        return {{"Nucleus1, upper view", form().Nucleus1, kGreen},
                {"Nucleus2, upper view", form().Nucleus2, kRed},
                {"Nucleus1xy, lower view", form().Nucleus1xy, kGreen},
                {"Nucleus2xy, lower view", form().Nucleus2xy, kRed}};
    }

    static constexpr double kAlong[] = {0.15, 0.3, 0.7, 0.85};  // clear of the centre and the tips
};

TEST_F(NucleiPaintTest, HiddenRodsAreNotPainted)
{
    PlaceApart();
    const QImage picture = window->grab().toImage();
    for (const Rod& rod : Rods()) {
        SCOPED_TRACE(rod.name);
        ASSERT_FALSE(rod.line->Visible());
        for (const double along : kAlong) EXPECT_FALSE(RodPainted(picture, *rod.line, along, rod.colour)) << along;
    }
}

TEST_F(NucleiPaintTest, TheWindowPaintsTheRodsOfAnAcquisition)
{
    const struct {
        const char* name;
        double zoom;
    } rows[] = {{"at 100 %", 1.0}, {"at 200 %", 2.0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        window->SetZoom(r.zoom);
        Click(form().Restart);
        TickAt(36001);
        ASSERT_TRUE(form().Nucleus1->Visible());
        // The first tick lays nucleus 2 over nucleus 1: its rod is on top.
        QImage picture = window->grab().toImage();
        for (const ui::Line* rod : {form().Nucleus2, form().Nucleus2xy})
            for (const double along : kAlong) EXPECT_TRUE(RodPainted(picture, *rod, along, kRed)) << along;
        PlaceApart();
        picture = window->grab().toImage();
        for (const Rod& rod : Rods()) {
            SCOPED_TRACE(rod.name);
            for (const double along : kAlong) EXPECT_TRUE(RodPainted(picture, *rod.line, along, rod.colour)) << along;
        }
    }
}

TEST_F(NucleiPaintTest, TheLowerViewShowsYUpwards)
{
    const struct {
        const char* name;
        double x, y, z;
    } rows[] = {{"y up, x right", 400, 300, 0},     {"y down, x right", 400, -300, 0},
                {"y up, x left", -400, 300, 500},   {"y down, x left", -400, -300, -500},
                {"straight up the Y axis", 0, 700, 0}, {"straight down the Y axis", 0, -700, 200},
                {"along X, no y", 500, 0, 300}};
    for (const int nucleus : {1, 2}) {
        const ui::Line& upper = nucleus == 1 ? *form().Nucleus1 : *form().Nucleus2;
        const ui::Line& lower = nucleus == 1 ? *form().Nucleus1xy : *form().Nucleus2xy;
        const ui::Shape& tip = nucleus == 1 ? *form().Nucleus1Nxy : *form().Nucleus2Nxy;
        for (const auto& r : rows) {
            SCOPED_TRACE(std::string("nucleus ") + std::to_string(nucleus) + ", " + r.name);
            PlaceNucleus(form(), nucleus, r.x, r.y, r.z);
            // The tip is the second end: right of the centre by x, above it by y.
            EXPECT_FLOAT_EQ(lower.X2(), static_cast<float>(kNucleusCentreX + r.x));
            EXPECT_FLOAT_EQ(lower.Y2(), static_cast<float>(kLowerCentreY - r.y));
            if (r.y > 0) {
                EXPECT_LT(lower.Y2(), kLowerCentreY);
            } else if (r.y < 0) {
                EXPECT_GT(lower.Y2(), kLowerCentreY);
            }
            // The rod runs through the centre of the view.
            EXPECT_FLOAT_EQ((lower.X1() + lower.X2()) / 2, static_cast<float>(kNucleusCentreX));
            EXPECT_FLOAT_EQ((lower.Y1() + lower.Y2()) / 2, static_cast<float>(kLowerCentreY));
            // The tip circle sits on the tip.
            EXPECT_NEAR(tip.Left() + tip.Width() / 2, lower.X2(), 5);
            EXPECT_NEAR(tip.Top() + tip.Height() / 2, lower.Y2(), 5);
            // The upper view does not show y at all.
            EXPECT_FLOAT_EQ(upper.Y2(), static_cast<float>(kUpperCentreY - r.z));
        }
    }
}

}  // namespace
