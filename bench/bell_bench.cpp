#include "bell/bell_measurement.h"
#include "bell/bell_scene.h"
#include "bell/bell_window.h"
#include "draw_frames.h"
#include "shell/navigation.h"
#include "shell/window_registry.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Input.H>
#include <FL/gl.h>
#include <benchmark/benchmark.h>

namespace {

constexpr int seriesTrials = 999999;

BellWindow* shownBellWindow() {
    openBellDemo(nullptr, nullptr);
    BellWindow* window = windowRegistry::currentBellWindow;
    window->show();
    for (int i = 0; i < 200 && !window->visible_r(); ++i)
        Fl::wait(0.01);
    Fl::check();
    return window;
}

void closeBellWindow(BellWindow* window) {
    window->scene->hide();
    window->hide();
    Fl::check();
}

// The trials alone, without any window: fraction, two settings, the four interval tests, the count.
void BM_BellTrialLoop(benchmark::State& state) {
    BellMeasurement measurement;
    for (auto _ : state) {
        measurement.startSeries();
        for (int n = 0; n < seriesTrials; ++n)
            measurement.runTrial();
        benchmark::DoNotOptimize(measurement.counts);
    }
    state.counters["trials"] = seriesTrials;
}
BENCHMARK(BM_BellTrialLoop)->Unit(benchmark::kMillisecond);

// "Start" with "Count" lit and 999,999 trials, in the real window.
void BM_BellCountSeries(benchmark::State& state) {
    BellWindow* window = shownBellWindow();
    window->countButton->value(1);
    window->countButton->do_callback();
    window->trialsInput->value(seriesTrials);
    for (auto _ : state)
        window->startButton->do_callback();
    state.counters["trials"] = seriesTrials;
    closeBellWindow(window);
}
BENCHMARK(BM_BellCountSeries)->Unit(benchmark::kMillisecond);

// One frame of the scene at full size with the description unfolded, finished on the renderer.
void BM_BellSceneDraw(benchmark::State& state) {
    BellWindow* window = shownBellWindow();
    BellScene* scene = window->scene;
    Fl::e_x_root = window->x_root() + 100;
    Fl::e_y_root = window->y_root() + 570;
    drawFrames(state, *scene);
    if (!scene->descriptionHover) state.SkipWithError("description not shown");
    state.counters["width"] = scene->w();
    state.counters["height"] = scene->h();
    closeBellWindow(window);
}
BENCHMARK(BM_BellSceneDraw)->Unit(benchmark::kMillisecond);

} // namespace
