// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormFixture.h"
#include "experiment/Restart.h"
#include "field/RedrawShimAndLock.h"
#include "shims/ShimAdjustment.h"

#include <algorithm>
#include <cmath>

namespace {

using Item = ui::Canvas::Item;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kGrey = 0x808080;

// The drawings that lie in sight: lines touching the canvas's user area.
std::vector<Item> InSight(const ui::Canvas& c)
{
    // ScaleHeight is negative on these canvases, so top lies above bottom; min and max are used on
    // both axes. The overlap is strict, so lines only touching an edge are dropped.
    const float l = c.ScaleLeft(), r = c.ScaleLeft() + c.ScaleWidth();
    const float top = c.ScaleTop(), bottom = c.ScaleTop() + c.ScaleHeight();
    std::vector<Item> seen;
    for (const Item& i : c.Items()) {
        const bool xs = std::max(i.x1, i.x2) > std::min(l, r) && std::min(i.x1, i.x2) < std::max(l, r);
        const bool ys = std::max(i.y1, i.y2) > std::min(top, bottom) && std::min(i.y1, i.y2) < std::max(top, bottom);
        if (xs && ys) seen.push_back(i);
    }
    return seen;
}

TEST_F(FormTest, StartStateFieldIsOneVerticalLineAtOneHalf)
{
    const std::vector<Item> field = InSight(*form().PlotBField);
    // 100 field points make 99 segments, with y = (point - 50) / 10, from -4.9 to 5.0.
    ASSERT_EQ(field.size(), 99u);
    for (const Item& i : field) {
        EXPECT_EQ(i.x1, 0.5f);
        EXPECT_EQ(i.x2, 0.5f);
        EXPECT_EQ(i.colour, kWhite);
    }
    EXPECT_FLOAT_EQ(field.front().y1, -4.9f);
    EXPECT_FLOAT_EQ(field.back().y2, 5.0f);
    EXPECT_EQ(form().PlotBField->ScaleLeft(), -5);
    EXPECT_EQ(form().PlotBField->ScaleHeight(), -10);
}

TEST_F(FormTest, StartStatePeakIsASpikeOnTheBaseline)
{
    const std::vector<Item> peak = InSight(*form().PlotPeakShape);
    // Bins 0..100 make 100 segments at x = (bin - 50) / 10. The y value fits 2 × value - 3, so the
    // 1.98 spike reaches 0.96 and the baseline is -3.
    ASSERT_EQ(peak.size(), 100u);
    float top = -100;
    for (const Item& i : peak) top = std::max({top, i.y1, i.y2});
    EXPECT_NEAR(top, 0.96, 1e-6);
    EXPECT_EQ(peak[49].x2, 0.0f);  // segment 49 -> 50 rises to bin 50 at x = 0
    EXPECT_NEAR(peak[49].y2, 0.96, 1e-6);
    EXPECT_EQ(peak[0].y1, -3.0f);
    EXPECT_EQ(peak[0].x1, -5.0f);
    EXPECT_EQ(peak[99].x2, 5.0f);
}

TEST_F(FormTest, StartStateLockTraceAndBars)
{
    const std::vector<Item>& trace = form().PlotFID->Items();
    // The trace is flat at 0 up to x = 5, rises to amp (496), then runs flat in 25 more segments
    // to x = 30.
    ASSERT_EQ(trace.size(), 27u);
    EXPECT_EQ(trace[0].x1, 0);
    EXPECT_EQ(trace[0].x2, 5);
    EXPECT_EQ(trace[0].y2, 0);
    EXPECT_EQ(trace[1].x1, 5);
    EXPECT_NEAR(trace[1].y2, 496, 1e-3);
    for (std::size_t k = 2; k < trace.size(); ++k) {
        EXPECT_NEAR(trace[k].y1, 496, 1e-3);
        EXPECT_NEAR(trace[k].y2, 496, 1e-3);
    }
    EXPECT_EQ(trace.back().x2, 30);
    // The widths fit level / 15 × 5295 for the main bar (7.92 × 353) and (level mod 3) / 3 × 5295
    // for the X5 bar (1.92 × 1765).
    EXPECT_NEAR(form().LockLevel->Width(), 2795.76, 1e-3);
    EXPECT_NEAR(form().LockLevelX5->Width(), 3388.8, 1e-3);
    EXPECT_EQ(form().LockLevelX5->FillColour(), 0x00FFFFu);
    EXPECT_EQ(form().Info->Caption(), "53.22");
    for (ui::Line* rod : {form().Nucleus1, form().Nucleus2xy}) EXPECT_FALSE(rod->Visible());
}

TEST_F(FormTest, SaturatedLockFillsBothBarsAndKeepsTheColour)
{
    state().LockGain = state().LockPower = 30;
    RedrawShimAndLock(form());
    EXPECT_EQ(form().LockLevel->Width(), 5295);
    EXPECT_EQ(form().LockLevelX5->Width(), 5295);
    EXPECT_EQ(form().Info->Caption(), "100");
    // Past 15 both bars are capped at 5295, and the fill stays 0x00FFFF, the same as in the start
    // state.
    EXPECT_EQ(form().LockLevelX5->FillColour(), 0x00FFFFu);
    EXPECT_NEAR(form().PlotFID->Items()[1].y2, 850, 1e-3);
}

TEST_F(FormTest, PhaseHalfATurnOffDrawsBelowTheBaseline)
{
    state().LockPhase = 320;
    RedrawShimAndLock(form());
    const auto& trace = form().PlotFID->Items();
    EXPECT_NEAR(trace[1].y2, -296 * std::cos(-1.0), 1e-3);
    EXPECT_NEAR(trace[2].y1, -296, 1e-3);
    EXPECT_EQ(form().LockLevel->Width(), 0);
    EXPECT_EQ(form().LockLevelX5->Width(), 0);
    EXPECT_EQ(form().LockLevelX5->FillColour(), 0x0000FFu);
    EXPECT_EQ(form().Info->Caption(), "0");
    // The centre cell's spike points down to -6.96, below the visible bottom.
    const auto& peak = form().PlotPeakShape->Items();
    // 2 × (-1.98) - 3 = -6.96, below the visible bottom, so InSight would miss it; all items are
    // searched.
    EXPECT_TRUE(std::any_of(peak.begin(), peak.end(), [](const Item& i) { return std::fabs(i.y2 + 6.96f) < 1e-5f && i.x2 == 0; }));
}

TEST_F(FormTest, LockBarColourTellsWhichFifthTheLevelIsIn)
{
    const struct {
        int z0;
        Colour colour;
    } rows[] = {{50, 0x00FFFF}, {52, 0x00FF00}, {54, 0x0000FF}, {56, 0x0000FF}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.z0);
        state().Z0 = static_cast<std::int16_t>(r.z0);
        RedrawShimAndLock(form());
        EXPECT_EQ(form().LockLevelX5->FillColour(), r.colour);
    }
}

