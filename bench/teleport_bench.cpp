#include "draw_frames.h"
#include "shell/navigation.h"
#include "shell/window_registry.h"
#include "teleport/teleport_scene.h"
#include "teleport/teleport_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/gl.h>
#include <benchmark/benchmark.h>

using namespace windowRegistry;

namespace {

// One frame of the full-size teleportation view in step 8 (message on its way to Bob, legend with
// photon 1's direction lit) with the description unfolded, finished on the renderer.
void BM_TeleportSceneDrawStep8WithDescription(benchmark::State& state) {
    openTeleportDemo(nullptr, nullptr);
    TeleportWindow* window = currentTeleportWindow;
    TeleportScene* scene = currentTeleportScene;
    for (int i = 0; i < 300 && !scene->context(); ++i)
        Fl::wait(0.01);

    window->startButton->deactivate();
    window->polarization.setValue(2);
    TeleportModel& m = scene->model;
    m.step = 8;
    m.photon3X = 2.5f;
    m.photon3Z = -8.0f;
    m.message = teleportOutcomes[1].message;
    m.showBellOutcome(1);
    m.channelColour.setWhite();
    m.messageX = 0.2f;
    m.messageY = 5.4f;
    m.messageZ = 0.84f;
    Fl::e_x_root = window->x_root() + 700;
    Fl::e_y_root = window->y_root() + 430;

    drawFrames(state, *scene);
    if (!scene->descriptionHover) state.SkipWithError("description not shown");
    state.counters["width"] = scene->w();
    state.counters["height"] = scene->h();
    window->hide();
    Fl::check();
}
BENCHMARK(BM_TeleportSceneDrawStep8WithDescription)->Unit(benchmark::kMillisecond);

} // namespace
