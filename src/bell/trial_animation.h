#pragma once

struct BellSceneState;
class BellMeasurement;

// What an acted-out trial needs from the program around it.
class TrialStage {
  public:
    virtual ~TrialStage() = default;
    // Shows one frame of the scene and handles events; false once the series must end.
    virtual bool frame() = 0;
    // The state of "Pause", read when a hold is entered.
    virtual bool pauseLit() = 0;
    // The end of step 3 (the detectors have taken their settings) and of step 6 (the results are
    // shown), before the next step begins: where a stepped series holds. False once the series must end.
    virtual bool stepEnded(int step) {
        (void)step;
        return true;
    }
};

namespace bell {
constexpr int holdFrames = 99;
}

// Acts out the trial just decided in `trial`: pump photon, the pair separating, the detectors taking
// their settings, a hold, the pair passing the detectors, the results, a hold, the photons leaving
// and the reset, one frame at a time through `stage`. Ends with step 10; returns false (leaving the
// scene where it stood) when the stage says the series must end.
bool animateTrial(BellSceneState& scene, const BellMeasurement& trial, TrialStage& stage);
