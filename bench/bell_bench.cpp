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

const bool bellFramesRegistered = [] {
    for (const BellFrame& f : bellFrames)
        registerLayered(f.name, [f](benchmark::State& state, DrawMode mode) {
            BellWindow* window = shownBellWindow();
            BellScene* scene = window->scene;
            scene->step = f.step;
            scene->photonX = f.photonX;
            scene->photonSpread = f.spread;
            scene->shownSetting1 = 2;
            scene->settingLabel1[0] = 'C';
            scene->settingLabel2[0] = 'A';
            scene->photonColour1.setYellow();
            scene->photonColour2.setBlue();
            scene->resultAngle1 = 90;
            scene->clearLamps();
            scene->lamps[2].setYellow();
            scene->lamps[6].setBlue();
            pointAtHeading(*scene, f.description);
            // A trial's result lights a direction of each dial.
            drawLayeredFrames(state, mode, [scene](int frame) {
                scene->lamps[2].setPreset(frame % 2 ? 1 : 3);
            }, *scene);
            if (scene->descriptionHover != f.description) state.SkipWithError("description not as asked");
            closeBellWindow(window);
        });
    return true;
}();

} // namespace
