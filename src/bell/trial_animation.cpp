#include "bell/trial_animation.h"

#include "bell/bell_measurement.h"
#include "bell/bell_scene_state.h"

namespace {

// The setting's name as written above its detector: A, B, C, or for CHSH a, a' and b, b'.
void setLabel(char (&label)[3], bell::Inequality inequality, int detector, int setting) {
    const bool chsh = inequality == bell::Inequality::chsh;
    label[0] = chsh ? "ab"[detector] : "ABC"[setting];
    label[1] = chsh && setting == 1 ? '\'' : '\0';
    label[2] = '\0';
}

// One frame; false once the series must end.
bool frameGoesOn(TrialStage& stage) {
    stage.frame();
    return !stage.runMustEnd();
}

// The end of a step; false when the series was held there and must now end.
bool stepGoesOn(TrialStage& stage, int step) {
    return !(stage.stepFinished(step) && stage.runMustEnd());
}

// Positions are floats advanced by double constants: each sum is rounded back to float and each
// limit is compared in double. That fixes the frame counts of every step.
bool moveTo(double limit, double dx, double dSpread, BellSceneState& scene, TrialStage& stage) {
    while (scene.photonX < limit) {
        if (!frameGoesOn(stage)) return false;
        scene.photonX += dx;
        scene.photonSpread += dSpread;
    }
    return true;
}

bool hold(TrialStage& stage) {
    if (!stage.pauseLit()) return true;
    for (int i = 0; i < bell::holdFrames; ++i)
        if (!frameGoesOn(stage)) return false;
    return true;
}

} // namespace

bool animateTrial(BellSceneState& scene, const BellMeasurement& trial, TrialStage& stage) {
    scene.photonX = -12.0f;
    scene.photonSpread = 0.0f;

    scene.setStep(1); // the pump photon flies to the crystal
    if (!moveTo(-4.0, 0.1, 0, scene, stage)) return false;

    scene.setStep(2); // the pair separates
    if (!moveTo(1.3, 0.1, 0.028, scene, stage)) return false;

    scene.setStep(3); // the detectors take their settings
    scene.shownSetting1 += trial.setting1;
    scene.shownSetting2 += trial.setting2;
    setLabel(scene.settingLabel1, scene.inequality, 0, trial.setting1);
    setLabel(scene.settingLabel2, scene.inequality, 1, trial.setting2);
    if (!moveTo(4.0, 0.1, 0.02, scene, stage)) return false;
    if (!stepGoesOn(stage, 3)) return false;

    scene.setStep(4);
    if (!hold(stage)) return false;

    scene.setStep(5); // the pair passes the detectors
    if (!moveTo(8.1, 0.1, 0.02, scene, stage)) return false;

    scene.setStep(6); // the results are shown
    scene.choosePhotonColours(trial.trialCode);
    scene.lightLamps(trial.trialCode);
    scene.setResultAngle1(bell::detector1Minus(trial.outcome));
    scene.setResultAngle2(bell::detector2Minus(trial.outcome));
    if (!moveTo(10.3, 0.1, 0, scene, stage)) return false;
    if (!stepGoesOn(stage, 6)) return false;

    scene.setStep(7);
    if (!hold(stage)) return false;

    scene.setStep(8); // the photons leave
    if (!moveTo(13.0, 0.1, 0, scene, stage)) return false;

    scene.setStep(9); // back to rest
    scene.shownSetting1 = 0;
    scene.shownSetting2 = 0;
    scene.clearLamps();
    if (!frameGoesOn(stage)) return false;

    scene.setStep(10);
    return true;
}
