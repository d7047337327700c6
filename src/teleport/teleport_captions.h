#pragma once

#include <string>

struct TeleportModel;

// What a stepped teleportation run says at the end of each of its ten steps: what just happened, with
// the values the run's model recorded, and what comes next: photon 1's polarization (drawn in step 1,
// told from step 7 on) and Alice's Bell-measurement outcome (drawn in step 8). In the language of the
// session.
std::string teleportCaption(int step, const TeleportModel& run);

// Shown while "Steps" is lit and no run has started; it names the description's key too.
std::string teleportStepsHint();
