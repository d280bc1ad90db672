// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

struct LabForm;

// The Lab's three graphs, drawn from its state: the FID being acquired (or
// the last one), the spectra side by side over the region that holds their
// lines with the ppm axis under them, and an array's heights with the fitted
// curve. Each also says in words what it shows, for screen readers.
void PlotLabFid(LabForm& lab);

// The element the Lab shows: the one being acquired, else the last with
// scans; -1 when none has any.
int ShownElement(const LabForm& lab);
void PlotLabSpectra(LabForm& lab);
void PlotLabArray(LabForm& lab);

// The shift range the spectrum graph shows, high ppm at the left as NMR
// spectra are drawn.
struct PpmWindow {
    double highPpm = 0, lowPpm = 0;
};
PpmWindow SpectrumWindow(const LabForm& lab);
