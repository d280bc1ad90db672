// SPDX-License-Identifier: GPL-3.0-or-later
#include "field/RedrawShimAndLock.h"

#include "form/Form.h"
#include "field/FieldModel.h"
#include "state/NumberText.h"
#include "ui/Palette.h"
#include "ui/Canvas.h"
#include "ui/Controls.h"
#include "ui/Timer.h"
#include "ui/Windowless.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float kLockTraceWidth = 30;
constexpr float kBarTwips = 5295;  // a full bar exactly covers its outline
constexpr int kFirstBarColour = colour::kLightBlue;

void SetView(ui::Canvas& canvas, bool intensityView)
{
    if (intensityView) canvas.SetScale(-5, 5, 10, -10);
    else canvas.SetScale(-15, 15, 30, -30);
}

void DrawGrid(Form& form)
{
    const Colour grey = PaletteColour(colour::kGrey);
    for (float g : {-15.0f, -5.0f, 5.0f, 15.0f}) {
        form.PlotPeakShape->DrawLine(g, -15, g, 15, grey);
        form.PlotPeakShape->DrawLine(-15, g, 15, g, grey);
        form.PlotBField->DrawLine(g, -15, g, 15, grey);
        form.PlotBField->DrawLine(-15, g, 15, g, grey);
    }
}

void DrawCell(Form& form, const MapCell& cell)
{
    const Colour white = PaletteColour(colour::kWhite);
    const double xo = 10.0 * cell.dx, yo = 10.0 * cell.dy;
    for (int i = kFirstFieldPoint + 1; i <= kLastPoint; ++i) {
        const auto k = static_cast<std::size_t>(i);
        form.PlotBField->DrawLine(static_cast<float>(cell.field[k - 1] + xo),
                                  static_cast<float>((i - 1) / 10.0 + yo - 5),
                                  static_cast<float>(cell.field[k] + xo), static_cast<float>(i / 10.0 + yo - 5),
                                  white);
    }
    for (int i = 1; i <= kLastBin; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (!cell.segmentDrawn.test(k)) continue;
        form.PlotPeakShape->DrawLine(static_cast<float>((i - 1) / 10.0 + xo - 5),
                                     static_cast<float>(2 * cell.peak[k - 1] + yo - 3),
                                     static_cast<float>(i / 10.0 + xo - 5),
                                     static_cast<float>(2 * cell.peak[k] + yo - 3), white);
    }
}

// The lock trace: flat up to t = 5, then a cosine whose rate tells how far the
// peak maximum lies from the lock bin.
void DrawLockTrace(Form& form, const LockReading& lock)
{
    const Colour white = PaletteColour(colour::kWhite);
    const int offset = lock.imax - kLockBin;
    auto exact = [&](int t) { return lock.amp * std::cos(offset * t / 50.0); };
    auto height = [&](int t) { return static_cast<float>(exact(t)); };
    form.PlotFID->DrawLine(0, 0, 5, 0, white);
    form.PlotFID->DrawLine(5, 0, 5, height(1), white);
    for (int t = 5; t <= 29; ++t) {
        form.PlotFID->DrawLine(static_cast<float>(t), height(t - 5), static_cast<float>(t + 1), height(t - 4), white);
    }
    // The trace as data: the flat start, then the cosine at every second.
    std::vector<TracePoint>& trace = form.graphs.lockTrace;
    trace = {{0, 0}, {5, 0}};
    for (int t = 5; t <= 30; ++t) trace.push_back({static_cast<double>(t), exact(t - 5)});
}

