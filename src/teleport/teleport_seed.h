#pragma once

#include "toolkit/random_source.h"

#include <cstdint>

// Seeds a teleportation run with the next seed of the teleportation's runs (run_seeds.h): photon 1's
// direction is drawn from the seed itself, Alice's outcome from a second sequence derived from it, so
// that the one seed decides both and the two stay independent. Returns the seed, which the direction's
// source also keeps.
std::uint32_t seedTeleportRun(RandomSource& polarization, RandomSource& bellOutcome);
