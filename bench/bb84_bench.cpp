#include "bb84/bb84_scene.h"
#include "bb84/bb84_window.h"
#include "bb84/key_panels.h"
#include "draw_frames.h"
#include "shell/navigation.h"
#include "shell/window_registry.h"

#include <FL/Fl.H>
#include <FL/gl.h>
#include <benchmark/benchmark.h>

namespace {

// A shown BB84 window in the middle of phase 5, with every cell of the panels filled.
Bb84Window* windowInPhaseFive() {
    static Bb84Window* window = nullptr;
    if (window) return window;
    openBb84Demo(nullptr, nullptr);
    window = windowRegistry::currentBb84Window;
    for (int i = 0; i < 200 && !window->visible_r(); ++i)
        Fl::wait(0.01);
    Fl::check();

    Bb84Model& m = window->model;
    for (int k = 0; k < positionCount; ++k) {
        const char basis = "0110"[k % 4], bit = "0101"[k % 4];
        m.panelA.basisRow[k].symbol = basis;
        m.panelA.bitRow[k].symbol = bit;
        m.panelA.keyRow[k].symbol = bit;
        m.panelA.keyRow[k].colour.setOrange();
        m.panelA.sentStates[k] = 2 * (basis - '0') + (bit - '0');
    }
    m.panelA.currentIndex = positionCount - 1;
    m.panelA.keySlide = 0;
    m.scene.phase = 5;
    m.scene.currentPosition = positionCount - 1;
    m.scene.photonState = 3;
    m.scene.photonX = 5.0f;
    m.scene.analyser.lit = true;
    m.scene.analyser.angle = 45;
    m.scene.analyser.diagonal = true;
    m.scene.analyser.colour.setPreset(3);
    m.panelB.bitRow[positionCount - 1].symbol = '1';
    return window;
}

void Bb84KeyPanelADraw(benchmark::State& state) {
    drawFrames(state, *windowInPhaseFive()->panelA);
}
BENCHMARK(Bb84KeyPanelADraw)->Unit(benchmark::kMillisecond);

void Bb84SceneDrawPhaseFive(benchmark::State& state) {
    Bb84Window* window = windowInPhaseFive();
    window->model.scene.secondBasisLinear = state.range(0) != 0;
    drawFrames(state, *window->scene);
}
BENCHMARK(Bb84SceneDrawPhaseFive)->Arg(1)->Arg(0)->ArgName("linear")->Unit(benchmark::kMillisecond);

} // namespace
