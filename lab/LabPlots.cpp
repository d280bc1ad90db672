// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/LabPlots.h"

#include "lab/LabForm.h"
#include "state/NumberText.h"
#include "state/Translation.h"
#include "ui/Canvas.h"
#include "ui/Controls.h"
#include "ui/Palette.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <string>
#include <vector>

namespace {

constexpr Colour kRealColour = PaletteColour(10);       // light green
constexpr Colour kImaginaryColour = PaletteColour(12);  // light red
constexpr Colour kSpectrumColour = PaletteColour(14);   // yellow
constexpr Colour kPointColour = PaletteColour(11);      // light cyan
constexpr Colour kFitColour = PaletteColour(14);
constexpr Colour kAxisColour = PaletteColour(8);        // grey

// More segments than a graph has pixels across only cost time: a trace is
// drawn through at most this many of its points.
constexpr std::size_t kMostSegments = 900;
// The narrowest shift range shown, so that one sharp line is not a needle.
constexpr double kNarrowestHz = 20;
constexpr int kFitCurvePoints = 200;

// Gives a graph's y range room above and below, and some height when flat.
void SetVerticalRange(ui::Canvas& canvas, float left, float width, double low, double high)
{
    if (!(high > low)) {
        low -= 1;
        high += 1;
    }
    const double margin = (high - low) * 0.08;
    canvas.SetScale(left, static_cast<float>(high + margin), width, static_cast<float>(-(high - low + 2 * margin)));
}

void DrawTrace(ui::Canvas& canvas, const std::vector<double>& x, const std::vector<double>& y, Colour colour)
{
    const std::size_t n = std::min(x.size(), y.size());
    if (n == 0) return;
    const std::size_t stride = std::max<std::size_t>(1, (n + kMostSegments - 1) / kMostSegments);
    std::size_t last = 0;
    for (std::size_t k = stride; k < n; k += stride) {
        canvas.DrawLine(static_cast<float>(x[last]), static_cast<float>(y[last]), static_cast<float>(x[k]),
                        static_cast<float>(y[k]), colour);
        last = k;
    }
    if (last + 1 < n) {
        canvas.DrawLine(static_cast<float>(x[last]), static_cast<float>(y[last]), static_cast<float>(x[n - 1]),
                        static_cast<float>(y[n - 1]), colour);
    } else if (n == 1) {
        canvas.DrawPoint(static_cast<float>(x[0]), static_cast<float>(y[0]), colour);
    }
}

std::string Quantity(double value)
{
    return PlainText(std::round(value * 1000) / 1000);
}

}  // namespace

int ShownElement(const LabForm& lab)
{
    const LabData& data = lab.running ? lab.running->Data() : lab.data;
    int element = lab.running ? lab.running->CurrentElement() : static_cast<int>(data.fids.size()) - 1;
    while (element >= 0 && data.fids[static_cast<std::size_t>(element)].scans == 0) --element;
    return element;
}

