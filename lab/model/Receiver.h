// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/Translation.h"

#include <complex>
#include <cstdint>
#include <random>

// The receiver: quadrature detection, white Gaussian noise entering before
// the amplifier, the gain, and a 16-bit ADC that clips past full scale. The
// noise comes from the Lab's own generator, seeded afresh at the start of
// each experiment, so the same run gives the same noise; the main window's
// random numbers are never drawn here. No toolkit.

inline constexpr double kAdcFullScale = 32767;
// ADC units that the sample's whole magnetization gives at 0 dB: at the
// default 40 dB water after a 90 degree pulse starts at 10000, about a third
// of full scale, and 50 dB brings it to the ADC's limit.
inline constexpr double kAdcPerMagnetization = 100;
// The noise of each channel per point at sw 4000 Hz, in units of the whole
// magnetization. Its spectral density is fixed, so per point it grows with
// the square root of sw and a line's S/N does not depend on sw. Amplified
// with the signal it stays 5 ADC units or more at any gain, far above the
// ADC's rounding, so summed scans gain S/N as the square root of their number.
inline constexpr double kNoisePerPoint = 0.05;
inline constexpr double kNoiseReferenceSw = 4000;
inline constexpr std::uint64_t kLabNoiseSeed = 20240601;

// Marked for translation here, translated where it is shown.
inline constexpr const char* kAdcOverflowMessage = N_("ADC overflow: lower the gain");

// 10^(dB / 20): the amplitude factor of a gain.
double GainFactor(double gainDb);

class Receiver {
public:
    explicit Receiver(std::uint64_t seed = kLabNoiseSeed);

    // One scan's points, from the sum of M+ (units of the whole
    // magnetization) to ADC values. The reference phase puts the FID after a
    // pulse about x on the positive real axis, so the spectrum is absorptive
    // at rp = 0. Returns whether any point clipped.
    bool Digitize(const std::complex<double>* transverse, int count, double gainDb, double sw,
                  std::complex<double>* adc);

private:
    std::mt19937_64 generator_;
    std::normal_distribution<double> normal_;
};
