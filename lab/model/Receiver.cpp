// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/model/Receiver.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds to a whole ADC step and clips at full scale.
double Convert(double v, bool& clipped)
{
    const double step = std::round(v);
    if (step > kAdcFullScale || step < -kAdcFullScale) clipped = true;
    return std::clamp(step, -kAdcFullScale, kAdcFullScale);
}

}  // namespace

double GainFactor(double gainDb)
{
    return std::pow(10.0, gainDb / 20);
}

Receiver::Receiver(std::uint64_t seed) : generator_(seed), normal_(0.0, 1.0) {}

bool Receiver::Digitize(const std::complex<double>* transverse, int count, double gainDb, double sw,
                        std::complex<double>* adc)
{
    const double scale = kAdcPerMagnetization * GainFactor(gainDb);
    const double noise = kNoisePerPoint * std::sqrt(sw / kNoiseReferenceSw);
    bool clipped = false;
    for (int k = 0; k < count; ++k) {
        // A pulse about x leaves M+ along -i; the receiver's reference
        // turns that onto +1.
        const std::complex<double> detected = std::complex<double>(0, 1) * transverse[k];
        const double re = detected.real() + noise * normal_(generator_);
        const double im = detected.imag() + noise * normal_(generator_);
        adc[k] = {Convert(scale * re, clipped), Convert(scale * im, clipped)};
    }
    return clipped;
}
