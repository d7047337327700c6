#include "bb84/bb84_scene.h"
#include "bb84/bb84_window.h"
#include "bb84/key_panels.h"
#include "bb84/window_lifetime.h"
#include "shell/navigation.h"
#include "shell/window_registry.h"

#include <FL/Fl.H>
#include <algorithm>
#include <vector>

using namespace windowRegistry;

namespace {

std::vector<Bb84Window*> retiredWindows;

} // namespace

void retireBb84Window(Bb84Window* window) {
    if (window && std::find(retiredWindows.begin(), retiredWindows.end(), window) == retiredWindows.end())
        retiredWindows.push_back(window);
}

void releaseRetiredBb84Windows() {
    auto idle = [](Bb84Window* w) { return !w->shown() && !w->runActive; };
    for (Bb84Window* w : retiredWindows)
        if (idle(w)) Fl::delete_widget(w);
    retiredWindows.erase(std::remove_if(retiredWindows.begin(), retiredWindows.end(), idle),
                         retiredWindows.end());
}

void openBb84Demo(Fl_Widget*, void*) {
    retireBb84Window(currentBb84Window);
    releaseRetiredBb84Windows();

    auto* window = new Bb84Window(1024, 768);
    currentBb84Window = window;
    window->color(239, FL_GRAY);
    window->label("The BB84 Protocol");
    window->buildControls();

    window->scene = new Bb84Scene(12, 443, 869, 290);
    currentBb84Scene = window->scene;
    window->scene->redraw();

    window->panelA = new KeyPanelA(12, 14, 997, 211);
    currentKeyPanelA = window->panelA;
    window->panelA->redraw();

    window->panelB = new KeyPanelB(12, 225, 997, 210);
    currentKeyPanelB = window->panelB;
    window->panelB->redraw();

    window->end();
    window->show();
}
