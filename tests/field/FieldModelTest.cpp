// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartValues.h"
#include "field/FieldModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// The single-peak view: no shim on X, the hidden Y label's design caption "Z4".
RedrawModel Redraw(SimulatorState& s, int xShim = 0, int yShim = 4)
{
    // ComputeRedrawModel fills the returned model and also writes into s: later tests read
    // s.CentrePeakShape and s.PeakShape after calling this.
    RedrawModel model;
    ComputeRedrawModel(s, xShim, yShim, model);
    return model;
}

TEST(ShimBasis, RowsHoldTheFiveShimFunctionsOnTheAxis)
{
    // Each row gives a point and the five basis values there. The rows fit z = (point - 50) / 50
    // with columns 1, z, 2z², 2z³ and 8z⁴; for example, point 75 gives z = 0.5, so 2z³ = 0.25 and
    // 8z⁴ = 0.5.
    const struct {
        int point;
        double want[5];
    } rows[] = {
        {50, {1, 0, 0, 0, 0}},
        {0, {1, -1, 2, -2, 8}},
        {100, {1, 1, 2, 2, 8}},
        {75, {1, 0.5, 0.5, 0.25, 0.5}},
        {1, {1, -0.98, 1.9208, -1.882384, 7.37894528}},
    };
    const SimulatorState s = StartState();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.point);
        // EXPECT_DOUBLE_EQ allows a few units of last-place error, so point 1 (z = -0.98) need not
        // be bit-exact.
        for (std::size_t k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(s.ShimBasis[static_cast<std::size_t>(r.point)][k], r.want[k]);
    }
}

TEST(Field, StartStateIsFlatAtOneHalf)
{
    const SimulatorState s = StartState();
    const Coefficients c = ShimCoefficients(s, {});
    // With no steps every coefficient but the constant is zero, so the field is exactly 0.5 and
    // EXPECT_EQ can compare exactly; points 1..100 are the ones checked.
    for (int i = 1; i <= 100; ++i) EXPECT_EQ(FieldAt(s, c, i), 0.5) << i;
}

TEST(Field, Z1TiltsTheProfile)
{
    SimulatorState s = StartState();
    s.Z1 = 10;
    const Coefficients c = ShimCoefficients(s, {});
    // Z1 = 10 gives coefficient 0.1, so 0.01 per setting unit: point 1 has z = -0.98, so 0.5 -
    // 0.098 = 0.402; point 100 has z = 1, so 0.6.
    EXPECT_DOUBLE_EQ(FieldAt(s, c, 1), 0.402);
    EXPECT_DOUBLE_EQ(FieldAt(s, c, 50), 0.5);
    EXPECT_DOUBLE_EQ(FieldAt(s, c, 100), 0.6);
}

// Z1 and Z3 multiply odd functions (z, 2z³) and Z2 and Z4 multiply even ones (2z², 8z⁴), so
// deviations from 0.5 at 50 ± d are opposite or equal.
TEST(Field, OddShimsTiltAndEvenShimsBendAboutTheCentre)
{
    for (int shim = 1; shim <= 4; ++shim) {
        SCOPED_TRACE(shim);
        SimulatorState s = StartState();
        MapSteps steps{};
        // The step array is indexed by shim number, so this adds 7 steps to that one shim only.
        steps[static_cast<std::size_t>(shim)] = 7;
        const Coefficients c = ShimCoefficients(s, steps);
        for (int d = 1; d <= 50; ++d) {
            const double above = FieldAt(s, c, 50 + d) - 0.5, below = FieldAt(s, c, 50 - d) - 0.5;
            if (shim % 2 == 1) EXPECT_NEAR(above, -below, 1e-15);
            else EXPECT_NEAR(above, below, 1e-15);
        }
    }
}

TEST(Field, AHiddenOffsetCancelsItsSetting)
{
    SimulatorState s = StartState();
    s.Z1Offset = -0.07f;
    s.Z1 = 7;
    // The coefficient works out as 7 × 0.01 + (-0.07); the tolerance absorbs -0.07f not being
    // exact in float.
    EXPECT_NEAR(ShimCoefficients(s, {})[1], 0, 1e-8);
}

