#include "simulation/FidDisplay.h"

#include "form/Form.h"
#include "field/FieldModel.h"
#include "state/NumberText.h"
#include "ui/Palette.h"
#include "ui/Canvas.h"
#include "ui/Controls.h"

void PrepareFidPlot(Form& form)
{
    form.PlotFID->SetScaleWidth(static_cast<float>(form.state.AcquisitionTime));
    form.PlotFID->Clear();
}

void DrawAcquiredSpectrum(Form& form)
{
    const SimulatorState& s = form.state;
    const Colour white = PaletteColour(colour::kWhite);
    form.PlotPeakShape->Clear();
    for (int i = 1; i <= kLastBin; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The segment rule reads the peak shape of the last map cell, as the
        // redraw left it; the heights are the centre cell's.
        if (!(s.PeakShape[k] >= 0 || s.PeakShape[k - 1] >= 0)) continue;
        form.PlotPeakShape->DrawLine(static_cast<float>((i - 1) / 10.0 - 5),
                                     static_cast<float>(2 * s.MxyAfterPulse * s.CentrePeakShape[k - 1] - 3),
                                     static_cast<float>(i / 10.0 - 5),
                                     static_cast<float>(2 * s.MxyAfterPulse * s.CentrePeakShape[k] - 3), white);
    }
}

void PlotFidPoint(Form& form, double t, double meanX)
{
    form.PlotFID->DrawPoint(static_cast<float>(t), static_cast<float>(meanX), PaletteColour(colour::kWhite));
}

void WriteTimeReadout(Form& form, double t)
{
    form.TimeLabel->SetCaption(PatternText(Floor(10 * t + 0.5) / 10, 1));
}

void WriteMxReadout(Form& form, double mx)
{
    form.MxLabel->SetCaption(PatternText(mx, 2));
}