// The curves of the field and peak graphs as data: the nine cells of the map,
// or the centre cell alone in the single-peak view, where the others lie
// outside the graphs.
void KeepCurves(Form& form, const RedrawModel& model, bool intensityView, const std::string& xShim,
                const std::string& yShim)
{
    GraphData& g = form.graphs;
    g.field.clear();
    g.peak.clear();
    g.acquiredSpectrum = false;
    g.xShim = intensityView ? std::string() : xShim;
    g.yShim = intensityView ? std::string() : yShim;
    for (const MapCell& cell : model.cells) {
        if (intensityView && (cell.dx != 0 || cell.dy != 0)) continue;
        CellCurve field{cell.dx, cell.dy, {}, {}};
        for (int i = kFirstFieldPoint; i <= kLastPoint; ++i) {
            field.value[static_cast<std::size_t>(i)] = cell.field[static_cast<std::size_t>(i)];
            field.drawn.set(static_cast<std::size_t>(i));
        }
        g.field.push_back(field);
        CellCurve peak{cell.dx, cell.dy, cell.peak, {}};
        for (int i = 1; i <= kLastBin; ++i) {
            if (!cell.segmentDrawn.test(static_cast<std::size_t>(i))) continue;
            peak.drawn.set(static_cast<std::size_t>(i - 1));
            peak.drawn.set(static_cast<std::size_t>(i));
        }
        g.peak.push_back(peak);
    }
}

void ShowLockLevel(Form& form, const LockReading& lock)
{
    if (!lock.saturated) {
        const double level = lock.level;
        form.LockLevel->SetWidth(static_cast<float>(kBarTwips * level / kSaturationLevel));
        form.Info->SetCaption(PlainText(lock.readout));
        const double fifths = level / 3;
        form.LockLevelX5->SetWidth(static_cast<float>(kBarTwips * (fifths - Floor(fifths))));
        form.LockLevelX5->SetFillColour(PaletteColour(static_cast<int>(Floor(fifths)) + kFirstBarColour));
    } else {
        form.LockLevel->SetWidth(kBarTwips);
        form.LockLevelX5->SetWidth(kBarTwips);
        form.Info->SetCaption("100");
    }
}

}  // namespace

void DrawRedrawModel(Form& form, const RedrawModel& model, bool intensityView)
{
    if (!intensityView) DrawGrid(form);
    // All nine cells are drawn in both views: in the single-peak view the
    // outer cells fall outside the canvases, except where an extreme field
    // carries a curve into sight, as it would on the map.
    for (const MapCell& cell : model.cells) DrawCell(form, cell);
    KeepCurves(form, model, intensityView, form.ShimXLabel->Caption(), form.ShimYLabel->Caption());
    form.graphs.fid.clear();
    DrawLockTrace(form, model.lock);
    ShowLockLevel(form, model.lock);
}

void RedrawShimAndLock(Form& form)
{
    form.Timer1->SetEnabled(false);
    form.LockFID->SetCaption(kLockTitle);
    form.PlotFID->SetScaleWidth(kLockTraceWidth);
    form.PlotFID->Clear();
    form.PlotBField->Clear();
    form.PlotPeakShape->Clear();
    for (ui::Line* rod : {form.Nucleus1, form.Nucleus1xy}) rod->SetVisible(false);
    for (ui::Shape* tip : {form.Nucleus1N, form.Nucleus1Nxy}) tip->SetVisible(false);
    for (ui::Line* rod : {form.Nucleus2, form.Nucleus2xy}) rod->SetVisible(false);
    for (ui::Shape* tip : {form.Nucleus2N, form.Nucleus2Nxy}) tip->SetVisible(false);

    const std::string xCaption = form.ShimXLabel->Caption();
    const bool intensityView = xCaption == kIntensityView;
    SetView(*form.PlotPeakShape, intensityView);
    SetView(*form.PlotBField, intensityView);

    static RedrawModel model;  // large; one redraw at a time on the UI thread
    ComputeRedrawModel(form.state, ShimOnAxis(xCaption), ShimOnAxis(form.ShimYLabel->Caption()), model);
    DrawRedrawModel(form, model, intensityView);
}

void Form_Activate(Form& form)
{
    RedrawShimAndLock(form);
}
