#include "shell/navigation.h"
#include "shell/window_registry.h"
#include "teleport/teleport_records.h"
#include "teleport/teleport_scene.h"
#include "teleport/teleport_window.h"
#include "toolkit/retired_windows.h"
#include "toolkit/translation.h"

using namespace windowRegistry;

namespace {

// Teleportation windows replaced by a newer opening; one is in use while a run or pause of it is.
RetiredWindows& earlierWindows =
    *new RetiredWindows([](Fl_Window* w) { return static_cast<TeleportWindow*>(w)->inUse(); });

} // namespace

void openTeleportDemo(Fl_Widget*, void*) {
    earlierWindows.retire(currentTeleportWindow);
    earlierWindows.release();
    auto* window = new TeleportWindow(1024, 768);
    currentTeleportWindow = window;
    window->color(113, 49);
    window->label(tr("Quantum-teleportation"));
    // Escape and the window manager's close return to the menu as "Return" does.
    window->callback(returnFromTeleport, nullptr);
    window->buildControls();
    auto* scene = new TeleportScene(15, 15, 994, 670, nullptr);
    window->scene = scene;
    currentTeleportScene = scene;
    scene->redraw();
    buildTeleportRecords(*window);
    window->end();
    window->show();
}

// "Return" hides the window its button is in, which need not be the newest teleportation window.
void returnFromTeleport(Fl_Widget* widget, void*) {
    if (TeleportWindow* window = windowOf(widget, currentTeleportWindow)) window->returnToMenu();
}
