// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lab/model/Fits.h"
#include "lab/model/LabExperiment.h"
#include "lab/model/Processing.h"

#include <string>

// The Lab's results as text for other programs: JCAMP-DX 5.01 (CR LF line
// ends, "." as the decimal point, every number in the digits that read back
// the same double) and CSV. Pure text; saving is the caller's. No toolkit.

// One element's FID as NMR FID: an NTUPLES block with the real and the
// imaginary page on a uniform time axis (FIRST, the dwell as the X FACTOR,
// NPOINTS), the observe frequency from sfrq and the nucleus from tn. Empty
// for an element that does not exist.
std::string LabFidJcamp(const LabData& data, int element, const std::string& title);

// A spectrum as NMR SPECTRUM: real and imaginary pages on a Hz axis counted
// from 0 ppm (so Hz / observe frequency is the shift in ppm), with the
// point at the receiver's centre named in .SHIFT REFERENCE as 4.7 ppm.
std::string LabSpectrumJcamp(const LabSpectrum& s, const std::string& nucleus, const std::string& title);

// Every element of an array as one file: a LINK block holding one NMR FID
// block per element, each titled with its arrayed value.
std::string LabArrayJcamp(const LabData& data, const std::string& title);

// The array plot as CSV: the arrayed value (or the echo time), the height,
// and the fitted curve there when there is a fit.
std::string LabArrayCsv(const LabHeights& heights, const LabFit& fit);
