// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartValues.h"
#include "lab/model/Fits.h"
#include "lab/model/LabExperiment.h"
#include "lab/model/Processing.h"

#include <benchmark/benchmark.h>

namespace {

// The start state's magnet with Z1 off by 10, so the isochromats spread
// over 10 Hz, and the start sample.
LabInputs Inputs()
{
    SimulatorState s = StartState();
    s.Z1 = 10;
    return ReadLabInputs(s, 1, 10, 5);
}

// One scan at the full size: 1000 isochromats (eight times as many lines for
// ethanol), 4096 points, noise and ADC.
void BM_LabScan(benchmark::State& state)
{
    const LabInputs in = Inputs();
    LabParameters p;
    p.sample = state.range(0) ? LabSampleKind::Ethanol : LabSampleKind::Water;
    p.np = 4096;
    for (auto _ : state) {
        LabExperiment e(p, in);
        e.RunToEnd();
        benchmark::DoNotOptimize(e.Data().fids[0].points.data());
    }
}
BENCHMARK(BM_LabScan)->ArgName("ethanol")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One slice of the default work, as the form runs it between frames.
void BM_LabSlice(benchmark::State& state)
{
    const LabInputs in = Inputs();
    LabParameters p;
    p.nt = 100000;
    LabExperiment e(p, in);
    for (auto _ : state) benchmark::DoNotOptimize(e.Advance());
}
BENCHMARK(BM_LabSlice)->Unit(benchmark::kMillisecond);

// An inversion-recovery array of eight d2 with four scans each, at the full
// size, from the go to the fit.
void BM_InversionRecoveryArray(benchmark::State& state)
{
    const LabInputs in = Inputs();
    LabParameters p;
    SetLabParameter(p, "seq", "ir");
    SetLabParameter(p, "nt", "4");
    SetLabParameter(p, "d1", "20");
    ArrayLabParameter(p, "d2", "0.1,0.5,1,2,4,7,10,20");
    for (auto _ : state) {
        LabExperiment e(p, in);
        e.RunToEnd();
        const LabFit fit = FitLabData(e.Data(), ProcessingOf(p));
        benchmark::DoNotOptimize(fit.value);
    }
}
BENCHMARK(BM_InversionRecoveryArray)->Unit(benchmark::kMillisecond);

// wft of one FID: weighting, zero-filling to fn, FFT, phase, and the
// tallest peak read off it.
void BM_Transform(benchmark::State& state)
{
    const LabInputs in = Inputs();
    LabParameters p;
    p.fn = static_cast<double>(state.range(0));
    LabExperiment e(p, in, 100);
    e.RunToEnd();
    for (auto _ : state) {
        const LabSpectrum s = TransformElement(e.Data(), 0, ProcessingOf(p));
        benchmark::DoNotOptimize(TallestPeak(s).height);
    }
}
BENCHMARK(BM_Transform)->ArgName("fn")->Arg(8192)->Arg(262144)->Unit(benchmark::kMillisecond);

}  // namespace