void PlotLabFid(LabForm& lab)
{
    ui::Canvas& canvas = *lab.LabFid;
    canvas.Clear();
    const LabData& data = lab.running ? lab.running->Data() : lab.data;
    const int element = ShownElement(lab);
    const LabFid* fid = element < 0 ? nullptr : &data.fids[static_cast<std::size_t>(element)];
    // TRANSLATORS: what a screen reader calls the Lab's FID graph.
    const std::string name = Tr("Lab FID");
    if (!fid || fid->points.empty()) {
        canvas.SetAccessible(name, Tr("No FID acquired yet."));
        return;
    }
    const std::size_t n = fid->points.size();
    std::vector<double> t(n), re(n), im(n);
    double extreme = 0;
    for (std::size_t k = 0; k < n; ++k) {
        t[k] = fid->firstSeconds + static_cast<double>(k) * fid->stepSeconds;
        re[k] = fid->points[k].real();
        im[k] = fid->points[k].imag();
        extreme = std::max({extreme, std::abs(re[k]), std::abs(im[k])});
    }
    const double span = t.back() > t.front() ? t.back() - t.front() : 1;
    SetVerticalRange(canvas, static_cast<float>(t.front()), static_cast<float>(span), -extreme, extreme);
    canvas.DrawLine(static_cast<float>(t.front()), 0, static_cast<float>(t.back()), 0, kAxisColour);
    DrawTrace(canvas, t, im, kImaginaryColour);
    DrawTrace(canvas, t, re, kRealColour);
    // One whole sentence for each case, each with its plural for the scans.
    const auto scans = static_cast<unsigned long>(std::max(fid->scans, 0));
    const bool array = data.fids.size() > 1;
    std::string pattern;
    if (!array && !fid->overflow)
        // TRANSLATORS: what the Lab's FID graph shows, for a screen reader: %1
        // scans summed, %2 points over %3 seconds.
        pattern = TrN("FID, real part green and imaginary red: %1 scan summed, %2 points over %3 s.",
                      "FID, real part green and imaginary red: %1 scans summed, %2 points over %3 s.", scans);
    else if (!array)
        // TRANSLATORS: what the Lab's FID graph shows, for a screen reader: %1
        // scans summed, %2 points over %3 seconds, clipped by the ADC.
        pattern = TrN("FID, real part green and imaginary red: %1 scan summed, %2 points over %3 s, clipped by the "
                      "ADC.",
                      "FID, real part green and imaginary red: %1 scans summed, %2 points over %3 s, clipped by the "
                      "ADC.",
                      scans);
    else if (!fid->overflow)
        // TRANSLATORS: what the Lab's FID graph shows, for a screen reader: %1
        // scans summed, %2 points over %3 seconds, of array element %4 of %5.
        pattern = TrN("FID, real part green and imaginary red: %1 scan summed, %2 points over %3 s, array element "
                      "%4 of %5.",
                      "FID, real part green and imaginary red: %1 scans summed, %2 points over %3 s, array element "
                      "%4 of %5.",
                      scans);
    else
        // TRANSLATORS: what the Lab's FID graph shows, for a screen reader: %1
        // scans summed, %2 points over %3 seconds, of array element %4 of %5,
        // clipped by the ADC.
        pattern = TrN("FID, real part green and imaginary red: %1 scan summed, %2 points over %3 s, array element "
                      "%4 of %5, clipped by the ADC.",
                      "FID, real part green and imaginary red: %1 scans summed, %2 points over %3 s, array element "
                      "%4 of %5, clipped by the ADC.",
                      scans);
    canvas.SetAccessible(name, Format(pattern, std::to_string(fid->scans), std::to_string(n),
                                      Quantity(t.back() - t.front()), std::to_string(element + 1),
                                      std::to_string(data.fids.size())));
}

PpmWindow SpectrumWindow(const LabForm& lab)
{
    if (lab.spectra.empty()) return {};
    const LabSpectrum& first = lab.spectra.front();
    double high = -1e300, low = 1e300;
    for (const LabSpectrum& s : lab.spectra) {
        for (const PpmRegion& r : LineRegions(s)) {
            high = std::max(high, std::max(r.highPpm, r.lowPpm));
            low = std::min(low, std::min(r.highPpm, r.lowPpm));
        }
    }
    const double edgeHigh = first.PpmAt(0), edgeLow = first.PpmAt(static_cast<double>(first.points.size() - 1));
    if (!(high > low)) return {std::max(edgeHigh, edgeLow), std::min(edgeHigh, edgeLow)};
    const double narrowest = kNarrowestHz / first.sfrq;
    const double centre = (high + low) / 2;
    const double half = std::max((high - low) * 0.55, narrowest / 2);
    return {std::min(centre + half, std::max(edgeHigh, edgeLow)), std::max(centre - half, std::min(edgeHigh, edgeLow))};
}

