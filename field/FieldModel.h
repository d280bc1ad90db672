// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/Translation.h"

#include "state/SimulatorState.h"

#include <array>
#include <bitset>
#include <string_view>

// The field along the sample's Z axis as the five shims shape it, the peak
// shape it gives, and the lock level taken from the peak. No toolkit: the
// functions work on the shared record and the values they are given; the
// ones that write into the record say so.

inline constexpr int kFirstFieldPoint = 1;  // point 0 is in the table but never evaluated
inline constexpr int kLastPoint = 100;
inline constexpr int kLastBin = 100;
inline constexpr int kLockBin = 50;
inline constexpr int kMapCells = 9;
inline constexpr int kShims = 5;

// The shims by index, as their buttons and the map's axis labels name them.
inline constexpr std::array<const char*, kShims> kShimNames = {"Z0", "Z1", "Z2", "Z3", "Z4"};

// The caption of ShimXLabel that selects the single-peak view.
inline constexpr const char* kIntensityView = N_("Intensity versus Hz or PPM");

// The shim an axis caption names: 1 to 4 for "Z1" to "Z4", 0 for anything else
// (Z0 is never on an axis).
int ShimOnAxis(std::string_view caption);

// Fills the five shim functions at point i, z = (i - 50) / 50, on the axis,
// into the record's basis table.
void ComputeShimBasisRow(SimulatorState& s, int i);

// c(k) = (Zk + step(k)) / 100 + ZkOffset; the sum is formed in a wide integer,
// so a setting at the end of its range plus a step neither wraps nor fails.
using Coefficients = std::array<double, kShims>;
using MapSteps = std::array<int, kShims>;  // step(0) is always 0
Coefficients ShimCoefficients(const SimulatorState& s, const MapSteps& steps);

// B(i) = c0 * basis0 + c1 * basis1 + ... summed from left to right.
double FieldAt(const SimulatorState& s, const Coefficients& c, int i);

// The peak-shape bin of a field value: floor(50 * (B + 0.5)); bin 50 covers
// the start-state field 0.5 to 0.52.
int PeakBin(double field);

// One lock-amplitude step per sample point: the phase error enters as a
// cosine, so a setting 180 degrees off turns the whole peak negative. The
// phase sum and the gain-power product are formed in 32-bit integers, so no
// pair of 16-bit settings can overflow them.
double LockAmplitudePerPoint(const SimulatorState& s);

// One cell of the 3 x 3 map: its steps, its field profile (points 1..100), its
// peak shape (bins 0..100) and which peak segments i-1 -> i are drawn.
struct MapCell {
    int dx = 0, dy = 0;
    std::array<double, kLastPoint + 1> field{};
    std::array<double, kLastBin + 1> peak{};
    std::bitset<kLastBin + 1> segmentDrawn;
};

struct LockReading {
    double amp = 0;      // lock-trace amplitude, capped at 850, no lower limit
    int imax = 0;        // bin of the last new maximum, carried from cell to cell
    double level = 0;    // L, clamped at 0
    double readout = 0;  // D: 6.72 L to the nearest hundredth, or 100 when saturated
    bool saturated = false;
};

struct RedrawModel {
    double w = 0;
    std::array<MapCell, kMapCells> cells;
    LockReading lock;
};

inline constexpr double kSaturationLevel = 15;

// The whole computation of one redraw: nine cells in the order dy = -1, 0, +1,
// then dx = -1, 0, +1, with the shims on the two axes stepped. Leaves
// PeakShape as the last cell's and refreshes CentrePeakShape where the centre
// cell's segments are drawn (other bins keep their values between redraws).
void ComputeRedrawModel(SimulatorState& s, int xShim, int yShim, RedrawModel& out);

// L, amp and D from CentrePeakShape: a 1-2-4-2-1 window on the lock bin.
LockReading ReadLock(const SimulatorState& s, int imax);