TEST(Field, SettingAtTheEndOfItsRangePlusAStepDoesNotWrap)
{
    SimulatorState s = StartState();
    s.Z2 = 32767;
    s.Z3 = -32768;
    // The step is added after widening: 32767 + 1 must give 32768 (327.68), not wrap to -32768,
    // and -32768 - 1 must give -327.69.
    const Coefficients c = ShimCoefficients(s, {0, 0, 1, -1, 0});
    EXPECT_DOUBLE_EQ(c[2], 327.68);
    EXPECT_DOUBLE_EQ(c[3], -327.69);
}

TEST(PeakBin, BinsAreTwoHundredthsWide)
{
    // The cases fit floor((f + 0.5) / 0.02): 0.52 gives 51, and -0.51 gives -0.5, which floors to
    // -1, so negative inputs round down, not toward zero.
    EXPECT_EQ(PeakBin(0.5), 50);
    EXPECT_EQ(PeakBin(0.519), 50);
    EXPECT_EQ(PeakBin(0.52), 51);
    EXPECT_EQ(PeakBin(-0.5), 0);
    EXPECT_EQ(PeakBin(-0.51), -1);
    EXPECT_EQ(PeakBin(1.52), 101);
    // Huge values must keep their sign rather than wrap when converted to a bin.
    EXPECT_LT(PeakBin(-1e300), 0);
    EXPECT_GT(PeakBin(1e300), 100);
}

struct LockRow {
    const char* name;
    std::function<void(SimulatorState&)> change;
    double level, readout, amp;
    int imax;  // -1: not checked
};

TEST(LockLevel, FollowsTheShimsAndTheLockSettings)
{
    // The levels fit a 1, 2, 4, 2, 1 weighting of bins 48..52 with one peak of 99 points × 0.02 =
    // 1.98 (4 × 1.98 = 7.92; one bin off gives 3.96; bin 53 gives 0). Readout is 672 × level / 100
    // rounded (53.22). Amp fits 100 + 50 × signed level, except the saturated row: 30 × 30 / 20000
    // = 0.045 per point gives 17.82.
    const LockRow rows[] = {
        {"start state", [](SimulatorState&) {}, 7.92, 53.22, 496, 50},
        {"Z0 51, same bin", [](SimulatorState& s) { s.Z0 = 51; }, 7.92, 53.22, 496, 50},
        {"Z0 52, bin 51", [](SimulatorState& s) { s.Z0 = 52; }, 3.96, 26.61, 298, -1},
        {"Z0 53, bin 51", [](SimulatorState& s) { s.Z0 = 53; }, 3.96, 26.61, 298, -1},
        {"Z0 48, bin 49", [](SimulatorState& s) { s.Z0 = 48; }, 3.96, 26.61, 298, -1},
        {"Z0 49, bin 49", [](SimulatorState& s) { s.Z0 = 49; }, 3.96, 26.61, 298, -1},
        {"Z0 54, bin 52", [](SimulatorState& s) { s.Z0 = 54; }, 1.98, 13.31, 199, 52},
        {"Z0 56, outside the window", [](SimulatorState& s) { s.Z0 = 56; }, 0, 0, 100, -1},
        {"Z1 10 spreads the peak", [](SimulatorState& s) { s.Z1 = 10; }, 2.0, 13.44, 200, -1},
        {"gain 0", [](SimulatorState& s) { s.LockGain = 0; }, 0, 0, 100, 0},
        {"phase 60 degrees over", [](SimulatorState& s) { s.LockPhase = 200; }, 3.96, 26.61, 298, -1},
        {"phase 60 degrees under", [](SimulatorState& s) { s.LockPhase = 80; }, 3.96, 26.61, 298, -1},
        {"phase 180 degrees off", [](SimulatorState& s) { s.LockPhase = 320; }, 0, 0, -296, 0},
        {"gain and power 30 saturate", [](SimulatorState& s) { s.LockGain = s.LockPower = 30; }, 17.82, 100, 850, -1},
    };
    for (const LockRow& r : rows) {
        SCOPED_TRACE(r.name);
        SimulatorState s = StartState();
        r.change(s);
        const RedrawModel m = Redraw(s);
        EXPECT_NEAR(m.lock.level, r.level, 1e-9);
        EXPECT_EQ(m.lock.readout, r.readout);
        EXPECT_NEAR(m.lock.amp, r.amp, 1e-9);
        // Readout 100 occurs in these rows only when saturated, so the flag is checked against it.
        EXPECT_EQ(m.lock.saturated, r.readout == 100);
        if (r.imax >= 0) {
            EXPECT_EQ(m.lock.imax, r.imax);
        }
    }
}

