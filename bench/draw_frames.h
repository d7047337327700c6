#pragma once

#include <FL/gl.h>
#include <benchmark/benchmark.h>

// One draw of the view in its own context, finished by the renderer, as a frame costs.
template <class View> void drawFrames(benchmark::State& state, View& view) {
    view.make_current();
    for (auto _ : state) {
        view.draw();
        glFinish();
    }
}
