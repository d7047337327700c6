#include "draw_frames.h"
#include "shell/navigation.h"
#include "shell/window_registry.h"
#include "teleport/teleport_scene.h"
#include "teleport/teleport_window.h"
#include "toolkit/projector_mode.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/gl.h>
#include <benchmark/benchmark.h>
#include <string>

using namespace windowRegistry;

namespace {

// The full-size view in a step of the sequence: the pump pulse, the pair with its double helix,
// the message on its way to Bob (photon 1's direction lit, description unfolded), the teleported state.
struct TeleportFrame {
    const char* name;
    int step;
    bool description;
};
const TeleportFrame teleportFrames[] = {
    {"Teleport: scene 994x670, step 1 (pump pulse)", 1, false},
    {"Teleport: scene 994x670, step 3 (photons, helix)", 3, false},
    {"Teleport: scene 994x670, step 8 (message, description)", 8, true},
    {"Teleport: scene 994x670, step 10 (teleported state)", 10, false},
};

// Each frame in the design's look and in projector mode, whose labels are written in FLTK's GL text.
const bool teleportFramesRegistered = [] {
    for (bool projector : {false, true})
    for (const TeleportFrame& f : teleportFrames)
        registerLayered(std::string(f.name) + (projector ? ", projector mode" : ""), [f, projector](benchmark::State& state, DrawMode mode) {
            projectorMode::setForThisRun(projector);
            openTeleportDemo(nullptr, nullptr);
            TeleportWindow* window = currentTeleportWindow;
            TeleportScene* scene = currentTeleportScene;
            for (int i = 0; i < 300 && !scene->context(); ++i)
                Fl::wait(0.01);

            window->startButton->deactivate();
            TeleportModel& m = scene->model;
            m.polarization = 2;
            m.step = f.step;
            m.pumpX = -0.2f;
            m.pumpZ = 6.0f;
            m.photon2X = -1.0f;
            m.photon2Z = 0.5f;
            m.helixLength = 0.3f;
            m.helixTilt = 10;
            m.photon3X = 2.5f;
            m.photon3Z = -8.0f;
            m.message = teleportOutcomes[1].message;
            m.showBellOutcome(1);
            if (f.step >= 8) m.channelColour.setWhite();
            m.messageX = 0.2f;
            m.messageY = 5.4f;
            m.messageZ = 0.84f;
            m.outputZ = -5.0f;
            m.outputArrow.colour.setPreset(2);
            pointAtHeading(*scene, f.description);

            // A step lights one of Alice's lamps.
            drawLayeredFrames(state, mode, [&m](int frame) {
                m.aliceLamps[1].setPreset(frame % 2 ? 1 : 3);
            }, *scene);
            if (scene->descriptionHover != f.description) state.SkipWithError("description not as asked");
            window->hide();
            Fl::check();
            projectorMode::setForThisRun(false);
        });
    return true;
}();

} // namespace
