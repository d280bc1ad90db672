// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartValues.h"
#include "field/FieldModel.h"
#include "simulation/Magnetization.h"
#include "state/SimulatorState.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Arguments: the shims on the X and Y axes (0 for none).
void BM_RedrawModel(benchmark::State& state)
{
    SimulatorState s = StartState();
    const int xShim = static_cast<int>(state.range(0));
    const int yShim = static_cast<int>(state.range(1));
    static RedrawModel model;
    for (auto _ : state) {
        ComputeRedrawModel(s, xShim, yShim, model);
        benchmark::DoNotOptimize(model);
        benchmark::ClobberMemory();
    }
}
// The single-peak view (X caption names no shim, Y axis Z4) and the map of Z1
// against Z2.
BENCHMARK(BM_RedrawModel)->ArgNames({"xShim", "yShim"})->Args({0, 4})->Args({1, 2});

// One tick's worth of the model: the magnetization t seconds after a 90 degree
// pulse on the start sample (T1 10 s, T2 5 s, PW90 1 us), t stepping by 10 ms
// through a 30 s acquisition.
void BM_MagnetizationTick(benchmark::State& state)
{
    SimulatorState s = StartState();
    s.T1 = 10;
    s.T2 = 5;
    s.PW90 = 1;
    s.PulseWidth = 1;
    ApplyPulse(s);
    int tick = 0;
    for (auto _ : state) {
        const double t = 0.01 * tick;
        tick = tick == 2999 ? 0 : tick + 1;
        const MagnetizationView view = EvolveMagnetization(s, t);
        benchmark::DoNotOptimize(view);
        s.PrecessionPhase += s.PrecessionStep;
    }
}
BENCHMARK(BM_MagnetizationTick);

}  // namespace
