/*
 * Plays a teleportation as ten steps driven by two tables: one says which fields move by how much
 * in each step, the other which field ends it. Entering a step may set starting values or draw a
 * random number; the loop then asks the surface whether to go on, tests the end, draws a frame and
 * applies the changes. Fields carry over from step to step in the model the scene draws from, so
 * changing an early amount shifts later steps.
 */
#include "teleport/teleport_sequence.h"

namespace {

using Field = float TeleportModel::*;

// One row of per-frame changes: amounts for steps 1 to 10, 0 where the field does not move. Plain
// fields add the double amount and store the float; the helix is grown and tilted by float amounts.
struct FrameChange {
    Field field;
    // Each row sets either this or field and leaves the other null; when this is set, field is not
    // touched.
    void (TeleportModel::*addFloat)(float);
    double perStep[TeleportSequence::lastStep];
};

const FrameChange frameChanges[] = {
    {&TeleportModel::pumpZ, nullptr, {-0.06, -0.06, +0.06, 0, 0, 0, 0, 0, 0, 0}},
    {&TeleportModel::photon2X, nullptr, {0, -0.016, -0.016, -0.016, -0.016, -0.028, -0.028, 0, 0, 0}},
    {&TeleportModel::photon2Z, nullptr, {0, -0.055, -0.055, -0.055, -0.055, +0.042, +0.042, 0, 0, 0}},
    {&TeleportModel::photon3X,
     nullptr,
     {0, +0.015, +0.015, +0.014, +0.014, +0.014, +0.014, +0.014, +0.014, 0}},
    {&TeleportModel::photon3Z, nullptr, {0, -0.055, -0.055, -0.055, -0.055, -0.05, -0.05, -0.05, -0.05, 0}},
    {&TeleportModel::photon1X, nullptr, {0, 0, 0, -0.03, -0.03, -0.03, -0.03, 0, 0, 0}},
    {&TeleportModel::photon1Z, nullptr, {0, 0, 0, +0.06, -0.031, -0.031, -0.031, 0, 0, 0}},
    {&TeleportModel::photon4X, nullptr, {0, 0, 0, +0.03, +0.03, 0, 0, 0, 0, 0}},
    {&TeleportModel::photon4Z, nullptr, {0, 0, 0, +0.06, +0.06, 0, 0, 0, 0, 0}},
    {nullptr, &TeleportModel::growHelix, {0, +0.002, +0.01, +0.016, +0.013, +0.025, +0.03, 0, 0, 0}},
    {nullptr, &TeleportModel::tiltHelix, {0, 0, 0, 0, 0, +0.75, +0.24, 0, 0, 0}},
    {&TeleportModel::messageX, nullptr, {0, 0, 0, 0, 0, 0, 0, +0.03, +0.05, 0}},
    {&TeleportModel::messageY, nullptr, {0, 0, 0, 0, 0, 0, 0, +0.02, 0, 0}},
    {&TeleportModel::messageZ, nullptr, {0, 0, 0, 0, 0, 0, 0, -0.006, 0, 0}},
    {&TeleportModel::outputZ, nullptr, {0, 0, 0, 0, 0, 0, 0, 0, 0, +0.07}},
};

// A step ends when its field reaches the limit, compared as stored float against the double.
struct StepEnd {
    Field field;
    bool atOrBelow;
    double limit;
};

// The field must move towards its limit in frameChanges for the same step, or the step lasts until
// the surface ends the run. Step 9 is timed by messageX although the scene no longer draws the
// message then.
const StepEnd stepEnds[TeleportSequence::lastStep] = {
    {&TeleportModel::pumpZ, true, 1.9},      {&TeleportModel::pumpZ, true, 0.55},
    {&TeleportModel::pumpZ, false, 1.9},     {&TeleportModel::photon2Z, true, -1.3},
    {&TeleportModel::photon2Z, true, -2.05}, {&TeleportModel::photon2Z, false, -0.75},
    {&TeleportModel::photon2Z, false, 0.8},  {&TeleportModel::messageX, false, 1.45},
    {&TeleportModel::messageX, false, 2.1},  {&TeleportModel::outputZ, false, -2.0},
};

} // namespace

void TeleportSequence::play() {
    model_.helixLength = 0;
    model_.helixTilt = 0;
    model_.setStep(1);
    // ended_ stays set once a run is broken off, so playing again takes a new object.
    for (int step = 1; step <= lastStep && !ended_; ++step) {
        enterStep(step);
        for (;;) {
            if (surface_.runMustEnd()) {
                ended_ = true;
                break;
            }
            if (stepEnded(step)) {
                // A held run shows this step as it ends until it goes on, or ends there.
                if (surface_.stepFinished(step) && surface_.runMustEnd()) {
                    ended_ = true;
                    break;
                }
                // Step 10 leaves the model at 11, where the scene goes on drawing the output
                // arrow.
                model_.setStep(step + 1);
                break;
            }
            // Drawing first gives the entry positions a frame of their own. Step 1 moves pumpZ
            // from 9.3 down by 0.06 a frame, so it takes 124 frames to pass 1.9 and ends near
            // 1.86.
            surface_.drawFrame();
            applyFrameChanges(step);
        }
    }
}

void TeleportSequence::enterStep(int step) {
    TeleportModel& m = model_;
    switch (step) {
    case 1:
        polarization_.setRange(6);
        polarization_.next();
        // The scene turns the polarizer by the value times 30 degrees, so 4 gives 120. The text is
        // made now but shown only from step 7, when the legend reveals the direction too.
        polarization_.formatScaled(30);
        m.polarization = polarization_.value();
        for (PresetColour& lamp : m.aliceLamps)
            lamp.setGrey();
        m.pumpX = -0.2;
        m.pumpZ = 9.3;
        m.resetDial();
        surface_.showAngle("");
        break;
    case 2:
        m.pumpZ -= 0.8;
        m.photon2X = -0.2;
        m.photon2Z = 1.9;
        m.photon3X = -0.2;
        m.photon3Z = 1.9;
        break;
    case 4:
        m.photon1X = -0.2;
        m.photon1Z = m.pumpZ;
        m.photon4X = -0.2;
        m.photon4Z = m.photon1Z;
        break;
    case 7:
        surface_.showAngle(polarization_.text());
        break;
    case 8: {
        m.channelColour.setWhite();
        bellOutcome_.setRange(4);
        bellOutcome_.next();
        int outcome = bellOutcome_.value();
        m.message = teleportOutcomes[outcome].message;
        m.showBellOutcome(outcome);
        m.messageX = -1.6;
        m.messageY = 4.4;
        m.messageZ = 1.14;
        break;
    }
    case 9:
        m.bobLamp.setWhite();
        break;
    case 10:
        m.channelColour.setGrey();
        m.bobLamp.setGrey();
        m.applyDial();
        m.outputArrow.colour.setPreset(polarization_.value());
        m.outputZ = -11.0;
        break;
    default:
        break;
    }
}

bool TeleportSequence::stepEnded(int step) const {
    const StepEnd& end = stepEnds[step - 1];
    // As a float, 1.9 is slightly below the double 1.9, so a pumpZ stored as that value ends step
    // 1 but not step 3, which takes one more frame.
    double value = model_.*end.field;
    return end.atOrBelow ? value <= end.limit : value >= end.limit;
}

void TeleportSequence::applyFrameChanges(int step) {
    for (const FrameChange& change : frameChanges) {
        double amount = change.perStep[step - 1];
        if (amount == 0) continue;
        if (change.addFloat)
            (model_.*change.addFloat)(static_cast<float>(amount));
        else
            model_.*change.field += amount;
    }
}
