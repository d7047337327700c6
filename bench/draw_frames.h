#pragma once

#include "toolkit/static_layer.h"

#include <FL/gl.h>
#include <benchmark/benchmark.h>
#include <functional>
#include <string>

// One draw of the view in its own context, finished by the renderer, as a frame costs.
template <class View> void drawFrames(benchmark::State& state, View& view) {
    view.make_current();
    for (auto _ : state) {
        view.draw();
        glFinish();
    }
}

// How the frames of a view with a static layer are drawn: in full, as every frame was drawn before
// the layer; from the layer while only the moving objects change; or with the static part changing
// at every frame, so that the layer is rendered again each time (a new step, lamp or cell).
enum class DrawMode { full, cached, changed };
constexpr DrawMode drawModes[] = {DrawMode::full, DrawMode::cached, DrawMode::changed};
const char* modeName(DrawMode mode);

template <class View> void prepareFrame(View& view, DrawMode mode) {
    if (mode == DrawMode::changed) view.staticLayer.invalidate();
}

// Draws the views one after another per iteration, as one frame of an animation that redraws them.
template <class... Views> void drawLayeredFrames(benchmark::State& state, DrawMode mode, Views&... views) {
    StaticLayer::setEnabled(mode != DrawMode::full);
    auto drawOne = [mode](auto& view) {
        prepareFrame(view, mode);
        view.make_current();
        view.draw();
        glFinish();
    };
    (drawOne(views), ...); // the layers are built before timing
    for (auto _ : state)
        (drawOne(views), ...);
    StaticLayer::setEnabled(true);
}

// Registers a view benchmark in the three modes, named "<name>/<mode>", for the comparison table.
void registerLayered(const std::string& name, std::function<void(benchmark::State&, DrawMode)> run);
