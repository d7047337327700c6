#include "bell/bell_experiment.h"

#include "bell/bell_captions.h"
#include "bell/bell_scene.h"
#include "bell/bell_window.h"
#include "bell/trial_animation.h"
#include "shell/window_registry.h"
#include "toolkit/frame_clock.h"
#include "toolkit/keyboard_access.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Input.H>
#include <chrono>
#include <cmath>

namespace {

double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool seriesGoesOn(BellWindow& window) {
    return window.shown() && anyWindowShown();
}

// An acted-out trial in the window the series started in, whatever window is current meanwhile; its
// captions tell the trial `measurement` has just decided.
class WindowStage : public TrialStage {
  public:
    WindowStage(BellWindow& window, const BellMeasurement& measurement)
        : window_(window), measurement_(measurement) {}
    void frame() override { runFrame({window_.scene}); }
    bool runMustEnd() override { return !seriesGoesOn(window_); }
    bool pauseLit() override { return window_.pauseButton->value() != 0; }
    // With "Steps" lit: the step's caption, then a hold.
    bool stepFinished(const int& step) override {
        return hold(step == 3 ? bell::TrialHold::settingsTaken : bell::TrialHold::resultsShown, trialNumber);
    }
    // With "Steps" lit, after an acted-out trial n is counted: its caption, then a hold unless it was the
    // series' last trial.
    void trialCounted(int n) { hold(bell::TrialHold::counted, n); }
    // With "Steps" lit, a trial only counted says so once, until a trial is acted out again.
    void trialOnlyCounted() {
        if (!window_.steps.lit() || countingShown_) return;
        window_.steps.showCaption(window_, bell::countingCaption());
        countingShown_ = true;
    }
    int trialNumber = 0;

  private:
    // The trials the series runs as the box says now; never fewer than the trials already begun.
    int trialsToRun(int n) const {
        const double asked = std::floor(window_.trialsInput->value());
        return asked < n ? n : asked > 999999 ? 999999 : static_cast<int>(asked);
    }
    bool hold(bell::TrialHold kind, int n) {
        if (!window_.steps.lit()) return false;
        countingShown_ = false;
        bell::CaptionValues v;
        const BellMeasurement& m = measurement_;
        v.setting1 = m.setting1;
        v.setting2 = m.setting2;
        v.outcome = m.outcome;
        v.count = m.countOf(m.setting1, m.setting2, m.outcome);
        v.inequality = m.inequality;
        v.visibility = m.visibility;
        for (int k = 0; k < bell::outcomeCount; ++k)
            v.pairCounts[k] = m.countOf(m.setting1, m.setting2, k);
        v.trial = n;
        v.trials = trialsToRun(n);
        // Nothing follows the last trial but the end of the series.
        const bool last = kind == bell::TrialHold::counted && n >= v.trials;
        return window_.showStepAndHold([&] { return bell::trialCaption(kind, v); }, last,
                                       [this] { return window_.returnButton->value() != 0; });
    }

    BellWindow& window_;
    const BellMeasurement& measurement_;
    bool countingShown_ = false;
};

} // namespace

void runBellExperiment(Fl_Widget* widget, void*) {
    BellWindow* window = windowOf(widget, windowRegistry::currentBellWindow);
    if (!window || !window->scene || window->runInProgress()) return;
    BellSceneState& scene = window->scene->state;
    BellMeasurement& measurement = window->measurement;
    DemoWindow::Run run(*window);

    // "Start", or the trials box where Enter starts a series.
    Fl_Widget* const focus = Fl::focus();
    Fl_Widget* const startedFrom =
        focus == window->startButton || focus == window->trialsInput ? focus : nullptr;
    window->steps.beginRun(*window);
    window->startButton->deactivate();
    window->stopButton->clear();
    // "Visibility" and "CHSH" are read here, for the whole series.
    measurement.visibility = window->chosenVisibility();
    measurement.inequality = window->chosenInequality();
    window->visibilitySlider->value(measurement.visibility * 100);
    if (window->shownInequality != measurement.inequality) window->showInequality(measurement.inequality);
    if (measurement.inequality == bell::Inequality::chsh) window->showChshNotes(measurement.visibility);
    measurement.startSeries();
    window->records.runStarts(measurement.randomSource.seed());
    window->resetStatistics(measurement);
    window->clearResultLines();
    window->performedDisplay->label(window->counterText);
    if (window->steps.lit()) window->steps.showCaption(*window, bell::stepsHint());
    scene.clearLamps();
    scene.shownSetting1 = 0;
    scene.shownSetting2 = 0;

    // Counting only, the displays and the event pass follow at most once a frame, by elapsed time, the
    // clock read every so many trials; every trial is still decided. The window, its trials box and
    // "Count" change only in an event pass, so they are read again after each one.
    const double passInterval = 1.0 / framePacing::framesPerSecond;
    constexpr int trialsBetweenClockReads = 256;
    double lastPass = now();
    int performed = 0;
    WindowStage stage(*window, measurement);
    double trialsAsked = window->trialsInput->value();
    bool goesOn = seriesGoesOn(*window);
    bool counting = window->countButton->value() != 0;
    for (int n = 1; trialsAsked >= n && goesOn; ++n) {
        measurement.runTrial();
        performed = n;
        stage.trialNumber = n;
        const bool acted = !counting;
        if (!acted) {
            stage.trialOnlyCounted();
            if (n % trialsBetweenClockReads != 0 || now() - lastPass < passInterval) continue;
        } else if (!animateTrial(scene, measurement, stage)) {
            break;
        }
        window->showPerformed(n);
        window->showTrialResult(measurement);
        lastPass = now();
        if (acted) stage.trialCounted(n);
        trialsAsked = window->trialsInput->value();
        goesOn = seriesGoesOn(*window);
        counting = window->countButton->value() != 0;
    }

    if (performed > 0) window->showPerformed(performed);
    window->refreshCountDisplays(measurement);
    if (performed > 0) {
        window->showResultLines(measurement);
        window->records.runFinished();
    }
    window->startButton->activate();
    window->steps.endRun(startedFrom, *window);
}