TEST_F(FormTest, MapViewDrawsTheGridFirstThenNineCells)
{
    form().ShimXLabel->SetCaption("Z1");
    form().ShimYLabel->SetCaption("Z2");
    RedrawShimAndLock(form());
    for (ui::Canvas* c : {form().PlotPeakShape, form().PlotBField}) {
        EXPECT_EQ(c->ScaleLeft(), -15);
        EXPECT_EQ(c->ScaleWidth(), 30);
        const auto& items = c->Items();
        ASSERT_GT(items.size(), 8u);
        // A full redraw clears the canvas first, so the grey grid always takes items 0..7 and the
        // cells follow.
        for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(items[k].colour, kGrey);  // two lines at each of 4 places
        EXPECT_EQ(items[8].colour, kWhite);
    }
    EXPECT_EQ(form().PlotBField->Items().size(), 8u + 9 * 99);
    // The centre cell's field sits at 0.5, the right-hand cell's is Z1 + 1.
    const auto& field = form().PlotBField->Items();
    // Skips 8 grid lines and 4 cells of 99 segments each, to reach the last segment of the centre
    // cell.
    const Item& centreTop = field[8 + 4 * 99 + 98];
    const Item& rightTop = field[8 + 5 * 99 + 98];
    EXPECT_FLOAT_EQ(centreTop.x2, 0.5f);
    // The right-hand cell is shifted 10 units: 0.5 + 0.01 + 10.
    EXPECT_FLOAT_EQ(rightTop.x2, 10.51f);
    EXPECT_FLOAT_EQ(rightTop.y2, 5.0f);
}

TEST_F(FormTest, RedrawEndsARunningAcquisitionButKeepsAbort)
{
    Restart_Click(form());
    ASSERT_TRUE(form().Timer1->Enabled());
    TickAt(36001);
    EXPECT_TRUE(form().Nucleus1->Visible());
    // A right-button release on KeyIn is expected to redraw; that stops the timer and restores the
    // lock trace, while Restart keeps its Abort caption.
    KeyIn_MouseUp(form(), 0, ui::MouseButton::Right);
    EXPECT_FALSE(form().Timer1->Enabled());
    EXPECT_EQ(form().LockFID->Caption(), "Lock");
    EXPECT_EQ(form().Restart->Caption(), "Abort");
    EXPECT_FALSE(form().Nucleus1->Visible());
    EXPECT_EQ(form().PlotFID->ScaleWidth(), 30);
    EXPECT_EQ(form().PlotFID->Items().size(), 27u);
}

}  // namespace
