// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct Form;
struct MagnetizationView;

// Stretches the FID graph's horizontal axis to the acquisition time and clears
// it, and the data it held.
void PrepareFidPlot(Form& form);

// The acquired spectrum: the centre peak shape scaled by the transverse
// magnetization the pulse left, drawn about the baseline y = -3.
void DrawAcquiredSpectrum(Form& form);

// One white point at (t, mean x component of the two nuclei). A point the
// graph keeps (the first on its pixel) is also kept as data, with the mean y
// component: the FID's two parts as fractions of the full magnetization.
void PlotFidPoint(Form& form, double t, const MagnetizationView& view);

// t to tenths of a second ("0.0"), and Mx from -1 to 1 ("0.00").
void WriteTimeReadout(Form& form, double t);
void WriteMxReadout(Form& form, double mx);
