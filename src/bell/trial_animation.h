#pragma once

#include "toolkit/stepped_run.h"

struct BellSceneState;
class BellMeasurement;

// What an acted-out trial needs from the program around it: frames, "Pause", whether the series must
// end (asked after every frame), and the end of step 3 (the detectors have taken their settings) and
// of step 6 (the results are shown), where a stepped series holds.
class TrialStage : public SteppedRunHost<int> {
  public:
    virtual ~TrialStage() = default;
    // Shows one frame of the scene and handles events.
    virtual void frame() = 0;
    // The state of "Pause", read when a hold is entered.
    virtual bool pauseLit() = 0;
};

namespace bell {
constexpr int holdFrames = 99;
}

// Acts out the trial just decided in `trial`: pump photon, the pair separating, the detectors taking
// their settings, a hold, the pair passing the detectors, the results, a hold, the photons leaving
// and the reset, one frame at a time through `stage`. Ends with step 10; returns false (leaving the
// scene where it stood) as soon as the stage says the series must end.
bool animateTrial(BellSceneState& scene, const BellMeasurement& trial, TrialStage& stage);
