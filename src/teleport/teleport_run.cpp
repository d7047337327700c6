#include "shell/window_registry.h"
#include "teleport/teleport_captions.h"
#include "teleport/teleport_scene.h"
#include "teleport/teleport_seed.h"
#include "teleport/teleport_sequence.h"
#include "teleport/teleport_window.h"
#include "toolkit/frame_clock.h"
#include "toolkit/translation.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>

namespace {

// A run stays with the window and scene it started in, whatever the menu opens meanwhile.
class WindowRunSurface : public TeleportRunSurface {
  public:
    WindowRunSurface(TeleportWindow& window, TeleportScene& scene) : window_(window), scene_(scene) {}

    bool runMustEnd() override {
        return window_.returnButton->value() != 0 || !window_.shown() || !anyWindowShown();
    }
    void drawFrame() override { runFrame({&scene_}); }
    void showAngle(const char* text) override {
        window_.polarizationValue->label(text);
        window_.polarizationValue->redraw_label();
    }
    // With "Steps" lit: the step's caption, then a hold (none after the last step, which ends the run).
    bool stepFinished(const int& step) override {
        return window_.showStepAndHold(
            [&] { return teleportCaption(step, scene_.model); },
            step == TeleportSequence::lastStep, [this] { return window_.returnButton->value() != 0; });
    }

  private:
    TeleportWindow& window_;
    TeleportScene& scene_;
};

} // namespace

void runTeleportSequence(Fl_Widget* widget, void*) {
    TeleportWindow* window = windowOf(widget, windowRegistry::currentTeleportWindow);
    if (!window || !window->scene || window->runInProgress()) return;
    DemoWindow::Run run(*window);
    Fl_Widget* const startedFrom = Fl::focus() == window->startButton ? window->startButton : nullptr;
    window->steps.beginRun(*window);
    window->startButton->deactivate();
    window->stopButton->value(0);
    window->clearEndLine();
    WindowRunSurface surface(*window, *window->scene);
    if (window->steps.lit()) window->steps.showCaption(*window, teleportStepsHint());
    window->records.runStarts(seedTeleportRun(window->polarization, window->bellOutcome));
    TeleportSequence(window->scene->model, window->polarization, window->bellOutcome, surface).play();
    if (window->scene->model.step == TeleportSequence::lastStep + 1) {
        window->showEndLine(window->scene->model.bellOutcome, window->scene->model.angle());
        window->finishedRuns.push_back(teleportRunRecord(window->polarization, window->bellOutcome));
        window->records.runFinished();
    }
    window->startButton->activate();
    window->steps.endRun(startedFrom, *window);
    // The legend shows every spoke's colour again once no run is in progress.
    window->scene->redraw();
}
