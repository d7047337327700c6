#include "bb84/bb84_captions.h"
#include "bb84/bb84_protocol.h"
#include "bb84/bb84_scene.h"
#include "bb84/bb84_window.h"
#include "bb84/key_panels.h"
#include "bb84/window_lifetime.h"
#include "shell/window_registry.h"
#include "toolkit/frame_clock.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Slider.H>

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

// The run itself, with the window marked as running until it ends.
void playRun(Bb84Window& window) {
    DemoWindow::Run run(window);
    Fl_Widget* const startedFrom = Fl::focus() == window.startButton ? window.startButton : nullptr;
    window.steps.beginRun(window);
    window.startButton->deactivate();
    window.polButton->deactivate();
    window.eveButton->deactivate();
    window.stopButton->clear();

    window.model.check = KeyCheck(); // the previous verdict goes as the run starts
    window.showVerdict();

    if (window.steps.lit()) window.steps.showCaption(window, bb84StepsHint());

    WindowRunHost host(window);
    Bb84Protocol(window.model, window.randomSource, host).run();

    window.showVerdict();
    window.startButton->activate();
    window.polButton->activate();
    window.eveButton->activate();
    window.steps.endRun(startedFrom, window);
}

} // namespace

void runProtocol(Fl_Widget* widget, void*) {
    Bb84Window* window = windowOf(widget, windowRegistry::currentBb84Window);
    if (!window || window->runInProgress()) return;
    playRun(*window);
    releaseRetiredBb84Windows();
}
