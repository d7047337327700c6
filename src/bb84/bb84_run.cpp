#include "bb84/bb84_captions.h"
#include "bb84/bb84_protocol.h"
#include "bb84/bb84_scene.h"
#include "bb84/bb84_window.h"
#include "bb84/key_panels.h"
#include "bb84/qber_plot.h"
#include "bb84/window_lifetime.h"
#include "shell/window_registry.h"
#include "toolkit/frame_clock.h"
#include "toolkit/keyboard_access.h"
#include "toolkit/run_seeds.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Slider.H>
#include <cmath>

namespace {

// Runs the protocol's frames on the window the run started with.
class WindowRunHost : public RunHost {
  public:
    explicit WindowRunHost(Bb84Window& window) : window_(window) {}

    void frame(unsigned views) override {
        Fl_Widget* a = window_.panelA;
        Fl_Widget* b = window_.panelB;
        Fl_Widget* s = window_.scene;
        switch (views) {
        case viewPanelA:
            runFrame({a});
            break;
        case viewPanelB:
            runFrame({b});
            break;
        case viewScene:
            runFrame({s});
            break;
        case viewPanelA | viewPanelB:
            runFrame({a, b});
            break;
        case viewPanelA | viewScene:
            runFrame({a, s});
            break;
        case viewPanelB | viewScene:
            runFrame({b, s});
            break;
        case viewPanelA | viewPanelB | viewScene:
            runFrame({a, b, s});
            break;
        default:
            runFrame({});
            break;
        }
    }

    void requestRedraw(unsigned views) override {
        if (views & viewPanelA) window_.panelA->redraw();
        if (views & viewPanelB) window_.panelB->redraw();
        if (views & viewScene) window_.scene->redraw();
    }

    // A hidden window ends the run too: "Return" pressed and released within one event pass, or the
    // window closed by the window manager. Without it a run at speed 0 would never end.
    bool runMustEnd() override { return window_.returnButton->value() || !window_.shown(); }

    double speed() override { return window_.speedSlider->value(); }

    void waitForMotion() override {
        while (speed() <= 0 && !runMustEnd() && anyWindowShown())
            waitForEvents();
    }

    // With "Steps" lit: the step's caption, then a hold (none after the check, which ends the run).
    bool stepFinished(const Bb84Step& step) override {
        return window_.showStepAndHold([&] { return bb84Caption(step, window_.model); },
                                       step.kind == Bb84StepKind::keyChecked, [this] { return runMustEnd(); });
    }

  private:
    Bb84Window& window_;
};

// The controls a run reads as it starts stay as they were until it ends.
void lockSettings(Bb84Window& window) {
    window.startButton->deactivate();
    window.polButton->deactivate();
    window.eveButton->deactivate();
    window.countButton->deactivate();
    window.interceptSlider->deactivate();
    window.noiseSlider->deactivate();
}

void unlockSettings(Bb84Window& window) {
    window.startButton->activate();
    window.polButton->activate();
    window.eveButton->activate();
    window.countButton->activate();
    if (window.eveButton->value()) window.interceptSlider->activate();
    window.noiseSlider->activate();
}

// The run itself, with the window marked as running until it ends.
void playRun(Bb84Window& window) {
    DemoWindow::Run run(window);
    Fl_Widget* const startedFrom = Fl::focus() == window.startButton ? window.startButton : nullptr;
    window.steps.beginRun(window);
    lockSettings(window);
    window.stopButton->clear();
    window.model.eve.intercept = window.model.eve.present ? window.interceptSlider->value() / 100 : 1;
    window.model.line.noise = window.noiseShare();

    window.model.check = KeyCheck(); // the previous verdict goes as the run starts
    window.showVerdict();

    if (window.steps.lit()) window.steps.showCaption(window, bb84StepsHint());

    WindowRunHost host(window);
    Bb84Protocol protocol(window.model, window.randomSource, host);
    protocol.resetPanels();
    window.randomSource.reseed(runSeeds(Demonstration::bb84).next());
    window.records.runStarts(window.randomSource.seed());
    protocol.start();
    protocol.runPhases();
    if (window.model.check.done) window.records.runFinished();

    window.showVerdict();
    unlockSettings(window);
    window.steps.endRun(startedFrom, window);
}

// Many photons at once, without animation: the stages and a point on the plot.
void playManyPhotons(Bb84Window& window) {
    DemoWindow::Run run(window);
    Fl_Widget* const startedFrom = Fl::focus() == window.startButton ? window.startButton : nullptr;
    lockSettings(window);
    const long photons = window.photonsToRun();
    const double intercept = window.interceptShare(), noise = window.noiseShare();
    window.manyRunSeed = runSeeds(Demonstration::bb84).next();
    window.randomSource.reseed(window.manyRunSeed);
    window.manyRun = runManyPhotons(photons, intercept, noise, window.randomSource);
    window.manyRunDone = true;
    window.showManyPhotonRun();
    window.plot->add({static_cast<int>(std::lround(100 * intercept)), static_cast<int>(std::lround(100 * noise)),
                      window.manyRun.errorRate, window.manyRun.errorRateError});
    unlockSettings(window);
    keyboardAccess::giveBackAfterRun(startedFrom, window);
}

} // namespace

void runProtocol(Fl_Widget* widget, void*) {
    Bb84Window* window = windowOf(widget, windowRegistry::currentBb84Window);
    if (!window || window->runInProgress()) return;
    if (window->countButton->value())
        playManyPhotons(*window);
    else
        playRun(*window);
    releaseRetiredBb84Windows();
}
