// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/model/Isochromats.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const double kTwoPi = 8 * std::atan(1.0);

// exp(i 2 pi f t), with the whole turns taken off first so that a long delay
// at a large offset keeps its phase to the last digits.
std::complex<double> Turn(double hz, double seconds)
{
    const double cycles = hz * seconds;
    const double angle = kTwoPi * (cycles - std::round(cycles));
    return {std::cos(angle), std::sin(angle)};
}

double Binomial(int n, int k)
{
    double c = 1;
    for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
    return c;
}

}  // namespace

std::vector<Multiplet> SampleMultiplets(LabSampleKind sample)
{
    if (sample == LabSampleKind::Ethanol) return {{1.22, 2, 3.0 / 6}, {3.69, 3, 2.0 / 6}, {2.61, 0, 1.0 / 6}};
    return {{kCentrePpm, 0, 1}};
}

double CouplingOf(LabSampleKind sample)
{
    return sample == LabSampleKind::Ethanol ? kEthanolJ : 0;
}

Isochromats::Isochromats(LabSampleKind sample, double sfrq, int count) : count_(std::max(count, 1))
{
    const double j = CouplingOf(sample);
    const auto n = static_cast<std::size_t>(count_);
    fieldHz_.assign(n, 0);
    for (const Multiplet& m : SampleMultiplets(sample)) {
        multiplets_.push_back({static_cast<int>(lines_.size()), m.partners});
        // Line k has k of its partners down: its J offset is J (n/2 - k).
        for (int k = 0; k <= m.partners; ++k) {
            Line line;
            line.shiftHz = (m.ppm - kCentrePpm) * sfrq + j * (0.5 * m.partners - k);
            line.m0 = m.share * Binomial(m.partners, k) / std::ldexp(1.0, m.partners) / count_;
            line.re.assign(n, 0);
            line.im.assign(n, 0);
            line.mz.assign(n, line.m0);
            lines_.push_back(std::move(line));
        }
    }
    scratchRe_.assign(n, 0);
    scratchIm_.assign(n, 0);
}

void Isochromats::SetField(const LabFieldProfile& field, double tofHz)
{
    // Profile point i (1..100) sits at z = (i - 50) / 50, so u = 50 z + 50 is
    // the point number, fractional between points.
    for (int j = 0; j < count_; ++j) {
        const double z = -1 + (j + 0.5) * 2.0 / count_;
        const double u = 50 * z + 50;
        const int i0 = std::clamp(static_cast<int>(std::floor(u)), 1, kProfilePoints - 1);
        const double b0 = field[static_cast<std::size_t>(i0 - 1)], b1 = field[static_cast<std::size_t>(i0)];
        const double b = b0 + (u - i0) * (b1 - b0);
        fieldHz_[static_cast<std::size_t>(j)] = kHzPerFieldUnit * (b - kCentreField) + tofHz;
    }
    preparedDwell_ = -1;
    turnSeconds_ = -1;
}

void Isochromats::SetRelaxation(double t1, double t2)
{
    t1_ = t1;
    t2_ = t2;
}

void Isochromats::Equilibrate()
{
    for (Line& line : lines_) {
        std::fill(line.re.begin(), line.re.end(), 0.0);
        std::fill(line.im.begin(), line.im.end(), 0.0);
        std::fill(line.mz.begin(), line.mz.end(), line.m0);
    }
}

void Isochromats::Pulse(double flipDegrees, PulseAxis axis)
{
    const double theta = flipDegrees * kTwoPi / 360;
    const double c = std::cos(theta), s = std::sin(theta);
    for (Line& line : lines_) {
        for (std::size_t j = 0; j < line.re.size(); ++j) {
            const double x = line.re[j], y = line.im[j], z = line.mz[j];
            if (axis == PulseAxis::X) {
                line.im[j] = y * c - z * s;
                line.mz[j] = y * s + z * c;
            } else {
                line.re[j] = x * c + z * s;
                line.mz[j] = z * c - x * s;
            }
        }
    }
    HandOver(flipDegrees);
}

void Isochromats::HandOver(double flipDegrees)
{
    const double half = flipDegrees * kTwoPi / 720;
    const double stay = std::cos(half) * std::cos(half), flip = std::sin(half) * std::sin(half);
    if (flip == 0) return;
    for (const MultipletLines& m : multiplets_) {
        const int n = m.partners;
        if (n == 0) continue;
        // p[from][to]: of `from` partners down, k come up and l of the others
        // go down.
        std::vector<std::vector<double>> p(static_cast<std::size_t>(n + 1), std::vector<double>(static_cast<std::size_t>(n + 1), 0));
        for (int from = 0; from <= n; ++from) {
            for (int k = 0; k <= from; ++k) {
                for (int l = 0; l <= n - from; ++l) {
                    p[static_cast<std::size_t>(from)][static_cast<std::size_t>(from - k + l)] +=
                        Binomial(from, k) * std::pow(flip, k) * std::pow(stay, from - k) * Binomial(n - from, l) *
                        std::pow(flip, l) * std::pow(stay, n - from - l);
                }
            }
        }
        const auto first = static_cast<std::size_t>(m.first);
        std::vector<Line> old(lines_.begin() + static_cast<std::ptrdiff_t>(first),
                              lines_.begin() + static_cast<std::ptrdiff_t>(first) + n + 1);
        for (int to = 0; to <= n; ++to) {
            Line& line = lines_[first + static_cast<std::size_t>(to)];
            std::fill(line.re.begin(), line.re.end(), 0.0);
            std::fill(line.im.begin(), line.im.end(), 0.0);
            std::fill(line.mz.begin(), line.mz.end(), 0.0);
            for (int from = 0; from <= n; ++from) {
                const double w = p[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)];
                if (w == 0) continue;
                // Each partner flips up or down alike, so the binomial
                // populations of the lines are handed over unchanged.
                const Line& source = old[static_cast<std::size_t>(from)];
                for (std::size_t j = 0; j < line.re.size(); ++j) {
                    line.re[j] += w * source.re[j];
                    line.im[j] += w * source.im[j];
                    line.mz[j] += w * source.mz[j];
                }
            }
        }
    }
}

