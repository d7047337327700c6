#pragma once

#include "bell/bell_measurement.h"
#include "toolkit/preset_colour.h"
#include "toolkit/shapes.h"

#include <cstdint>

namespace bell {
// The colour of a result: A red "+" / blue "-", B brown / magenta, C green / yellow.
PresetColour resultColour(int setting, bool minus);
// Lamp index on the dials: detector (0 or 1) x 6 + 3 for "+" + setting.
inline int lampIndex(int detector, int setting, bool minus) {
    return detector * 6 + (minus ? 0 : 3) + setting;
}
// A trial code s1 * 100 + s2 * 10 + outcome with settings 0..2 and outcome 0..3.
bool validTrialCode(int trialCode);
} // namespace bell

// What the Bell scene shows: the animation step, the photons, the detector settings, the lamps and
// the lighting. The series and the "Count" switch write it; the scene only reads it when it draws.
struct BellSceneState {
    BellSceneState();

    void setStep(int n) { step = n; }
    // All twelve lamps white (unlit).
    void clearLamps();
    // Photon colours and the two lamps for a trial code; any other code changes nothing.
    void choosePhotonColours(int trialCode);
    void lightLamps(int trialCode);
    void setResultAngle1(bool minus) { resultAngle1 = minus ? 90 : 0; }
    void setResultAngle2(bool minus) { resultAngle2 = minus ? 90 : 0; }
    // Bright animation lighting or the dim lighting of counting mode, by `brightLighting`.
    void applyLighting();
    // The direction, in degrees, that a detector (0 or 1) shows for one of its settings, and for the
    // setting it shows now.
    double settingAngle(int detector, int setting) const {
        return bell::settingAngle(inequality, detector, setting);
    }
    double shownAngle(int detector) const {
        return settingAngle(detector, detector == 0 ? shownSetting1 : shownSetting2);
    }

    int step = 0; // 0 until the first animated trial: no photon is drawn
    int resultAngle1 = 0;
    int resultAngle2 = 0;
    int shownSetting1 = 0;
    int shownSetting2 = 0;
    // The inequality whose settings the detectors and dials show: three directions 30 degrees apart,
    // or CHSH's two per detector (0 and 45 degrees, 22.5 and 67.5 degrees).
    bell::Inequality inequality = bell::Inequality::threeSettings;
    bool brightLighting = true;
    float ambientLevel = 0.1f;
    float diffuseLevel = 0.6f;
    float specularLevel = 1.0f;
    float photonX = 0;
    float photonSpread = 0;
    char settingLabel1[3] = ""; // "A", "B", "C", or CHSH's "a", "a'"
    char settingLabel2[3] = ""; // "A", "B", "C", or CHSH's "b", "b'"
    PolarizationArrow arrow1;
    PolarizationArrow arrow2;
    PresetColour photonColour1;
    PresetColour photonColour2;
    PresetColour lamps[12];
    int stippleFactor = 1;
    std::uint16_t stipplePattern = 0x00FF;
};