TEST(LockLevel, PhaseAQuarterTurnOffLeavesAlmostNothing)
{
    SimulatorState s = StartState();
    s.LockPhase = 230;
    const RedrawModel m = Redraw(s);
    EXPECT_GT(m.w, 0);
    // cos of 90 degrees in floating point is a tiny positive number, not zero, so w is positive
    // but below 1e-17 and the readout rounds to 0.
    EXPECT_LT(m.w, 1e-17);
    EXPECT_EQ(m.lock.readout, 0);
}

TEST(LockLevel, PhaseHalfATurnOffTurnsThePeakNegative)
{
    SimulatorState s = StartState();
    s.LockPhase = 320;
    const RedrawModel m = Redraw(s);
    EXPECT_DOUBLE_EQ(m.w, -0.02);
    // All 99 points land in bin 50 at -0.02 each.
    EXPECT_NEAR(m.cells[4].peak[50], -1.98, 1e-12);
    // The neighbours of the spike are 0, so both segments down to it are drawn.
    EXPECT_TRUE(m.cells[4].segmentDrawn.test(50));
    EXPECT_TRUE(m.cells[4].segmentDrawn.test(51));
    // With a negative peak the largest value is 0, first seen at bin 0.
    EXPECT_EQ(m.lock.imax, 0);
}

