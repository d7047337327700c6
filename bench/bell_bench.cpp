#include "bell/bell_measurement.h"
#include "bell/bell_scene.h"
#include "bell/bell_window.h"
#include "draw_frames.h"
#include "shell/navigation.h"
#include "shell/window_registry.h"
#include "toolkit/keyboard_access.h"
#include "toolkit/projector_mode.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Input.H>
#include <FL/gl.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <time.h>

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

// One series of the bare trial loop: the trials and their counts, nothing drawn.
void runBareSeries(BellMeasurement& measurement) {
    measurement.startSeries();
    for (int n = 0; n < seriesTrials; ++n)
        measurement.runTrial();
    benchmark::DoNotOptimize(measurement.counts);
}

// The trials alone, without any window: fraction, two settings, the four interval tests, the count.
void BM_BellTrialLoop(benchmark::State& state) {
    BellMeasurement measurement;
    for (auto _ : state) {
        runBareSeries(measurement);
    }
    state.counters["trials"] = seriesTrials;
}
BENCHMARK(BM_BellTrialLoop)->Unit(benchmark::kMillisecond);

// A series' setting of the model: visibility in percent and CHSH, as benchmark arguments.
void applyModelSetting(BellMeasurement& measurement, const benchmark::State& state) {
    measurement.visibility = state.range(0) / 100.0;
    measurement.inequality = state.range(1) ? bell::Inequality::chsh : bell::Inequality::threeSettings;
}

// The trials alone below full visibility (one more draw each, white noise for some pairs) and with
// CHSH's settings.
void BM_BellTrialLoopWithVisibility(benchmark::State& state) {
    BellMeasurement measurement;
    applyModelSetting(measurement, state);
    for (auto _ : state) {
        runBareSeries(measurement);
    }
    state.counters["trials"] = seriesTrials;
}
BENCHMARK(BM_BellTrialLoopWithVisibility)
    ->ArgNames({"visibility", "chsh"})
    ->Args({80, 0})
    ->Args({100, 1})
    ->Args({80, 1})
    ->Unit(benchmark::kMillisecond);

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

// The window's "Visibility" and "CHSH" set as the benchmark's arguments say, which its series reads.
void applyWindowSetting(BellWindow* window, const benchmark::State& state) {
    window->visibilitySlider->value(static_cast<double>(state.range(0)));
    window->chshButton->value(state.range(1) != 0);
    window->chshButton->do_callback();
}

// Processor time of the calling thread, in seconds.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

// "Start" with "Count" lit and 999,999 trials below full visibility or with CHSH, beside the bare trial
// loop of the three-setting series timed in the same run: `ratio` is the series' time over the loop's, by
// wall clock, `cpu_ratio` by the thread's processor time.
void BM_BellCountSeriesAgainstTrialLoop(benchmark::State& state) {
    BellWindow* window = shownBellWindow();
    window->countButton->value(1);
    window->countButton->do_callback();
    window->trialsInput->value(seriesTrials);
    applyWindowSetting(window, state);
    using clock = std::chrono::steady_clock;
    double seriesWall = 0, loopWall = 0, seriesCpu = 0, loopCpu = 0;
    BellMeasurement bare;
    for (auto _ : state) {
        const auto t0 = clock::now();
        const double c0 = threadSeconds();
        window->startButton->do_callback();
        const auto t1 = clock::now();
        const double c1 = threadSeconds();
        runBareSeries(bare);
        const auto t2 = clock::now();
        const double c2 = threadSeconds();
        seriesWall += std::chrono::duration<double>(t1 - t0).count();
        loopWall += std::chrono::duration<double>(t2 - t1).count();
        seriesCpu += c1 - c0;
        loopCpu += c2 - c1;
    }
    const bool chsh = window->measurement.inequality == bell::Inequality::chsh;
    if (chsh != (state.range(1) != 0) || window->measurement.visibility != state.range(0) / 100.0)
        state.SkipWithError("the series did not run at the window's visibility and inequality");
    state.counters["series_ms"] = benchmark::Counter(1000 * seriesWall, benchmark::Counter::kAvgIterations);
    state.counters["loop_ms"] = benchmark::Counter(1000 * loopWall, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = seriesWall / loopWall;
    state.counters["cpu_ratio"] = seriesCpu / loopCpu;
    closeBellWindow(window);
}
BENCHMARK(BM_BellCountSeriesAgainstTrialLoop)
    ->ArgNames({"visibility", "chsh"})
    ->Args({100, 0})
    ->Args({80, 0})
    ->Args({100, 1})
    ->Args({80, 1})
    ->Unit(benchmark::kMillisecond);

// The scene at full size in a step of a trial: the pump photon, the pair with the setting letters,
// or the coloured arrows with lit lamps and the description unfolded.
struct BellFrame {
    const char* name;
    int step;
    float photonX, spread;
    bool description;
};
const BellFrame bellFrames[] = {
    {"Bell: scene 994x390, step 1 (pump photon)", 1, -8, 0, false},
    {"Bell: scene 994x390, step 3 (pair, setting letters)", 3, 2, 1.4f, false},
    {"Bell: scene 994x390, step 6 (arrows, lamps, description)", 6, 9, 1.6f, true},
};

// Each frame in the design's look and in projector mode, whose labels are written in FLTK's GL text.
const bool bellFramesRegistered = [] {
    for (bool projector : {false, true})
    for (const BellFrame& f : bellFrames)
        registerLayered(std::string(f.name) + (projector ? ", projector mode" : ""), [f, projector](benchmark::State& state, DrawMode mode) {
            projectorMode::setForThisRun(projector);
            BellWindow* window = shownBellWindow();
            BellScene* scene = window->scene;
            BellSceneState& shown = scene->state;
            shown.step = f.step;
            shown.photonX = f.photonX;
            shown.photonSpread = f.spread;
            shown.shownSetting1 = 2;
            shown.settingLabel1[0] = 'C';
            shown.settingLabel2[0] = 'A';
            shown.photonColour1.setYellow();
            shown.photonColour2.setBlue();
            shown.resultAngle1 = 90;
            shown.clearLamps();
            shown.lamps[2].setYellow();
            shown.lamps[6].setBlue();
            pointAtHeading(*scene, f.description);
            // A trial's result lights a direction of each dial.
            drawLayeredFrames(state, mode, [&shown](int frame) {
                shown.lamps[2].setPreset(frame % 2 ? 1 : 3);
            }, *scene);
            if (scene->descriptionHover != f.description) state.SkipWithError("description not as asked");
            closeBellWindow(window);
            projectorMode::setForThisRun(false);
        });
    return true;
}();

} // namespace
