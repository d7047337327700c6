/*
 * Compares the scene drawn from its kept apparatus layer with a full draw of the same state, and
 * checks how often the apparatus is rendered. A test lists frames as plain values, and the fixture
 * turns each into a named state whose function writes the scene's model, the Start button and
 * FLTK's pointer position. The check gets these states in order, with the number of renders
 * expected. All states write to the same window, so each sets again everything that a frame can
 * vary.
 */
#include "shell/navigation.h"
#include "shell/window_registry.h"
#include "support/gl_probe.h"
#include "support/layer_check.h"
#include "teleport_fixture.h"
#include "teleport/teleport_scene.h"
#include "teleport/teleport_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace windowRegistry;

namespace {

// Everything the scene shows, set absolutely so that a state can be applied again.
struct SceneFrame {
    int step;
    float t; // how far the moving objects have gone
    int k;   // photon 1's direction
    bool running;
    bool hover;
    int outcome; // Alice's lit lamp, -1 for none
    bool channelLit;
    bool bobLit;
    int dialAngle;
};

class TeleportSceneLayer : public OpenTeleportWindow {
  protected:
    // The layer's switch is static and outlives the window, so it is put back on here for the
    // tests that follow.
    void TearDown() override {
        StaticLayer::setEnabled(true);
        OpenTeleportWindow::TearDown();
    }

    ViewState state(const SceneFrame& f) {
        // Spells out the whole frame, for example "step 8 t 1.000000 k 4 running outcome 3 channel
        // dial 48".
        std::string name = "step " + std::to_string(f.step) + " t " + std::to_string(f.t) + " k " +
                           std::to_string(f.k) + (f.running ? " running" : " idle") + (f.hover ? " hover" : "") +
                           " outcome " + std::to_string(f.outcome) + (f.channelLit ? " channel" : "") +
                           (f.bobLit ? " bob" : "") + " dial " + std::to_string(f.dialAngle);
        // The frame is captured by copy, so the state does not depend on the lifetime of the one
        // it was built from.
        return {name, [this, f] {
                    TeleportModel& m = scene->model;
                    m.step = f.step;
                    // Each position is worked out from t alone, not from the frame before: at t
                    // 1.5 pumpZ is 7.8 and photon3Z is -0.35. The movers are placed in every step,
                    // whether or not that step shows them.
                    m.pumpX = -0.2f;
                    m.pumpZ = 9.3f - f.t;
                    m.photon2X = -0.2f - 0.3f * f.t;
                    m.photon2Z = 1.9f - f.t;
                    m.photon3X = -0.2f + 0.4f * f.t;
                    m.photon3Z = 1.9f - 1.5f * f.t;
                    m.photon1X = -0.2f - 0.2f * f.t;
                    m.photon1Z = 8.5f - f.t;
                    m.photon4X = -0.2f;
                    m.photon4Z = 8.5f - 0.5f * f.t;
                    m.helixLength = 0.1f + 0.05f * f.t;
                    m.helixTilt = 3 * f.t;
                    m.message = teleportOutcomes[1].message;
                    m.messageX = -1.6f + 0.4f * f.t;
                    m.messageY = 4.4f + 0.2f * f.t;
                    m.messageZ = 1.14f - 0.06f * f.t;
                    m.outputZ = -11 + f.t;
                    m.outputArrow.colour.setPreset(f.k);
                    // Grey comes first because an earlier state may have lit another lamp; outcome
                    // -1 leaves them all grey.
                    for (PresetColour& lamp : m.aliceLamps)
                        lamp.setGrey();
                    if (f.outcome >= 0) m.showBellOutcome(f.outcome);
                    m.bobDialAngle = f.dialAngle;
                    if (f.channelLit)
                        m.channelColour.setWhite();
                    else
                        m.channelColour.setGrey();
                    if (f.bobLit)
                        m.bobLamp.setWhite();
                    else
                        m.bobLamp.setGrey();
                    m.polarization = f.k;
                    if (f.running)
                        window->startButton->deactivate();
                    else
                        window->startButton->activate();
                    // The pointer is given in screen coordinates, so the window's origin is added
                    // to a point inside it: (700, 430) for hover, (5, 5) for none.
                    const int x = f.hover ? 700 : 5, y = f.hover ? 430 : 5;
                    Fl::e_x_root = window->x_root() + x;
                    Fl::e_y_root = window->y_root() + y;
                }};
    }

    std::vector<ViewState> states(std::initializer_list<SceneFrame> frames) {
        std::vector<ViewState> list;
        for (const SceneFrame& f : frames)
            list.push_back(state(f));
        return list;
    }

};

// Within a step only the moving objects change: the apparatus is rendered once per step.
TEST_F(TeleportSceneLayer, FramesWithinEachStepMatchTheFullDraw) {
    struct StepCase {
        int step;
        int outcome;
        bool channelLit, bobLit;
        int dial;
    };
    // The channel is lit in steps 8 and 9, Bob's lamp in step 9 only, and the dial turns from 48
    // to 100 at step 10. These belong to the apparatus, so they stay fixed within a row.
    const StepCase cases[] = {
        {1, -1, false, false, 48}, {2, -1, false, false, 48}, {3, -1, false, false, 48},
        {4, -1, false, false, 48}, {5, -1, false, false, 48}, {6, -1, false, false, 48},
        {7, -1, false, false, 48}, {8, 2, true, false, 48},   {9, 2, true, true, 48},
        {10, 2, false, false, 100}, {11, 2, false, false, 100},
    };
    for (const StepCase& c : cases) {
        const bool running = c.step <= 10;
        // The three frames differ only in t (0, 1.5 and 3), so one render of the apparatus has to
        // serve them all.
        expectCachedFramesMatchFullDraws(*scene,
                                         states({{c.step, 0, 3, running, false, c.outcome, c.channelLit, c.bobLit, c.dial},
                                                 {c.step, 1.5f, 3, running, false, c.outcome, c.channelLit, c.bobLit, c.dial},
                                                 {c.step, 3, 3, running, false, c.outcome, c.channelLit, c.bobLit, c.dial}}),
                                         1);
    }
}

// Hover, the polarization, the legend's lighting, the lamps, the channel and the dial each change
// the apparatus: one render per change.
TEST_F(TeleportSceneLayer, EachChangeOfTheApparatusRendersItAgain) {
    // Each of the ten rows differs from the one before it in the apparatus, so ten renders are
    // expected, the first row's included. The third row repeats the first and still counts, since
    // the hover row lies between them. Adding, merging or reordering rows can change the number.
    expectCachedFramesMatchFullDraws(*scene,
                                     states({
                                         {0, 0, 0, false, false, -1, false, false, 48}, // warm-up state
                                         {0, 0, 0, false, true, -1, false, false, 48},  // hover
                                         {0, 0, 0, false, false, -1, false, false, 48}, // hover ends
                                         {0, 0, 4, false, false, -1, false, false, 48}, // polarizer turns
                                         {1, 0, 4, true, false, -1, false, false, 48},  // legend gray
                                         {7, 1, 4, true, false, -1, false, false, 48},  // direction lit
                                         {8, 1, 4, true, false, 3, true, false, 48},    // lamp, channel
                                         {9, 1, 4, true, false, 3, true, true, 48},     // Bob's lamp
                                         {10, 1, 4, true, false, 3, false, false, 130}, // dial turned
                                         {11, 1, 4, false, true, 3, false, false, 130}, // idle legend, hover
                                     }),
                                     10);
}

} // namespace