TEST(LockLevel, ReadoutAroundSaturation)
{
    const struct {
        const char* name;
        double level, readout;
        bool saturated;
    } rows[] = {
        {"14.99 passes 100", 14.99, 100.73, false},
        {"just below 15", 14.9999, 100.8, false},
        {"15 saturates", 15, 100, true},
        {"halves go up", 0.015625, 0.11, false},  // 672 L = 10.5 exactly
        {"negative clamps to 0", -3, 0, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        SimulatorState s;
        // Bin 50 carries weight 4, so a quarter of the wanted level is stored; for example, 672 ×
        // 0.015625 = 10.5 rounds up to 11, giving 0.11.
        s.CentrePeakShape[50] = r.level / 4;
        const LockReading lock = ReadLock(s, 50);
        EXPECT_EQ(lock.readout, r.readout);
        EXPECT_EQ(lock.saturated, r.saturated);
    }
}

TEST(LockLevel, SpreadPeakFillsElevenBins)
{
    SimulatorState s = StartState();
    s.Z1 = 10;
    Redraw(s);
    // Z1 = 10 sweeps the field from 0.402 to 0.6, so the 99 points spread as 8 in bin 45, 10 in
    // each of bins 46..54 and 1 in bin 55.
    EXPECT_NEAR(s.CentrePeakShape[45], 8 * 0.02, 1e-12);
    for (std::size_t b = 46; b <= 54; ++b) EXPECT_NEAR(s.CentrePeakShape[b], 10 * 0.02, 1e-12) << b;
    EXPECT_NEAR(s.CentrePeakShape[55], 0.02, 1e-12);
    EXPECT_EQ(s.CentrePeakShape[44], 0);
    EXPECT_EQ(s.CentrePeakShape[56], 0);
}

TEST(LockLevel, LowestBinOfTheLargestValueIsTheMaximum)
{
    SimulatorState s = StartState();
    s.Z1 = 10;
    // No shim on either axis: all nine cells are the centre cell.
    EXPECT_EQ(Redraw(s, 0, 0).lock.imax, 46);
}

TEST(LockLevel, GainPowerProductAndPhaseSumDoNotOverflow)
{
    SimulatorState s = StartState();
    s.LockGain = 182;
    s.LockPower = 181;
    // 182 × 181 = 32942 exceeds 16 bits, and (-32768)² = 2^30; both must be computed wide.
    EXPECT_DOUBLE_EQ(LockAmplitudePerPoint(s), 32942.0 / 20000);
    s.LockGain = s.LockPower = -32768;
    EXPECT_DOUBLE_EQ(LockAmplitudePerPoint(s), 1073741824.0 / 20000);

    s = StartState();
    s.LockPhase = 32767;
    s.LockPhaseOffset = 179;  // 32806 degrees past the right phase, 46 degrees in a turn
    // The start amplitude is cos(LockPhase + LockPhaseOffset - 140°) × 0.02, so 32767 + 179 - 140
    // = 32806 degrees, which is 46 degrees past 91 turns.
    EXPECT_NEAR(LockAmplitudePerPoint(s), 0.02 * std::cos(46 * s.Pi / 180), 1e-12);
    s.LockPhase = -32768;
    s.LockPhaseOffset = 0;  // -32908 degrees: 212 degrees short of 92 turns
    EXPECT_NEAR(LockAmplitudePerPoint(s), 0.02 * std::cos(-32908 * s.Pi / 180), 1e-12);
    EXPECT_LT(LockAmplitudePerPoint(s), 0);
}

TEST(CentrePeakShape, KeepsOldBinsWhereBothNeighboursAreNegative)
{
    SimulatorState s = StartState();
    s.Z1 = 10;
    Redraw(s);  // positive spread peak: 0.2 in bins 46..54
    s.LockPhase = 320;  // now the same peak, negative
    const RedrawModel m = Redraw(s);
    // Bins 46..55 have negative neighbours on both sides: no segment is drawn
    // there and the centre shape keeps the values of the earlier redraw.
    for (std::size_t b = 46; b <= 54; ++b) EXPECT_NEAR(s.CentrePeakShape[b], 0.2, 1e-12) << b;
    EXPECT_NEAR(s.CentrePeakShape[55], 0.02, 1e-12);
    EXPECT_NEAR(s.CentrePeakShape[45], -0.16, 1e-12);  // its left neighbour is 0: refreshed
    // The stale positive bins 48..52 still weigh to 2.0, so the readout is 672 × 2 / 100 = 13.44
    // even though the new peak is negative.
    EXPECT_NEAR(m.lock.level, 2.0, 1e-9);
    EXPECT_EQ(m.lock.readout, 13.44);
}

TEST(PeakShape, IsTheLastCellsAfterARedraw)
{
    SimulatorState s = StartState();
    const RedrawModel m = Redraw(s, 1, 2);
    EXPECT_EQ(m.cells.back().dx, 1);
    EXPECT_EQ(m.cells.back().dy, 1);
    // In map view the nine cells are computed in order, so the saved shape is cell 8 (dx = 1, dy =
    // 1), not the centre.
    EXPECT_EQ(s.PeakShape, m.cells.back().peak);
    EXPECT_NE(s.PeakShape, m.cells[4].peak);
}

TEST(MapCells, StepTheShimsOnTheAxes)
{
    SimulatorState s = StartState();
    const RedrawModel m = Redraw(s, 1, 2);
    // Cell order: dy = -1, 0, +1 outside, dx = -1, 0, +1 inside.
    EXPECT_EQ(m.cells[5].dx, 1);
    EXPECT_EQ(m.cells[5].dy, 0);
    EXPECT_EQ(m.cells[7].dx, 0);
    EXPECT_EQ(m.cells[7].dy, 1);
    EXPECT_NEAR(m.cells[5].field[100] - m.cells[4].field[100], 0.01, 1e-12);   // Z1 + 1
    EXPECT_NEAR(m.cells[7].field[100] - m.cells[4].field[100], 0.02, 1e-12);   // Z2 + 1, 2 z^2 at the top
    // At point 1, one step down on Z1 changes the field by -0.01 × -0.98 = +0.0098.
    EXPECT_NEAR(m.cells[3].field[1] - m.cells[4].field[1], 0.0098, 1e-12);     // Z1 - 1 at z = -0.98
}

TEST(MapCells, SameShimOnBothAxesTakesTheYStep)
{
    SimulatorState s = StartState();
    const RedrawModel m = Redraw(s, 3, 3);
    // Both axes name Z3, and the Y step wins, so the horizontal neighbours equal the centre.
    EXPECT_EQ(m.cells[5].field, m.cells[4].field);  // dx steps nothing
    EXPECT_NE(m.cells[7].field, m.cells[4].field);
}

TEST(ShimOnAxis, NamesZ1ToZ4Only)
{
    // Only exact captions Z1..Z4 match; Z0, lower case, a leading space and the intensity view all
    // give 0.
    EXPECT_EQ(ShimOnAxis("Z1"), 1);
    EXPECT_EQ(ShimOnAxis("Z4"), 4);
    EXPECT_EQ(ShimOnAxis("Z0"), 0);
    EXPECT_EQ(ShimOnAxis("z1"), 0);
    EXPECT_EQ(ShimOnAxis(" Z1"), 0);
    EXPECT_EQ(ShimOnAxis(kIntensityView), 0);
}

}  // namespace
