#pragma once

#include "teleport/teleport_model.h"

// A teleportation model holding what a run drew, as the captions read it: photon 1 at `angle` degrees
// (a multiple of 30) and Alice's outcome m.
inline TeleportModel drawnRun(int angle, int outcome) {
    TeleportModel run;
    run.polarization = angle / 30;
    run.bellOutcome = outcome;
    return run;
}
