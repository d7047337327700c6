#include "toolkit/demo_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>

namespace {

std::function<void()>& afterReturn() {
    static std::function<void()> action;
    return action;
}

} // namespace

DemoWindow::DemoWindow(int w, int h, SceneLayout scene, const char* label)
    : ScaledWindow(w, h, label), scene_(scene) {}

void DemoWindow::buildCaptionBand(int lineHeight, int width) {
    // White on black: the highest contrast there is, and the scene's own background.
    steps.buildCaptionArea(scene_.x, scene_.y, width > 0 ? width : scene_.w, scene_.band - 2, captionLineCount,
                           captionSize, lineHeight);
}

void DemoWindow::arrangeForSteps() {
    steps.showArea();
    showBandExtras(steps.lit());
    placeScene();
    redraw();
}

void DemoWindow::placeScene() {
    if (Fl_Widget* scene = sceneView()) {
        const SceneLayout box = sceneLayout();
        if (steps.lit())
            setDesignBox(scene, box.x, box.y + box.band, box.w, box.h - box.band);
        else
            setDesignBox(scene, box.x, box.y, box.w, box.h);
    }
}

void DemoWindow::setSceneBox(int x, int y, int w, int h) {
    scene_.x = x;
    scene_.y = y;
    scene_.w = w;
    scene_.h = h;
    placeScene();
}

int DemoWindow::handle(int event) {
    if (records.eventSeen(event)) return 1;
    if (steps.handleKey(event)) return 1;
    if (sceneDescriptionKey(event)) return 1;
    return ScaledWindow::handle(event);
}

bool DemoWindow::showStepAndHold(const std::function<std::string()>& caption, bool lastStep,
                                 const std::function<bool()>& ended) {
    if (!steps.lit()) return false;
    steps.showCaption(*this, caption());
    // Nothing follows the last step but the end of the run.
    if (lastStep) return false;
    holdBegins();
    steps.hold(*this, ended);
    return true;
}

void DemoWindow::returnToMenu() {
    if (Fl_Widget* scene = sceneView()) scene->hide();
    hide();
    if (afterReturn())
        afterReturn()();
    else
        Fl::check();
}

void DemoWindow::setAfterReturn(std::function<void()> action) {
    afterReturn() = std::move(action);
}

void DemoWindow::switchSteps(Fl_Widget* widget, void*) {
    auto* window = windowOf<DemoWindow>(widget, nullptr);
    if (!window) return;
    window->arrangeForSteps();
    if (window->steps.lit() && !window->runInProgress()) window->steps.showCaption(*window, window->stepsHint());
}

void DemoWindow::pauseWhileStopped(Fl_Widget* widget, void*) {
    auto* window = windowOf<DemoWindow>(widget, nullptr);
    if (!window) return;
    InUse inUse(*window);
    Fl::check();
    if (window->runInProgress() || window->stopWaitsWithoutRun) window->steps.waitWhileStopped(window->stopButton, *window);
}
