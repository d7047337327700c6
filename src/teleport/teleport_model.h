#pragma once

#include "toolkit/preset_colour.h"
#include "toolkit/shapes.h"

// Alice's Bell-measurement outcome m: the two bits she sends and the dial angle (degrees) that points
// Bob's dial at operation m.
struct TeleportOutcome {
    const char* message;
    int dialTarget;
};
extern const TeleportOutcome teleportOutcomes[4];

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
    // Lights Alice's lamp m and aims Bob at operation m.
    void showBellOutcome(int m);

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
