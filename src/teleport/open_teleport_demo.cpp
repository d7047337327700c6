#include "shell/navigation.h"
#include "shell/window_registry.h"
#include "teleport/teleport_scene.h"
#include "teleport/teleport_window.h"

#include <FL/Fl.H>
#include <algorithm>
#include <vector>

using namespace windowRegistry;

namespace {

// Windows built by earlier openings. One that "Return" has hidden and that no run or pause is using
// any more is freed when the demonstration is opened again, so repeated openings do not pile up.
std::vector<TeleportWindow*> earlierWindows;

void freeFinishedWindows() {
    auto inUse = [](TeleportWindow* w) { return w->shown() || w->usesInProgress > 0; };
    auto finished = std::partition(earlierWindows.begin(), earlierWindows.end(), inUse);
    for (auto it = finished; it != earlierWindows.end(); ++it)
        Fl::delete_widget(*it);
    earlierWindows.erase(finished, earlierWindows.end());
}

} // namespace

void openTeleportDemo(Fl_Widget*, void*) {
    freeFinishedWindows();
    auto* window = new TeleportWindow(1024, 768);
    currentTeleportWindow = window;
    window->color(113, 49);
    window->label("Quantum-teleportation");
    window->buildControls();
    auto* scene = new TeleportScene(15, 15, 994, 670, nullptr);
    window->scene = scene;
    currentTeleportScene = scene;
    scene->redraw();
    window->end();
    window->show();
    earlierWindows.push_back(window);
}
