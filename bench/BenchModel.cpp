#include "field/FieldModel.h"
#include "simulation/Magnetization.h"
#include "state/SimulatorState.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// The record as start-up leaves it: the shim basis filled, Z0 at 50 and the
// lock at gain 20, power 20, phase 140.
SimulatorState StartState()
{
    SimulatorState s;
    s.Pi = 4 * std::atan(1.0);
    for (int i = 0; i < SimulatorState::kBasisPoints; ++i) ComputeShimBasisRow(s, i);
    s.Z0 = 50;
    s.LockGain = 20;
    s.LockPower = 20;
    s.LockPhase = 140;
    return s;
}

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
    s.PrecessionStep = 0.1;
    ApplyPulse(s);
    int tick = 0;
    for (auto _ : state) {
        const double t = 0.01 * tick;
        tick = tick == 2999 ? 0 : tick + 1;
        const NucleusVectors n = EvolveMagnetization(s, t);
        benchmark::DoNotOptimize(n);
        s.PrecessionPhase += s.PrecessionStep;
    }
}
BENCHMARK(BM_MagnetizationTick);

}  // namespace