void PlotLabSpectra(LabForm& lab)
{
    ui::Canvas& canvas = *lab.LabSpectrum;
    canvas.Clear();
    // TRANSLATORS: what a screen reader calls the Lab's graph of the transformed FIDs.
    const std::string name = Tr("Lab spectrum");
    if (lab.spectra.empty()) {
        for (ui::Label* label : lab.LabPpmAxis) label->SetCaption("");
        // TRANSLATORS: wft is typed as it stands.
        canvas.SetAccessible(name, Tr("No spectrum yet: type wft after an experiment."));
        return;
    }
    const PpmWindow w = SpectrumWindow(lab);
    const double range = w.highPpm - w.lowPpm;
    const double gap = range * 0.06;
    const std::size_t m = lab.spectra.size();
    // Each spectrum in its own panel, side by side, x growing to the right
    // as the shift falls.
    std::vector<std::vector<double>> xs(m), ys(m);
    double top = 0, bottom = 0;
    for (std::size_t e = 0; e < m; ++e) {
        const LabSpectrum& s = lab.spectra[e];
        const double panel = static_cast<double>(e) * (range + gap);
        for (std::size_t k = 0; k < s.points.size(); ++k) {
            const double ppm = s.PpmAt(static_cast<double>(k));
            if (ppm > w.highPpm || ppm < w.lowPpm) continue;
            xs[e].push_back(panel + (w.highPpm - ppm));
            ys[e].push_back(s.points[k].real());
            top = std::max(top, ys[e].back());
            bottom = std::min(bottom, ys[e].back());
        }
        // Points run from low to high shift: drawn from the left, high first.
        std::reverse(xs[e].begin(), xs[e].end());
        std::reverse(ys[e].begin(), ys[e].end());
    }
    const double width = static_cast<double>(m) * range + static_cast<double>(m - 1) * gap;
    SetVerticalRange(canvas, 0, static_cast<float>(width), bottom, top);
    for (std::size_t e = 0; e < m; ++e) {
        const double panel = static_cast<double>(e) * (range + gap);
        canvas.DrawLine(static_cast<float>(panel), 0, static_cast<float>(panel + range), 0, kAxisColour);
        DrawTrace(canvas, xs[e], ys[e], kSpectrumColour);
    }
    // The axis under one spectrum: five shifts across it. Under an array's
    // panels, the range that each of them spans.
    for (std::size_t i = 0; i < lab.LabPpmAxis.size(); ++i) {
        const double ppm = w.highPpm - range * static_cast<double>(i) / static_cast<double>(lab.LabPpmAxis.size() - 1);
        std::string caption = PatternText(ppm, 2);
        // TRANSLATORS: the shift at the right end of the axis.
        if (i + 1 == lab.LabPpmAxis.size()) caption = Format(Tr("%1 ppm"), caption);
        if (m > 1) {
            // TRANSLATORS: the shift range under each of an array's panels.
            caption = i == 0 ? Format(Tr("%1 to %2 ppm"), PatternText(w.highPpm, 2), PatternText(w.lowPpm, 2)) : "";
        }
        lab.LabPpmAxis[i]->SetCaption(caption);
    }
    const std::string high = PatternText(w.highPpm, 2), low = PatternText(w.lowPpm, 2);
    const PeakReading peak = TallestPeak(lab.spectra.back());
    const std::string count = std::to_string(m);
    std::string words;
    if (m == 1) {
        words = peak.found
                    // TRANSLATORS: what the graph of the transformed FID shows, for a
                    // screen reader: its shift range, and its tallest line (%3).
                    ? Format(Tr("Spectrum from %1 to %2 ppm; %3."), high, low, PeakText(peak))
                    // TRANSLATORS: what the graph of the transformed FID shows, for a
                    // screen reader: its shift range.
                    : Format(Tr("Spectrum from %1 to %2 ppm."), high, low);
    } else {
        words = peak.found
                    // TRANSLATORS: %1 (two or more) transformed FIDs of an array side by
                    // side, for a screen reader: their shift range, and the tallest
                    // line of the last (%4).
                    ? Format(Tr("%1 spectra side by side, each from %2 to %3 ppm; %4."), count, high, low,
                             PeakText(peak))
                    // TRANSLATORS: %1 (two or more) transformed FIDs of an array side by
                    // side, for a screen reader, and their shift range.
                    : Format(Tr("%1 spectra side by side, each from %2 to %3 ppm."), count, high, low);
    }
    canvas.SetAccessible(name, words);
}