void Isochromats::Evolve(double seconds)
{
    if (seconds <= 0) return;
    const double e1 = std::exp(-seconds / t1_), e2 = std::exp(-seconds / t2_);
    // The turns of the field's offsets are kept for the next delay of the
    // same length: a cpmg train repeats tau hundreds of times.
    if (seconds != turnSeconds_) {
        for (int j = 0; j < count_; ++j) {
            const std::complex<double> turn = Turn(fieldHz_[static_cast<std::size_t>(j)], seconds);
            scratchRe_[static_cast<std::size_t>(j)] = turn.real();
            scratchIm_[static_cast<std::size_t>(j)] = turn.imag();
        }
        turnSeconds_ = seconds;
    }
    for (Line& line : lines_) {
        const std::complex<double> g = Turn(line.shiftHz, seconds) * e2;
        for (std::size_t j = 0; j < line.re.size(); ++j) {
            const double pr = scratchRe_[j] * g.real() - scratchIm_[j] * g.imag();
            const double pi = scratchRe_[j] * g.imag() + scratchIm_[j] * g.real();
            const double x = line.re[j], y = line.im[j];
            line.re[j] = x * pr - y * pi;
            line.im[j] = x * pi + y * pr;
            line.mz[j] = line.m0 + (line.mz[j] - line.m0) * e1;
        }
    }
}

std::complex<double> Isochromats::Transverse() const
{
    double re = 0, im = 0;
    for (const Line& line : lines_) {
        for (std::size_t j = 0; j < line.re.size(); ++j) {
            re += line.re[j];
            im += line.im[j];
        }
    }
    return {re, im};
}

double Isochromats::Longitudinal() const
{
    double mz = 0;
    for (const Line& line : lines_) {
        for (double v : line.mz) mz += v;
    }
    return mz;
}

void Isochromats::PrepareDwell(double dwell)
{
    if (dwell == preparedDwell_) return;
    for (Line& line : lines_) {
        line.stepRe.resize(line.re.size());
        line.stepIm.resize(line.re.size());
        for (std::size_t j = 0; j < line.re.size(); ++j) {
            const std::complex<double> step = Turn(fieldHz_[j] + line.shiftHz, dwell);
            line.stepRe[j] = step.real();
            line.stepIm[j] = step.imag();
        }
    }
    preparedDwell_ = dwell;
}

void Isochromats::Acquire(double dwell, int count, std::complex<double>* out)
{
    if (count <= 0) return;
    PrepareDwell(dwell);
    std::fill(out, out + count, std::complex<double>(0, 0));
    // Every isochromat turns by its own fixed phasor per dwell; T2 is the
    // same for all, so it is applied to the sum, and to the state once at
    // the end. Two isochromats at a time in vector registers (the compiler's
    // vector extension: SSE2 on the desktop, plain pairs in WebAssembly).
    typedef double Two __attribute__((vector_size(16)));
    const auto load = [](const double* p) {
        Two v;
        std::memcpy(&v, p, sizeof v);
        return v;
    };
    const auto store = [](double* p, Two v) { std::memcpy(p, &v, sizeof v); };
    for (Line& line : lines_) {
        double* re = line.re.data();
        double* im = line.im.data();
        const double* qr = line.stepRe.data();
        const double* qi = line.stepIm.data();
        const int n = static_cast<int>(line.re.size());
        const int paired = n - n % 4;
        for (int k = 0; k < count; ++k) {
            Two sr0 = {0, 0}, si0 = {0, 0}, sr1 = {0, 0}, si1 = {0, 0};
            for (int j = 0; j < paired; j += 4) {
                const Two x0 = load(re + j), y0 = load(im + j), a0 = load(qr + j), b0 = load(qi + j);
                const Two x1 = load(re + j + 2), y1 = load(im + j + 2), a1 = load(qr + j + 2), b1 = load(qi + j + 2);
                sr0 += x0;
                si0 += y0;
                sr1 += x1;
                si1 += y1;
                store(re + j, x0 * a0 - y0 * b0);
                store(im + j, x0 * b0 + y0 * a0);
                store(re + j + 2, x1 * a1 - y1 * b1);
                store(im + j + 2, x1 * b1 + y1 * a1);
            }
            const Two sr = sr0 + sr1, si = si0 + si1;
            double r = sr[0] + sr[1], i = si[0] + si[1];
            for (int j = paired; j < n; ++j) {
                const double x = re[j], y = im[j];
                r += x;
                i += y;
                re[j] = x * qr[j] - y * qi[j];
                im[j] = x * qi[j] + y * qr[j];
            }
            out[k] += std::complex<double>(r, i);
        }
    }
    const double e2 = std::exp(-dwell / t2_);
    double decay = 1;
    for (int k = 0; k < count; ++k, decay *= e2) out[k] *= decay;
    const double e1 = std::exp(-count * dwell / t1_);
    for (Line& line : lines_) {
        for (std::size_t j = 0; j < line.re.size(); ++j) {
            line.re[j] *= decay;
            line.im[j] *= decay;
            line.mz[j] = line.m0 + (line.mz[j] - line.m0) * e1;
        }
    }
}
