// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lab/model/LabExperiment.h"
#include "lab/model/Processing.h"

#include <string>
#include <vector>

// Non-linear least-squares fits of the Lab's three curves, with the
// uncertainty from the covariance: sigma^2 = the residuals' variance (their
// sum of squares over the points less the parameters) times the diagonal of
// (J^T J)^-1 at the solution. Levenberg-Marquardt from a start found by a
// search over the time constant (or PW90), the amplitudes solved exactly at
// each try. No toolkit.
//   Recovery   y = A - B exp(-t / T1)         inversion recovery, t = d2
//   Decay      y = A exp(-t / T2)             echo array (t = 2 tau), cpmg
//   Nutation   y = A sin(90 degrees pw / PW90)  an array of pw
enum class LabFitModel { None, Recovery, Decay, Nutation };

struct LabFit {
    LabFitModel model = LabFitModel::None;
    bool ok = false;
    std::string text;               // "T1 = 2.03 ± 0.04 s", or why there is no result
    double value = 0, sigma = 0;    // T1 or T2 in s, PW90 in us
    std::vector<double> parameters; // Recovery: A, B, T1; Decay: A, T2; Nutation: A, PW90
    double xScale = 1;              // the model's t = xScale x the plotted x (2 for tau)
};

// Fits a model to points (t in s, or pw in us, already scaled).
LabFit FitModel(LabFitModel model, const std::vector<double>& t, const std::vector<double>& y);

// The fit an experiment asks for: an ir array of d2, an echo array of tau,
// an array of pw, or a cpmg run; the heights from HeightsOf.
LabFit FitLabData(const LabData& data, const LabProcessing& p);

// The fitted curve at a plotted x; 0 without a result.
double FitCurve(const LabFit& fit, double x);

// "T1 = 2.03 ± 0.04 s": the uncertainty to one significant digit (two when
// it begins with 1), the value to the same decimal place.
std::string UncertainValueText(const std::string& name, double value, double sigma, const std::string& unit);
