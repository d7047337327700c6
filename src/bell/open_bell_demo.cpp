#include "bell/bell_records.h"
#include "bell/bell_scene.h"
#include "bell/bell_window.h"
#include "shell/navigation.h"
#include "shell/window_registry.h"
#include "toolkit/retired_windows.h"
#include "toolkit/translation.h"

using namespace windowRegistry;

namespace {

// Bell windows replaced by a newer opening; one is in use while any of its callbacks (a series, a
// "Stop" wait, a "Count" refresh) is on the stack.
RetiredWindows& earlierWindows =
    *new RetiredWindows([](Fl_Window* w) { return static_cast<BellWindow*>(w)->inUse(); });

} // namespace

void openBellDemo(Fl_Widget*, void*) {
    earlierWindows.retire(currentBellWindow);
    earlierWindows.release();

    auto* window = new BellWindow(1024, 768);
    currentBellWindow = window;
    window->color(92, 49);
    window->label(tr("Bell-inequality"));
    // Escape and the window manager's close return to the menu as "Return" does.
    window->callback(returnFromBell, nullptr);
    window->buildControls();
    auto* scene = new BellScene(15, 340, 994, 390, nullptr);
    currentBellScene = scene;
    window->scene = scene;
    scene->redraw();
    buildBellRecords(*window);
    window->end();
    window->show();
}

// "Return" hides the window its button is in, which need not be the newest Bell window.
void returnFromBell(Fl_Widget* widget, void*) {
    if (BellWindow* window = windowOf(widget, currentBellWindow)) window->returnToMenu();
}