void PlotLabArray(LabForm& lab)
{
    ui::Canvas& canvas = *lab.LabArrayPlot;
    canvas.Clear();
    const LabHeights& h = lab.heights;
    // TRANSLATORS: what a screen reader calls the Lab's graph of an array's heights.
    const std::string name = Tr("Lab array plot");
    if (h.x.empty()) {
        lab.LabArrayAxis->SetCaption("");
        canvas.SetAccessible(name, Tr("No array: its heights appear here after an arrayed experiment."));
        return;
    }
    const auto [xMin, xMax] = std::minmax_element(h.x.begin(), h.x.end());
    const double left = *xMin, span = *xMax > *xMin ? *xMax - *xMin : 1;
    double low = 0, high = 0;
    for (double y : h.heights) {
        low = std::min(low, y);
        high = std::max(high, y);
    }
    const double margin = span * 0.05;
    SetVerticalRange(canvas, static_cast<float>(left - margin), static_cast<float>(span + 2 * margin), low, high);
    canvas.DrawLine(static_cast<float>(left - margin), 0, static_cast<float>(left + span + margin), 0, kAxisColour);
    if (lab.fit.ok) {
        std::vector<double> cx(kFitCurvePoints), cy(kFitCurvePoints);
        for (int k = 0; k < kFitCurvePoints; ++k) {
            cx[static_cast<std::size_t>(k)] = left + span * k / (kFitCurvePoints - 1);
            cy[static_cast<std::size_t>(k)] = FitCurve(lab.fit, cx[static_cast<std::size_t>(k)]);
        }
        DrawTrace(canvas, cx, cy, kFitColour);
    }
    // Each height a small cross, a hundredth of the graph each way.
    const double dx = (span + 2 * margin) / 100, dy = (high - low > 0 ? high - low : 2) / 60;
    for (std::size_t k = 0; k < h.x.size() && k < h.heights.size(); ++k) {
        const auto x = static_cast<float>(h.x[k]), y = static_cast<float>(h.heights[k]);
        canvas.DrawLine(x - static_cast<float>(dx), y, x + static_cast<float>(dx), y, kPointColour);
        canvas.DrawLine(x, y - static_cast<float>(dy), x, y + static_cast<float>(dy), kPointColour);
    }
    const std::string from = Quantity(*xMin), to = Quantity(*xMax);
    // TRANSLATORS: the axis of an array's heights: %1 is the arrayed
    // parameter with its unit, such as "d2 (s)".
    lab.LabArrayAxis->SetCaption(Format(Tr("%1 from %2 to %3"), h.xName, from, to));
    const std::string count = std::to_string(h.heights.size());
    canvas.SetAccessible(name, lab.fit.ok
                                   // TRANSLATORS: what the array's graph shows, for a screen reader:
                                   // %1 heights (one or more) against %2, the arrayed parameter with
                                   // its unit; %5 the fit's result, such as "T1 = 2.03 ± 0.04 s".
                                   ? Format(Tr("%1 heights against %2, from %3 to %4; fitted: %5."), count, h.xName,
                                            from, to, lab.fit.text)
                                   // TRANSLATORS: what the array's graph shows, for a screen reader:
                                   // %1 heights (one or more) against %2, the arrayed parameter with
                                   // its unit.
                                   : Format(Tr("%1 heights against %2, from %3 to %4."), count, h.xName, from, to));
}
