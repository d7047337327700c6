/*
 * Turns a trial code into what the scene shows: two photon colours and two lit lamps, both taken
 * from resultColour so that a photon matches its lamp. A code is checked before its digits are
 * used, and a refused one leaves the state as it was.
 */
#include "bell/bell_scene_state.h"

#include "bell/bell_measurement.h"

#include <initializer_list>

namespace bell {

PresetColour resultColour(int setting, bool minus) {
    PresetColour colour;
    switch (setting) {
    case 0:
        minus ? colour.setBlue() : colour.setRed();
        break;
    case 1:
        minus ? colour.setMagenta() : colour.setBrown();
        break;
    // Every setting other than 0 and 1 lands here, so the range must be checked beforehand.
    default:
        minus ? colour.setYellow() : colour.setGreen();
        break;
    }
    return colour;
}

bool validTrialCode(int trialCode) {
    // Division truncates toward zero: -1 would give settings 0 and 0 and outcome -1, which pass
    // the upper limits below.
    if (trialCode < 0) return false;
    // Not reduced modulo 10, so 1000 gives setting 10 and is refused.
    const int setting1 = trialCode / 100;
    const int setting2 = trialCode / 10 % 10;
    const int outcome = trialCode % 10;
    return setting1 < settingCount && setting2 < settingCount && outcome < outcomeCount;
}

} // namespace bell

BellSceneState::BellSceneState() {
    // A new scene shows every lamp in its result colour.
    for (int detector = 0; detector < 2; ++detector)
        for (int setting = 0; setting < bell::settingCount; ++setting)
            for (bool minus : {true, false})
                lamps[bell::lampIndex(detector, setting, minus)] = bell::resultColour(setting, minus);
}

void BellSceneState::clearLamps() {
    for (PresetColour& lamp : lamps)
        lamp.setWhite();
}

void BellSceneState::choosePhotonColours(int trialCode) {
    if (!bell::validTrialCode(trialCode)) return;
    const int outcome = trialCode % 10;
    photonColour1 = bell::resultColour(trialCode / 100, bell::detector1Minus(outcome));
    photonColour2 = bell::resultColour(trialCode / 10 % 10, bell::detector2Minus(outcome));
}

void BellSceneState::lightLamps(int trialCode) {
    if (!bell::validTrialCode(trialCode)) return;
    const int setting1 = trialCode / 100;
    const int setting2 = trialCode / 10 % 10;
    const int outcome = trialCode % 10;
    const bool minus1 = bell::detector1Minus(outcome);
    const bool minus2 = bell::detector2Minus(outcome);
    // Other lamps stay lit until clearLamps. Setting 1 with "+" lights 0 + 3 + 1 = 4 here.
    lamps[bell::lampIndex(0, setting1, minus1)] = bell::resultColour(setting1, minus1);
    lamps[bell::lampIndex(1, setting2, minus2)] = bell::resultColour(setting2, minus2);
}

void BellSceneState::applyLighting() {
    // Changing brightLighting has no effect on the levels until this runs.
    if (brightLighting) {
        ambientLevel = 0.1f;
        diffuseLevel = 0.6f;
        specularLevel = 1.0f;
    } else {
        ambientLevel = 0.0f;
        diffuseLevel = 0.1f;
        specularLevel = 0.3f;
    }
}
