// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/model/Processing.h"

#include "state/NumberText.h"
#include "state/Translation.h"

#include <unsupported/Eigen/FFT>

#include <algorithm>
#include <cmath>

namespace {

const double kPi = 4 * std::atan(1.0);

constexpr int kNoiseStretches = 16;

// Lines closer than this belong to one region (the widest multiplet of a
// proton spectrum is a few J).
constexpr double kJoinHz = 20;
constexpr double kRegionPadHz = 10;
constexpr double kRegionPadWidths = 10;

std::size_t TallestIndex(const LabSpectrum& s)
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < s.points.size(); ++i) {
        if (std::abs(s.points[i].real()) > std::abs(s.points[best].real())) best = i;
    }
    return best;
}

}  // namespace

LabProcessing ProcessingOf(const LabParameters& p)
{
    return {p.lb, static_cast<int>(p.fn), p.rp, p.lp};
}

double LabSpectrum::HzPerPoint() const
{
    return points.empty() ? 0 : sw / static_cast<double>(points.size());
}

double LabSpectrum::HzAt(double index) const
{
    return (index - static_cast<double>(points.size() / 2)) * HzPerPoint();
}

double LabSpectrum::PpmAt(double index) const
{
    return kCentrePpm + HzAt(index) / sfrq;
}

std::string RefusalOfTransform(const LabData& data)
{
    if (data.parameters.seq == LabSequence::Cpmg)
        // TRANSLATORS: wft, cpmg and fit are typed as they stand.
        return Tr("wft transforms an FID: a cpmg run holds one point per echo top; fit them with fit");
    if (std::none_of(data.fids.begin(), data.fids.end(), [](const LabFid& f) { return f.scans > 0; }))
        // TRANSLATORS: go is typed as it stands.
        return Tr("nothing to transform: acquire an FID first with go");
    return {};
}

LabSpectrum Transform(const LabFid& fid, double sw, double sfrq, const LabProcessing& p)
{
    const auto fn = static_cast<std::size_t>(std::max(p.fn, 2));
    const std::size_t used = std::min(fid.points.size(), fn);
    std::vector<std::complex<double>> time(fn, {0, 0});
    const double dwell = 1 / sw;
    for (std::size_t k = 0; k < used; ++k) {
        const double t = fid.firstSeconds + static_cast<double>(k) * dwell;
        time[k] = fid.points[k] * std::exp(-kPi * p.lb * t);
    }
    if (used > 0) time[0] *= 0.5;
    std::vector<std::complex<double>> frequency;
    Eigen::FFT<double> fft;
    fft.fwd(frequency, time);
    LabSpectrum s;
    s.sw = sw;
    s.sfrq = sfrq;
    s.points.resize(fn);
    // The transform's bin 0 is the receiver's centre; negative offsets follow
    // from fn/2 on. Rearranged to run from -sw/2 upwards.
    for (std::size_t i = 0; i < fn; ++i) {
        const double degrees = p.rp + p.lp * s.HzAt(static_cast<double>(i)) / sw;
        const std::complex<double> turn = std::polar(1.0, degrees * kPi / 180);
        s.points[i] = frequency[(i + fn / 2) % fn] * dwell * turn;
    }
    return s;
}

LabSpectrum TransformElement(const LabData& data, int element, const LabProcessing& p)
{
    return Transform(data.fids.at(static_cast<std::size_t>(element)), data.parameters.sw, data.sfrq, p);
}

double AutoPhaseRp(const LabSpectrum& s, double rp)
{
    const std::size_t n = s.points.size();
    if (n == 0) return rp;
    std::size_t top = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (std::abs(s.points[i]) > std::abs(s.points[top])) top = i;
    }
    // The line's region: out to where its magnitude sinks into the noise or
    // below a twentieth of its top, as far on both sides, so that the two
    // halves of the dispersion cancel.
    const double edge = std::max(0.05 * std::abs(s.points[top]), 3 * NoiseRms(s));
    std::size_t left = top, right = top;
    while (left > 0 && std::abs(s.points[left - 1]) > edge) --left;
    while (right + 1 < n && std::abs(s.points[right + 1]) > edge) ++right;
    const std::size_t half = std::min(std::max(top - left, right - top), std::min(top, n - 1 - top));
    std::complex<double> sum = 0;
    for (std::size_t i = top - half; i <= top + half; ++i) sum += s.points[i];
    if (!(std::abs(sum) > 0)) return rp;
    return std::remainder(rp - std::arg(sum) * 180 / kPi, 360.0);
}

