#include "bb84/many_photons.h"

#include <benchmark/benchmark.h>

namespace {

// The many-photon run at its largest, 1,000,000 photons, with an eavesdropper on part of the line and
// noise, so that every kind of draw is made. The goal is under a second.
void BM_Bb84ManyPhotons(benchmark::State& state) {
    RandomSource random;
    random.setState(2026);
    for (auto _ : state) {
        ManyPhotonRun run = runManyPhotons(mostPhotons, 0.5, 0.05, random);
        benchmark::DoNotOptimize(run.secretKey);
    }
    state.counters["photons"] = mostPhotons;
}
BENCHMARK(BM_Bb84ManyPhotons)->Unit(benchmark::kMillisecond);

} // namespace
