#include "bb84/bb84_records.h"
#include "bb84/bb84_scene.h"
#include "bb84/bb84_window.h"
#include "bb84/key_panels.h"
#include "bb84/window_lifetime.h"
#include "shell/navigation.h"
#include "shell/window_registry.h"
#include "toolkit/retired_windows.h"
#include "toolkit/translation.h"

using namespace windowRegistry;

namespace {

// BB84 windows replaced by a newer opening; one is in use while a run or a "Stop" wait of it is on the
// stack.
RetiredWindows& retiredWindows =
    *new RetiredWindows([](Fl_Window* w) { return static_cast<Bb84Window*>(w)->inUse(); });

} // namespace

void releaseRetiredBb84Windows() {
    retiredWindows.release();
}

void openBb84Demo(Fl_Widget*, void*) {
    retiredWindows.retire(currentBb84Window);
    retiredWindows.release();

    auto* window = new Bb84Window(1024, 768);
    currentBb84Window = window;
    window->color(239, FL_GRAY);
    window->label(tr("The BB84 Protocol"));
    // Escape and the window manager's close return to the menu as "Return" does.
    window->callback(returnFromBb84, nullptr);
    window->buildControls();

    window->scene = new Bb84Scene(12, 443, 869, 290, window->model);
    currentBb84Scene = window->scene;
    window->scene->redraw();

    window->panelA = new KeyPanelA(12, 14, 997, 211, window->model);
    currentKeyPanelA = window->panelA;
    window->panelA->redraw();

    window->panelB = new KeyPanelB(12, 225, 997, 210, window->model);
    currentKeyPanelB = window->panelB;
    window->panelB->redraw();

    window->buildEavesdropperControls();
    buildBb84Records(*window);
    window->buildProjectorLines();

    window->end();
    window->show();
}

// "Return" hides the window its button is in, which need not be the newest BB84 window; the key panels
// go with it.
void returnFromBb84(Fl_Widget* widget, void*) {
    if (Bb84Window* window = windowOf(widget, currentBb84Window)) window->returnToMenu();
}
