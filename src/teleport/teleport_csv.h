#pragma once

#include "toolkit/csv.h"
#include "toolkit/random_source.h"

#include <cstdint>
#include <string>
#include <vector>

// What one finished teleportation decided: the seed it was run with, photon 1's angle in degrees and
// Alice's outcome m (0-3).
struct TeleportRunRecord {
    std::uint32_t seed;
    int angle;
    int outcome;
};

// The record of the run the two sources have just drawn (seeded by seedTeleportRun).
TeleportRunRecord teleportRunRecord(const RandomSource& polarization, const RandomSource& bellOutcome);

// Photon 3's polarization in degrees (0 to 179) once Bob has applied the operation of outcome m.
int bobAngleAfterOperation(int outcome, int angle);

// Finished teleportations as CSV (toolkit/csv.h): after the preamble (whose seed is the last run's), one
// record per run, numbered from 1:
//   run,angle,outcome,bell_state,operation,bob_angle,seed      1,60,2,Phi-,X,60,1234
// with the Bell state Alice found, Bob's operation, photon 3's angle after it, and the run's own seed.
std::string teleportCsv(const std::vector<TeleportRunRecord>& runs, const csv::Preamble& preamble);
