#include "bell/bell_experiment.h"

#include "bell/bell_scene.h"
#include "bell/bell_window.h"
#include "bell/trial_animation.h"
#include "toolkit/frame_clock.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Input.H>
#include <chrono>

namespace {

double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool seriesGoesOn(BellWindow& window) {
    return window.shown() && anyWindowShown();
}

// An acted-out trial in the window the series started in, whatever window is current meanwhile.
class WindowStage : public TrialStage {
  public:
    explicit WindowStage(BellWindow& window) : window_(window) {}
    bool frame() override {
        runFrame({window_.scene});
        return seriesGoesOn(window_);
    }
    bool pauseLit() override { return window_.pauseButton->value() != 0; }

  private:
    BellWindow& window_;
};

} // namespace

void runBellExperiment(Fl_Widget* widget, void*) {
    BellWindow* window = bellWindowOf(widget);
    if (!window || !window->scene || window->seriesRunning) return;
    BellScene& scene = *window->scene;
    BellWindowBusy busy(window);
    window->seriesRunning = true;

    window->startButton->deactivate();
    window->stopButton->clear();
    window->startSeries();
    window->resetStatistics();
    window->clearResultLines();
    window->performedDisplay->label(window->counterText);
    scene.clearLamps();
    scene.shownSetting1 = 0;
    scene.shownSetting2 = 0;

    // Counting only, the displays and the event pass follow at most once a frame, by elapsed time;
    // every trial is still decided, and "Count" and the trials read, in order.
    const double passInterval = 1.0 / framePacing::framesPerSecond;
    double lastPass = now();
    int performed = 0;
    WindowStage stage(*window);
    for (int n = 1; window->trialsInput->value() >= n && seriesGoesOn(*window); ++n) {
        window->runTrial();
        performed = n;
        if (window->countButton->value()) {
            if (now() - lastPass < passInterval) continue;
        } else if (!animateTrial(scene, *window, stage)) {
            break;
        }
        window->showPerformed(n);
        window->showTrialResult();
        lastPass = now();
    }

    if (performed > 0) window->showPerformed(performed);
    window->refreshCountDisplays();
    if (performed > 0) window->showResultLines();
    window->startButton->activate();
    window->seriesRunning = false;
}