double AutoPhaseOf(const LabData& data, int element, const LabProcessing& p)
{
    if (element < 0 || element >= static_cast<int>(data.fids.size())) return p.rp;
    const LabFid& fid = data.fids[static_cast<std::size_t>(element)];
    if (fid.scans == 0 || fid.points.empty()) return p.rp;
    if (data.parameters.seq == LabSequence::Cpmg) {
        const std::complex<double> top = fid.points.front();
        if (!(std::abs(top) > 0)) return p.rp;
        return std::remainder(-std::arg(top) * 180 / kPi, 360.0);
    }
    return AutoPhaseRp(Transform(fid, data.parameters.sw, data.sfrq, p), p.rp);
}

double NoiseRms(const LabSpectrum& s)
{
    const std::size_t n = s.points.size() / kNoiseStretches;
    if (n < 2) return 0;
    double quietest = -1;
    for (int k = 0; k < kNoiseStretches; ++k) {
        double sum = 0, sum2 = 0;
        for (std::size_t i = 0; i < n; ++i) sum += s.points[static_cast<std::size_t>(k) * n + i].real();
        const double mean = sum / static_cast<double>(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double d = s.points[static_cast<std::size_t>(k) * n + i].real() - mean;
            sum2 += d * d;
        }
        const double rms = std::sqrt(sum2 / static_cast<double>(n - 1));
        if (quietest < 0 || rms < quietest) quietest = rms;
    }
    return quietest;
}

PeakReading TallestPeak(const LabSpectrum& s)
{
    PeakReading r;
    const std::size_t n = s.points.size();
    if (n < 3) return r;
    const std::size_t top = TallestIndex(s);
    const double h = s.points[top].real();
    if (!(h != 0) || !std::isfinite(h)) return r;
    r.found = true;
    const double sign = h > 0 ? 1 : -1;
    auto value = [&](std::size_t i) { return sign * s.points[i].real(); };
    // The top of the parabola through the highest point and its neighbours.
    double index = static_cast<double>(top), height = h;
    if (top > 0 && top + 1 < n) {
        const double a = value(top - 1), b = value(top), c = value(top + 1);
        const double curve = a - 2 * b + c;
        if (curve < 0) {
            const double shift = std::clamp(0.5 * (a - c) / curve, -0.5, 0.5);
            index += shift;
            height = sign * (b - 0.25 * (a - c) * shift);
        }
    }
    // Half height, crossed between points on either side.
    const double half = 0.5 * sign * height;
    double left = 0, right = static_cast<double>(n - 1);
    for (std::size_t i = top; i > 0; --i) {
        if (value(i - 1) < half) {
            left = static_cast<double>(i - 1) + (half - value(i - 1)) / (value(i) - value(i - 1));
            break;
        }
    }
    for (std::size_t i = top; i + 1 < n; ++i) {
        if (value(i + 1) < half) {
            right = static_cast<double>(i) + (value(i) - half) / (value(i) - value(i + 1));
            break;
        }
    }
    r.index = index;
    r.hz = s.HzAt(index);
    r.ppm = s.PpmAt(index);
    r.height = height;
    r.widthHz = (right - left) * s.HzPerPoint();
    r.noise = NoiseRms(s);
    r.signalToNoise = r.noise > 0 ? std::abs(height) / r.noise : 0;
    return r;
}

std::string PeakText(const PeakReading& p)
{
    const bool finite = std::isfinite(p.ppm) && std::isfinite(p.height) && std::isfinite(p.widthHz) &&
                        std::isfinite(p.signalToNoise);
    if (!p.found || !finite) return Tr("no peak: the spectrum is empty");
    const std::string ppm = PatternText(p.ppm, 2), height = PatternText(p.height, 1),
                      width = PatternText(p.widthHz, p.widthHz < 1 ? 2 : 1);
    if (p.noise > 0)
        // TRANSLATORS: the tallest line read off the transformed FID: its shift,
        // height and width at half height, and its signal-to-noise ratio.
        return Format(Tr("peak %1 ppm, height %2, width %3 Hz, S/N %4"), ppm, height, width,
                      PlainText(std::round(p.signalToNoise)));
    // TRANSLATORS: the tallest line read off the transformed FID: its shift,
    // height and width at half height.
    return Format(Tr("peak %1 ppm, height %2, width %3 Hz"), ppm, height, width);
}

