// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/FidDisplay.h"

#include "form/Form.h"
#include "field/FieldModel.h"
#include "simulation/Magnetization.h"
#include "state/NumberText.h"
#include "ui/Palette.h"
#include "ui/Canvas.h"
#include "ui/Controls.h"

void PrepareFidPlot(Form& form)
{
    form.PlotFID->SetScaleWidth(static_cast<float>(form.state.AcquisitionTime));
    form.PlotFID->Clear();
    form.graphs.lockTrace.clear();
    form.graphs.fid.clear();
}

void DrawAcquiredSpectrum(Form& form)
{
    const SimulatorState& s = form.state;
    const Colour white = PaletteColour(colour::kWhite);
    form.PlotPeakShape->Clear();
    CellCurve spectrum;
    for (std::size_t k = 0; k < spectrum.value.size(); ++k) spectrum.value[k] = s.MxyAfterPulse * s.CentrePeakShape[k];
    for (int i = 1; i <= kLastBin; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The segment rule reads the peak shape of the last map cell, as the
        // redraw left it; the heights are the centre cell's.
        if (!(s.PeakShape[k] >= 0 || s.PeakShape[k - 1] >= 0)) continue;
        spectrum.drawn.set(k - 1);
        spectrum.drawn.set(k);
        form.PlotPeakShape->DrawLine(static_cast<float>((i - 1) / 10.0 - 5),
                                     static_cast<float>(2 * s.MxyAfterPulse * s.CentrePeakShape[k - 1] - 3),
                                     static_cast<float>(i / 10.0 - 5),
                                     static_cast<float>(2 * s.MxyAfterPulse * s.CentrePeakShape[k] - 3), white);
    }
    // The field graph keeps its drawing, and so its data.
    form.graphs.peak = {spectrum};
    form.graphs.acquiredSpectrum = true;
}

void PlotFidPoint(Form& form, double t, const MagnetizationView& view)
{
    const auto time = static_cast<float>(t);
    const NucleusVectors& n = view.nuclei;
    if (!form.PlotFID->DrawPoint(time, static_cast<float>((n.x1 + n.x2) / 2), PaletteColour(colour::kWhite))) return;
    form.graphs.fid.push_back({time, view.mx, view.my});
}

void WriteTimeReadout(Form& form, double t)
{
    form.TimeLabel->SetCaption(PatternText(Floor(10 * t + 0.5) / 10, 1));
}

void WriteMxReadout(Form& form, double mx)
{
    form.MxLabel->SetCaption(PatternText(mx, 2));
}
