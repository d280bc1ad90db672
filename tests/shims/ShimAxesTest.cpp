// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormFixture.h"


#include <cmath>
#include <optional>
#include <string>

namespace {

// This is the X label's caption in the intensity view, in which the Y label is hidden.
constexpr const char* kIntensity = "Intensity versus Hz or PPM";
constexpr Colour kGrey = Rgb(128, 128, 128);
constexpr Colour kWhite = Rgb(255, 255, 255);
constexpr int kFieldLinesPerCell = 99;  // points 1 to 100

using Item = ui::Canvas::Item;

class ShimAxisTest : public FormTest {
protected:
    // Cell (dx, dy) is centred at (10*dx, 10*dy) and spans 5 on each side. An item belongs to it
    // when both of its ends lie inside, so dx = 1 covers x from 5 to 15. An item on a shared edge
    // counts in both cells.
    static bool InCell(const Item& item, int dx, int dy)
    {
        const float xo = 10.0f * static_cast<float>(dx), yo = 10.0f * static_cast<float>(dy);
        auto inside = [&](float x, float y) { return std::abs(x - xo) <= 5 && std::abs(y - yo) <= 5; };
        return inside(item.x1, item.y1) && inside(item.x2, item.y2);
    }

    static int WhiteLinesInCell(const ui::Canvas& canvas, int dx, int dy)
    {
        int n = 0;
        // The bool adds as 0 or 1, so n counts the white items in the cell.
        for (const Item& item : canvas.Items()) n += item.colour == kWhite && InCell(item, dx, dy);
        return n;
    }

    // The field line of a map cell that ends at the top of the sample (point
    // 100, at the top edge of the cell): its far end.
    static std::optional<Item> TopFieldLine(const ui::Canvas& canvas, int dx, int dy)
    {
        for (const Item& item : canvas.Items()) {
            // The top edge of cell dy is at 10*dy + 5, so for dy = -1 the test looks for y2 = -5.
            if (item.colour == kWhite && item.y2 == 10.0f * static_cast<float>(dy) + 5 && InCell(item, dx, dy)) {
                return item;
            }
        }
        return std::nullopt;
    }

    // Exact equality is used because the scale is set from these literal numbers.
    static void ExpectScale(const ui::Canvas& canvas, float left, float top, float width, float height)
    {
        EXPECT_EQ(canvas.ScaleLeft(), left);
        EXPECT_EQ(canvas.ScaleTop(), top);
        EXPECT_EQ(canvas.ScaleWidth(), width);
        EXPECT_EQ(canvas.ScaleHeight(), height);
    }