double Integral(const LabSpectrum& s, double fromPpm, double toPpm)
{
    const double high = std::max(fromPpm, toPpm), low = std::min(fromPpm, toPpm);
    double sum = 0;
    for (std::size_t i = 0; i < s.points.size(); ++i) {
        const double ppm = s.PpmAt(static_cast<double>(i));
        if (ppm >= low && ppm <= high) sum += s.points[i].real();
    }
    return sum * s.HzPerPoint();
}

std::vector<PpmRegion> LineRegions(const LabSpectrum& s)
{
    std::vector<PpmRegion> regions;
    const PeakReading tallest = TallestPeak(s);
    if (!tallest.found || tallest.height <= 0) return regions;
    const double threshold = std::max(5 * tallest.noise, 0.02 * tallest.height);
    const double pad = std::max(kRegionPadHz, kRegionPadWidths * tallest.widthHz);
    const std::size_t n = s.points.size();
    struct Run {
        double fromHz, toHz;
    };
    std::vector<Run> runs;
    for (std::size_t i = 0; i < n; ++i) {
        if (s.points[i].real() <= threshold) continue;
        std::size_t j = i;
        while (j + 1 < n && s.points[j + 1].real() > threshold) ++j;
        const double from = s.HzAt(static_cast<double>(i)), to = s.HzAt(static_cast<double>(j));
        if (!runs.empty() && from - runs.back().toHz < kJoinHz) runs.back().toHz = to;
        else runs.push_back({from, to});
        i = j;
    }
    // Widened regions that meet are one.
    std::vector<Run> joined;
    for (const Run& r : runs) {
        const Run wide = {r.fromHz - pad, r.toHz + pad};
        if (!joined.empty() && wide.fromHz <= joined.back().toHz) joined.back().toHz = wide.toHz;
        else joined.push_back(wide);
    }
    for (auto r = joined.rbegin(); r != joined.rend(); ++r)
        regions.push_back({kCentrePpm + r->toHz / s.sfrq, kCentrePpm + r->fromHz / s.sfrq});
    return regions;
}

LabHeights HeightsOf(const LabData& data, const LabProcessing& p)
{
    LabHeights h;
    const LabParameters& par = data.parameters;
    if (par.seq == LabSequence::Cpmg) {
        h.xName = "t (s)";
        if (data.fids.empty()) return h;
        const LabFid& fid = data.fids.back();
        if (fid.scans == 0) return h;
        const std::complex<double> turn = std::polar(1.0, p.rp * kPi / 180);
        for (std::size_t k = 0; k < fid.points.size(); ++k) {
            h.x.push_back(fid.firstSeconds + static_cast<double>(k) * fid.stepSeconds);
            h.heights.push_back((fid.points[k] * turn).real());
        }
        return h;
    }
    h.xName = par.arrayName.empty() ? "" : par.arrayName;
    const std::string unit = UnitOf(par.arrayName);
    if (!unit.empty()) h.xName += " (" + unit + ")";
    std::vector<LabSpectrum> spectra;
    std::vector<double> x;
    for (const LabFid& fid : data.fids) {
        if (fid.scans == 0) continue;
        spectra.push_back(Transform(fid, par.sw, data.sfrq, p));
        x.push_back(fid.arrayedValue);
    }
    if (spectra.empty()) return h;
    std::size_t place = 0;
    double largest = -1;
    for (const LabSpectrum& spectrum : spectra) {
        const std::size_t i = TallestIndex(spectrum);
        if (std::abs(spectrum.points[i].real()) > largest) {
            largest = std::abs(spectrum.points[i].real());
            place = i;
        }
    }
    for (std::size_t e = 0; e < spectra.size(); ++e) {
        h.x.push_back(x[e]);
        h.heights.push_back(spectra[e].points[place].real());
    }
    return h;
}
