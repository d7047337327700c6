#pragma once

#include "toolkit/preset_colour.h"
#include "toolkit/shapes.h"

#include <string>

// Alice's Bell-measurement outcome m: the two bits she sends, the dial angle (degrees) that points
// Bob's dial at operation m, the Bell state she found photons 1 and 2 in, and the operation on
// photon 3 that gives it photon 1's polarization.
struct TeleportOutcome {
    const char* message;
    int dialTarget;
    const char* bellState; // Phi+, Phi-, Psi+ or Psi-
    const char* operation; // I (none), Z (V's sign turned), X (H and V swapped) or XZ (Z, then X)
};
extern const TeleportOutcome teleportOutcomes[4];

// Photon 3's polarization in degrees (0 to 179) once Alice has found outcome m, before Bob's
// operation, for photon 1 polarized at `angle` degrees: photon 1's own (I), mirrored about the
// horizontal (Z: -angle), mirrored about the 45-degree line (X: 90 - angle), or turned by 90 degrees
// (XZ). Bob's operation m brings it back to `angle`.
int photon3AngleBeforeOperation(int outcome, int angle);

// The length of the pump pulse: the distance between its two spheres.
constexpr float pumpPulseLength = 0.8f;
// Where the pump pulse turns back in front of the mirror: the end of step 2.
constexpr float pumpTurn = 0.55f;

// The Bell state photons 2 and 3 leave the crystal in.
extern const char* const teleportPairState;

// The line under the controls once a run has ended: Bob's photon has photon 1's polarization, at the
// angle the run drew, and the outcome and operation that made it so. `angle` in degrees.
std::string teleportEndLine(int outcome, int angle);

// What the teleportation scene shows of the experiment. The sequence writes it; the scene only reads
// it. Positions are scene units: x to the right (Alice negative, Bob positive), z along the optical
// axis, photons flying in the plane y = -0.5.
struct TeleportModel {
    TeleportModel();

    void setStep(int s) { step = s; }
    void growHelix(float d) { helixLength += d; }
    void tiltHelix(float d) { helixTilt += d; }
    void resetDial() { bobDialAngle = 48; }
    void applyDial() { bobDialAngle = bobDialTarget; }
    // Records Alice's outcome m, lights her lamp m and aims Bob at operation m.
    void showBellOutcome(int m);
    // Photon 1's polarization in degrees.
    int angle() const { return polarization * 30; }
    // On its way back from the mirror (step 3) the pump pulse is drawn, as on its way in (step 1), as
    // two spheres a pulse length apart once the rear one has turned at the mirror too: from then on
    // it trails the front one, at pumpZ, into the crystal.
    bool returningPulseWhole() const;

    // What the run drew: photon 1's polarization direction k (0-5, at k x 30 degrees) in step 1, and
    // Alice's Bell-measurement outcome m (0-3) in step 8. Both 0 before the first run.
    int polarization = 0;
    int bellOutcome = 0;
    const char* message = "";
    int step = 0; // 0 before the first run, 1-10 running, 11 finished
    int bobDialTarget = 48;
    int bobDialAngle = 48;
    float pumpX = 0, pumpZ = 0;
    float photon2X = 0, photon2Z = 0;
    float photon3X = 0, photon3Z = 0;
    float photon1X = 0, photon1Z = 0;
    float photon4X = 0, photon4Z = 0;
    float outputZ = 0;
    float messageX = 0, messageY = 0, messageZ = 0;
    float helixLength = 0;
    float helixTilt = 0; // degrees
    PolarizationArrow outputArrow;
    PresetColour aliceLamps[4];
    PresetColour channelColour;
    PresetColour bobLamp;
};