    // The map view: -15 to 15 with the grey grid of 3 x 3 cells drawn before
    // anything else, once; the intensity view: -5 to 5 and no grid.
    static void ExpectView(const ui::Canvas& canvas, bool map)
    {
        std::size_t grey = 0;
        for (const Item& item : canvas.Items()) grey += item.colour == kGrey;
        if (!map) {
            // In the intensity view the top is 5 and the height -10, so y rises upward from -5 to
            // 5.
            ExpectScale(canvas, -5, 5, 10, -10);
            EXPECT_EQ(grey, 0u);
            return;
        }
        ExpectScale(canvas, -15, 15, 30, -30);
        // The map grid has 8 grey lines, a vertical and a horizontal at each of -15, -5, 5 and 15.
        // They must be the first 8 items and alternate, vertical first, for each g.
        EXPECT_EQ(grey, 8u);
        ASSERT_GE(canvas.Items().size(), 8u);
        std::size_t i = 0;
        for (float g : {-15.0f, -5.0f, 5.0f, 15.0f}) {
            SCOPED_TRACE(g);
            for (const Item want : {Item{Item::Kind::Line, g, -15, g, 15, kGrey, 1},
                                    Item{Item::Kind::Line, -15, g, 15, g, kGrey, 1}}) {
                const Item& item = canvas.Items()[i++];
                EXPECT_EQ(item.colour, kGrey);
                EXPECT_EQ(item.x1, want.x1);
                EXPECT_EQ(item.y1, want.y1);
                EXPECT_EQ(item.x2, want.x2);
                EXPECT_EQ(item.y2, want.y2);
            }
        }
    }
};

TEST_F(ShimAxisTest, FirstClickAfterStartUpOpensTheMapWithZ4Upwards)
{
    // After start-up the view shows intensity and the Y label is hidden.
    ASSERT_EQ(form().ShimXLabel->Caption(), kIntensity);
    ASSERT_FALSE(form().ShimYLabel->Visible());

    Click(form().ShimXLabel);

    // The first click opens the map with Z1 across and the Y label showing Z4.
    EXPECT_EQ(form().ShimXLabel->Caption(), "Z1");
    EXPECT_EQ(form().ShimYLabel->Caption(), "Z4");
    EXPECT_TRUE(form().ShimYLabel->Visible());
    for (const ui::Canvas* canvas : {form().PlotPeakShape, form().PlotBField}) {
        SCOPED_TRACE(canvas->Name());
        ExpectView(*canvas, true);
    }
}

TEST_F(ShimAxisTest, ClickStepsItsCaptionSkippingTheOtherAxisAndRedraws)
{
    enum class Clicked { X, Y };
    struct Row {
        const char* name;
        const char* x;
        const char* y;
        bool yShown;
        Clicked clicked;
        const char* wantX;
        const char* wantY;
        bool wantYShown;
    };
    // X steps from Z1 through Z4 to intensity and back to Z1, skipping the shim Y holds even while
    // Y is hidden. Y steps from Z1 to Z4 and wraps around, skipping the shim X holds.
    const Row kRows[] = {
        {"x Z1 to Z2", "Z1", "Z4", true, Clicked::X, "Z2", "Z4", true},
        {"x Z2 to Z3", "Z2", "Z4", true, Clicked::X, "Z3", "Z4", true},
        {"x Z3 to Z4", "Z3", "Z1", true, Clicked::X, "Z4", "Z1", true},
        {"x Z4 to intensity hides y", "Z4", "Z1", true, Clicked::X, kIntensity, "Z1", false},
        {"x intensity to Z1 shows y as it was", kIntensity, "Z3", false, Clicked::X, "Z1", "Z3", true},
        {"x skips Z1 held by hidden y", kIntensity, "Z1", false, Clicked::X, "Z2", "Z1", true},
        {"x skips Z2", "Z1", "Z2", true, Clicked::X, "Z3", "Z2", true},
        {"x skips Z4 into intensity and hides y", "Z3", "Z4", true, Clicked::X, kIntensity, "Z4", false},
        {"y Z1 to Z2", "Z3", "Z1", true, Clicked::Y, "Z3", "Z2", true},
        {"y Z3 to Z4", "Z1", "Z3", true, Clicked::Y, "Z1", "Z4", true},
        {"y wraps Z4 to Z1", "Z2", "Z4", true, Clicked::Y, "Z2", "Z1", true},
        {"y skips Z1 held by x", "Z1", "Z4", true, Clicked::Y, "Z1", "Z2", true},
        {"y skips Z3", "Z3", "Z2", true, Clicked::Y, "Z3", "Z4", true},
        {"y skips Z4 and wraps", "Z4", "Z3", true, Clicked::Y, "Z4", "Z1", true},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        form().ShimXLabel->SetCaption(row.x);
        form().ShimYLabel->SetCaption(row.y);
        form().ShimYLabel->SetVisible(row.yShown);
        // The test sets up a running acquisition to check that the click stops it and switches the
        // view to Lock.
        form().Timer1->SetEnabled(true);  // as during an acquisition
        form().LockFID->SetCaption("FID");

        Click(row.clicked == Clicked::X ? form().ShimXLabel : form().ShimYLabel);

        EXPECT_EQ(form().ShimXLabel->Caption(), row.wantX);
        EXPECT_EQ(form().ShimYLabel->Caption(), row.wantY);
        EXPECT_EQ(form().ShimYLabel->Visible(), row.wantYShown);
        // The map view is drawn whenever X is not on intensity.
        const bool map = std::string(row.wantX) != kIntensity;
        for (const ui::Canvas* canvas : {form().PlotPeakShape, form().PlotBField}) {
            SCOPED_TRACE(canvas->Name());
            ExpectView(*canvas, map);
        }
        EXPECT_FALSE(form().Timer1->Enabled());
        EXPECT_EQ(form().LockFID->Caption(), "Lock");
    }
}

TEST_F(ShimAxisTest, MapCellsStepTheAxisShimsByOne)
{
    // Setting Y to Z2 while it is hidden makes the first X click open a Z1 against Z2 map.
    form().ShimYLabel->SetCaption("Z2");
    Click(form().ShimXLabel);
    ASSERT_EQ(form().ShimXLabel->Caption(), "Z1");
    ASSERT_EQ(form().ShimYLabel->Caption(), "Z2");

    // Start state: a flat field of 0.5. At the top of the sample Z1 counts 1
    // and Z2 counts 2, so one step of Z1 moves the field there by 0.01 and one
    // step of Z2 by 0.02.
    const double kFieldAtTop[3][3] = {
        {0.47, 0.48, 0.49},  // below: Z2 - 1
        {0.49, 0.50, 0.51},
        {0.51, 0.52, 0.53},  // above: Z2 + 1
    };
    const ui::Canvas& field = *form().PlotBField;
    const ui::Canvas& peaks = *form().PlotPeakShape;
    // The field canvas holds the 8 grid lines plus 99 white segments in each of the 9 cells.
    EXPECT_EQ(field.Items().size(), 8u + 9u * kFieldLinesPerCell);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            SCOPED_TRACE("cell " + std::to_string(dx) + "," + std::to_string(dy));
            EXPECT_EQ(WhiteLinesInCell(field, dx, dy), kFieldLinesPerCell);
            EXPECT_GT(WhiteLinesInCell(peaks, dx, dy), 0);
            const std::optional<Item> top = TopFieldLine(field, dx, dy);
            ASSERT_TRUE(top.has_value());
            // Subtracting the cell centre 10*dx leaves the field value. For example, cell (1,1)
            // gives 0.50 + 0.01 + 0.02 = 0.53.
            EXPECT_NEAR(top->x2 - 10.0 * dx, kFieldAtTop[dy + 1][dx + 1], 1e-5);
        }
    }

    // Z1 tilts the field: near the bottom of the sample (z = -0.98) one step
    // lowers it, where a step of Z0 would raise it.
    const Item* bottomRight = nullptr;
    for (const Item& item : field.Items()) {
        // A y1 of -4.9 marks the segment that starts near the bottom of the sample, in the centre
        // row one cell to the right.
        if (item.colour == kWhite && std::abs(item.y1 - -4.9f) < 1e-5f && InCell(item, 1, 0)) bottomRight = &item;
    }
    ASSERT_NE(bottomRight, nullptr);
    // At z = -0.98 one Z1 step changes the field by 0.01 × -0.98, giving 0.5 - 0.0098 = 0.4902,
    // plus the cell centre of 10.
    EXPECT_NEAR(bottomRight->x1, 10.4902, 1e-5);
}

}  // namespace
