// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <bitset>
#include <string>
#include <vector>

// What the three graphs show, as numbers: written where each is drawn, read
// when a graph's data leave the program. Plain data, no toolkit.

inline constexpr int kCurvePoints = 101;  // field points 0..100 (1..100 used), peak bins 0..100

// One cell's curve on the field or peak graph: a value per field point or
// peak bin, and which of them the drawn curve passes through.
struct CellCurve {
    int dx = 0, dy = 0;  // the cell's steps of the shims on the map's axes
    std::array<double, kCurvePoints> value{};
    std::bitset<kCurvePoints> drawn;
};

// One plotted point of the FID: its time into the scan and the transverse
// magnetization's two components as fractions of the full magnetization.
struct FidPoint {
    double t, mx, my;
};

// A corner of the lock trace: time in seconds and height in the graph's units.
struct TracePoint {
    double t, height;
};

struct GraphData {
    // PlotBField and PlotPeakShape: the centre cell in the single-peak view,
    // all nine cells in the map view, in the order they are drawn.
    std::vector<CellCurve> field;
    std::vector<CellCurve> peak;
    std::string xShim, yShim;        // the shims on the map's axes; empty in the single-peak view
    bool acquiredSpectrum = false;   // PlotPeakShape shows the spectrum of the running scan

    // PlotFID holds one of the two: the lock trace of the last redraw, or
    // the points of the current scan that the graph kept (one per pixel it
    // lights, so a scan of any length keeps a bounded number).
    std::vector<TracePoint> lockTrace;
    std::vector<FidPoint> fid;
};
