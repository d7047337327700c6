#pragma once

#include "toolkit/bitmap_text.h"
#include "toolkit/static_layer.h"

#include <FL/Fl.H>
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

// How the frames of a view with a static layer are drawn: the full draw, every piece at every frame;
// the cached layer while only the moving objects change; or the cached layer with a piece of the
// static part changing at every frame, as a new lamp, cell or setting changes it during a run.
enum class DrawMode { full, cached, changed };
constexpr DrawMode drawModes[] = {DrawMode::full, DrawMode::cached, DrawMode::changed};
const char* modeName(DrawMode mode);

// Flips a piece of the views' static part between two states; called before each frame in the
// changed mode with the frame's number.
using StaticChange = std::function<void(int frame)>;

// Draws the views one after another per iteration, as one frame of an animation that redraws them.
template <class... Views>
void drawLayeredFrames(benchmark::State& state, DrawMode mode, const StaticChange& change, Views&... views) {
    StaticLayer::setEnabled(mode != DrawMode::full);
    auto drawOne = [](auto& view) {
        view.make_current();
        view.draw();
        glFinish();
    };
    (drawOne(views), ...); // the layers are built before timing
    int frame = 0;
    for (auto _ : state) {
        if (mode == DrawMode::changed) change(++frame);
        (drawOne(views), ...);
    }
    StaticLayer::setEnabled(true);
}

// Puts the pointer on the heading of a scene's description, or far from it, as found by a draw.
template <class Scene> void pointAtHeading(Scene& scene, bool on) {
    Fl::e_x_root = scene.x_root() + 5;
    Fl::e_y_root = scene.y_root() + 5;
    scene.make_current();
    scene.draw();
    if (!on) return;
    const PixelBox& box = scene.headingBox;
    Fl::e_x_root = scene.x_root() + (box.left + box.right) / 2;
    Fl::e_y_root = scene.y_root() + (box.top + box.bottom) / 2;
}

// Registers a view benchmark in the three modes, named "<name>/<mode>", for the comparison table.
void registerLayered(const std::string& name, std::function<void(benchmark::State&, DrawMode)> run);
