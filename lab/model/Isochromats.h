// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lab/model/LabInputs.h"
#include "lab/model/LabParameters.h"

#include <complex>
#include <vector>

// The sample as isochromats: small volumes along z from -1 to 1, each at the
// offset frequency the field gives there, offset = 50 Hz x (B(z) - 0.5) +
// tof, for every line of the sample. Pulses are hard rotations; free
// evolution is exact precession with T1 and T2 relaxation. No toolkit.
//
// Frame and signs: the transverse magnetization M+ = Mx + i My of an
// isochromat at offset f turns as exp(i 2 pi f t), and a pulse about x by
// theta takes +Z towards -Y, as in the usual NMR picture.

// The default number of isochromats along z: enough that the spread of the
// field gives a smooth line, and its recurrence (1 / the spacing of the
// offsets) lies far beyond any acquisition time.
inline constexpr int kLabIsochromats = 1000;

// The receiver's centre, water's shift: ppm = 4.7 + offset / sfrq.
inline constexpr double kCentrePpm = 4.7;

enum class PulseAxis { X, Y };

// A first-order multiplet: a shift, n equivalent partners coupled with J
// (n + 1 lines in binomial ratios) and its share of the sample's protons.
struct Multiplet {
    double ppm;
    int partners;
    double share;
};
inline constexpr double kEthanolJ = 7.0;  // Hz, CH3 to CH2
// Water: one line at the receiver's centre. Ethanol: CH3 triplet, CH2
// quartet and OH singlet, 3:2:1 (the OH exchanges too fast to be split).
std::vector<Multiplet> SampleMultiplets(LabSampleKind sample);
double CouplingOf(LabSampleKind sample);

class Isochromats {
public:
    Isochromats(LabSampleKind sample, double sfrq, int count = kLabIsochromats);

    // The offsets from the field along z (interpolated between the profile's
    // points, the first segment extended to z = -1) and the transmitter
    // offset.
    void SetField(const LabFieldProfile& field, double tofHz);
    void SetRelaxation(double t1, double t2);

    // A hard pulse, instantaneous. The coupled partners are flipped too: a
    // line of a multiplet hands its magnetization to the line its partners'
    // new states give (a 180 degree pulse swaps the outer lines, so echoes
    // show the J modulation that real homonuclear echoes show). For other
    // flips the handing over follows the partners' flip probabilities, a
    // classical picture that leaves the equilibrium unchanged.
    void Pulse(double flipDegrees, PulseAxis axis);

    // Free precession and relaxation for a time.
    void Evolve(double seconds);

    // The sum over all isochromats of M+ and of Mz, in units of the sample's
    // whole equilibrium magnetization.
    std::complex<double> Transverse() const;
    double Longitudinal() const;

    // Acquires count points one dwell apart: out[k] = the sum of M+ k dwells
    // from now. The state is then count dwells on.
    void Acquire(double dwell, int count, std::complex<double>* out);

    // Back to thermal equilibrium: all magnetization along +Z.
    void Equilibrate();

    int Count() const { return count_; }
    int Lines() const { return static_cast<int>(lines_.size()); }
    // The offset of the field alone at each isochromat (Hz, tof included).
    const std::vector<double>& FieldOffsetsHz() const { return fieldHz_; }

private:
    struct Line {
        double shiftHz;  // from the chemical shift and the partners' state
        double m0;       // equilibrium Mz of each of its isochromats
        std::vector<double> re, im, mz;
        std::vector<double> stepRe, stepIm;  // precession over one dwell
    };
    struct MultipletLines {
        int first;
        int partners;
    };
    void PrepareDwell(double dwell);
    void HandOver(double flipDegrees);

    int count_;
    std::vector<double> fieldHz_;
    std::vector<Line> lines_;
    std::vector<MultipletLines> multiplets_;
    double t1_ = 1, t2_ = 1;
    double preparedDwell_ = -1;
    double turnSeconds_ = -1;  // the delay whose turns scratchRe_ and scratchIm_ hold
    std::vector<double> scratchRe_, scratchIm_;
};
