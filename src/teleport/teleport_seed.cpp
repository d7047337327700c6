/*
 * Takes one seed per run and starts both random sources from it, so it fixes both draws.
 */
#include "teleport/teleport_seed.h"

#include "toolkit/run_seeds.h"

std::uint32_t seedTeleportRun(RandomSource& polarization, RandomSource& bellOutcome) {
    const std::uint32_t seed = runSeeds(Demonstration::teleport).next();
    polarization.reseed(seed);
    bellOutcome.reseed(derivedSeed(seed, 1));
    return seed;
}
