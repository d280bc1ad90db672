// SPDX-License-Identifier: GPL-3.0-or-later
#include "field/FieldModel.h"

#include <cmath>
#include <cstdint>

int ShimOnAxis(std::string_view caption)
{
    for (int k = 1; k < kShims; ++k) {
        if (caption == kShimNames[static_cast<std::size_t>(k)]) return k;
    }
    return 0;
}

void ComputeShimBasisRow(SimulatorState& s, int i)
{
    const double z = (i - 50) / 50.0;
    auto& row = s.ShimBasis[static_cast<std::size_t>(i)];
    row[0] = 1;
    row[1] = z;
    row[2] = 2 * (z * z);
    row[3] = z * (2 * (z * z));
    row[4] = (8 * (z * z)) * (z * z);
}

Coefficients ShimCoefficients(const SimulatorState& s, const MapSteps& steps)
{
    const std::array<std::int32_t, kShims> settings = {s.Z0, s.Z1, s.Z2, s.Z3, s.Z4};
    const std::array<float, kShims> offsets = {s.Z0Offset, s.Z1Offset, s.Z2Offset, s.Z3Offset, s.Z4Offset};
    Coefficients c{};
    for (std::size_t k = 0; k < kShims; ++k) {
        const std::int32_t stepped = settings[k] + steps[k];
        c[k] = stepped / 100.0 + static_cast<double>(offsets[k]);
    }
    return c;
}

double FieldAt(const SimulatorState& s, const Coefficients& c, int i)
{
    const auto& row = s.ShimBasis[static_cast<std::size_t>(i)];
    return c[0] * row[0] + c[1] * row[1] + c[2] * row[2] + c[3] * row[3] + c[4] * row[4];
}

int PeakBin(double field)
{
    const double bin = std::floor(50 * (field + 0.5));
    // Far-off fields only need to land on the right side outside 0..100.
    constexpr double kFarOff = 1000;
    if (bin >= kFarOff) return static_cast<int>(kFarOff);
    if (!(bin > -kFarOff)) return -static_cast<int>(kFarOff);
    return static_cast<int>(bin);
}

double LockAmplitudePerPoint(const SimulatorState& s)
{
    const std::int32_t theta = std::int32_t{s.LockPhaseOffset} + s.LockPhase - 140;
    const double a = std::cos(s.Pi * theta / 180);
    const std::int32_t p = std::int32_t{s.LockPower} * s.LockGain;
    return a * p / 20000;
}

LockReading ReadLock(const SimulatorState& s, int imax)
{
    const auto& c = s.CentrePeakShape;
    LockReading r;
    r.imax = imax;
    double level = c[48] + 2 * c[49] + 4 * c[50] + 2 * c[51] + c[52];
    r.amp = 50 * level + 100;
    if (r.amp > 850) r.amp = 850;
    if (level < 0) level = 0;
    r.level = level;
    if (level < kSaturationLevel) {
        r.readout = std::floor(672 * level + 0.5) / 100;
    } else {
        r.saturated = true;
        r.readout = 100;
    }
    return r;
}

void ComputeRedrawModel(SimulatorState& s, int xShim, int yShim, RedrawModel& out)
{
    const double w = LockAmplitudePerPoint(s);
    out.w = w;
    int imax = 0;
    std::size_t n = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx, ++n) {
            MapCell& cell = out.cells[n];
            cell.dx = dx;
            cell.dy = dy;
            MapSteps steps{};
            if (xShim > 0) steps[static_cast<std::size_t>(xShim)] = dx;
            if (yShim > 0) steps[static_cast<std::size_t>(yShim)] = dy;
            auto& peak = s.PeakShape;
            peak.fill(0);
            const Coefficients c = ShimCoefficients(s, steps);
            cell.field[kFirstFieldPoint] = FieldAt(s, c, kFirstFieldPoint);
            for (int i = kFirstFieldPoint + 1; i <= kLastPoint; ++i) {
                const double b = FieldAt(s, c, i);
                cell.field[static_cast<std::size_t>(i)] = b;
                const int bin = PeakBin(b);
                if (bin >= 0 && bin <= kLastBin) peak[static_cast<std::size_t>(bin)] += w;
            }
            // Peak scan: a segment is drawn unless both its ends are negative;
            // the lowest bin holding the largest positive value wins.
            const bool centre = dx == 0 && dy == 0;
            double m = 0;
            cell.segmentDrawn.reset();
            for (std::size_t i = 1; i <= kLastBin; ++i) {
                if (peak[i] >= 0 || peak[i - 1] >= 0) {
                    cell.segmentDrawn.set(i);
                    if (peak[i] > m) {
                        m = peak[i];
                        imax = static_cast<int>(i);
                    }
                    if (centre) s.CentrePeakShape[i] = peak[i];
                }
            }
            cell.peak = peak;
        }
    }
    out.lock = ReadLock(s, imax);
}
