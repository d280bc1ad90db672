// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lab/model/LabExperiment.h"
#include "lab/model/LabParameters.h"

#include <complex>
#include <string>
#include <vector>

// From the acquired FIDs to spectra and the numbers read off them:
// exponential weighting, zero-filling, Fourier transform, phase; the
// automatic zero-order phase; the tallest peak, the noise, integrals; the
// heights of an array. No toolkit.

struct LabProcessing {
    double lb = 0;    // Hz: each point times exp(-pi lb t)
    int fn = 8192;    // points transformed; an FID longer than fn is cut to fn
    double rp = 0;    // degrees, the same for every point
    double lp = 0;    // degrees, from the spectrum's centre to its edges: +-lp/2 there
};
LabProcessing ProcessingOf(const LabParameters& p);

// A spectrum: fn points from -sw/2 (index 0) up to sw/2 - sw/fn, the
// receiver's centre at index fn/2; the point's value is the Fourier sum times
// the dwell, so a line's height is its amplitude times its T2* and does not
// depend on sw, np or fn.
struct LabSpectrum {
    std::vector<std::complex<double>> points;
    double sw = 0;    // Hz
    double sfrq = 0;  // MHz
    double HzPerPoint() const;
    double HzAt(double index) const;   // offset from the receiver's centre
    double PpmAt(double index) const;  // 4.7 + offset / sfrq
};

// Why the data cannot be transformed, in plain words; "" when they can.
std::string RefusalOfTransform(const LabData& data);

// One element's FID (time axis from firstSeconds, one dwell apart) to its
// spectrum: weighted, its first point halved (the Fourier integral's half
// weight at t = 0, so the baseline has no offset), zero-filled, transformed
// and turned by exp(i (rp + lp f / sw)) degrees.
LabSpectrum Transform(const LabFid& fid, double sw, double sfrq, const LabProcessing& p);
LabSpectrum TransformElement(const LabData& data, int element, const LabProcessing& p);

// The rp that makes the tallest line absorptive and positive, for a
// spectrum transformed with rp: the phase of the line's complex sum over the
// region about it (where the dispersion cancels), taken off rp. Within
// -180 to 180 degrees.
double AutoPhaseRp(const LabSpectrum& s, double rp);

// aph for an experiment, as a spectrometer does it on the spectrum shown:
// the rp that makes the tallest line of that element absorptive and
// positive (show the most relaxed element of an inversion-recovery array, and
// its inverted lines stay below zero); for cpmg, the rp that puts the first
// echo top on the positive real axis. The current rp when the element holds
// nothing.
double AutoPhaseOf(const LabData& data, int element, const LabProcessing& p);

// The noise: the RMS of the real spectrum about its mean, in the quietest of
// sixteen equal stretches of it, which lies free of lines whenever the lines
// take less than the whole spectrum.
double NoiseRms(const LabSpectrum& s);

// The tallest peak of the real spectrum (by its size; its height keeps its
// sign): its place (interpolated between points), height, full width at half
// height, and S/N = |height| / NoiseRms.
struct PeakReading {
    bool found = false;
    double index = 0, hz = 0, ppm = 0;
    double height = 0, widthHz = 0;
    double noise = 0, signalToNoise = 0;
};
PeakReading TallestPeak(const LabSpectrum& s);
// "peak 4.71 ppm, height 123.4, width 1.2 Hz, S/N 56"; a message when there
// is no peak to read.
std::string PeakText(const PeakReading& peak);

// The integral of the real spectrum between two shifts (in either order).
double Integral(const LabSpectrum& s, double fromPpm, double toPpm);

// The regions with lines: runs of points above the noise (and above 2 % of
// the tallest line), those closer than 20 Hz joined (a multiplet is one
// region), each widened by 10 Hz or ten line widths to take the lines' tails.
struct PpmRegion {
    double highPpm, lowPpm;
};
std::vector<PpmRegion> LineRegions(const LabSpectrum& s);

// The heights an array plot shows, one per element with scans: for an FID,
// the real spectrum at the place of the tallest line of the whole array (so
// an inversion-recovery line below zero keeps its sign); for cpmg, the real
// part of each echo top turned by rp, against the echo's time.
struct LabHeights {
    std::vector<double> x;        // the arrayed values, or the echo times (s)
    std::vector<double> heights;
    std::string xName;            // "d2 (s)", "pw (us)", "t (s)" for cpmg, ...
};
LabHeights HeightsOf(const LabData& data, const LabProcessing& p);
