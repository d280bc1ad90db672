// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lab/model/Isochromats.h"
#include "lab/model/LabParameters.h"

#include <vector>

// One scan of each of the Lab's sequences as a list of events, for the
// parameters of one array element:
//   onepulse  d1 - pw - acquire
//   ir        d1 - p1 - d2 - pw - acquire
//   echo      d1 - pw - tau - p1 - tau - acquire, the acquisition starting
//             at the echo top (2 tau after the excitation), as a spectrometer
//             does: the first point is the echo's height, and the rest is
//             the half echo decaying with the shims' T2*
//   cpmg      d1 - pw - (tau - p1 - tau - echo top) x n, one point sampled at
//             each echo top, 2 tau apart
// Excitation and inversion pulses are about x; the refocusing pulses of echo
// and cpmg are about y (the Meiboom-Gill phase), so every echo comes up on
// the side of the FID and a p1 a little off 180 degrees does not build up
// its error from echo to echo. Pulses take no time in the evolution; their
// widths count in the experiment time.

struct ScanEvent {
    enum class Kind { Delay, Pulse, Acquire, EchoTop };
    Kind kind = Kind::Delay;
    double seconds = 0;      // Delay; Pulse: its width; Acquire: points x dwell
    double flipDegrees = 0;  // Pulse
    PulseAxis axis = PulseAxis::X;
    int points = 0;          // Acquire
    double dwell = 0;        // Acquire
};

// flip = 90 degrees x width / PW90.
double FlipDegrees(double widthUs, double pw90Us);

std::vector<ScanEvent> ScanEvents(const LabParameters& element, double pw90Us);

// The simulated time of one scan: delays, pulse widths and acquisition.
double ScanSeconds(const std::vector<ScanEvent>& events);

// The points one scan records: np, or n echo tops for cpmg.
int PointsPerScan(const LabParameters& element);
