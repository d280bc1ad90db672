// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/SimulatorState.h"

#include <string>

// The one-pulse experiment: a pulse tips the equilibrium magnetization by the
// flip angle, then Mz recovers with T1 and Mxy decays with T2, in real seconds.
// No toolkit. The pulse writes its results into the shared record; the
// evolution reads the record and returns what the displays show.

// The arc cosine as arctan(-x / sqrt(1 - x^2)) + pi/2, 0 for x >= 1 and pi for
// x <= -1.
double ArcCos(double x);

// The pulse of a scan start, from PulseWidth, PW90, T1 and T2: MxyAfterPulse,
// and the offsets that put the relaxation curves through the state right after
// the pulse (1000 s where the logarithm would be of 0), and the precession phase
// (0 along +X for a positive transverse magnetization, pi along -X otherwise).
void ApplyPulse(SimulatorState& s);

// The two displayed nuclei, each 500 twips long, that stand for the
// magnetization: both tilted from +Z by ArcCos(Mz), fanned out about the
// precession phase by ArcCos(Mxy).
struct NucleusVectors {
    double x1, y1, z1;
    double x2, y2, z2;
};
inline constexpr double kNucleusLength = 500;

// What the magnetization shows t seconds into the scan: the two nucleus
// vectors, their tilt from +Z, how far each is fanned out from the precession
// phase, and Mx and My, the mean x and y components as fractions of the full
// length.
struct MagnetizationView {
    NucleusVectors nuclei;
    double tilt, spread;  // radians
    double mx, my;
};
MagnetizationView EvolveMagnetization(const SimulatorState& s, double t);
// The size of the transverse magnetization t seconds into the scan, decayed
// with T2 from its size right after the pulse.
double TransverseMagnetization(const SimulatorState& s, double t);

// Why a scan cannot start with the values it would use, in plain words; empty
// when every value is usable. The model needs positive, finite relaxation
// times, PW90 and acquisition time, and a finite flip angle.
struct SampleValues {
    double T1, T2, PW90;
};
std::string RefusalOfScan(const SimulatorState& s, const SampleValues& sample);
// The acquisition time alone, checked at every tick.
std::string RefusalOfAcquisitionTime(double acquisitionTime);
