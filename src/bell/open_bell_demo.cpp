#include "bell/bell_scene.h"
#include "bell/bell_window.h"
#include "shell/navigation.h"
#include "shell/window_registry.h"

#include <FL/Fl.H>
#include <algorithm>
#include <vector>

using namespace windowRegistry;

namespace {

// Bell windows opened before the current one. Each is freed once it is hidden and none of its
// callbacks (a series, a "Stop" wait, a "Count" refresh) is still on the stack.
std::vector<BellWindow*> earlierWindows;

void freeIdleEarlierWindows() {
    auto idle = [](BellWindow* window) { return !window->shown() && window->callbacksRunning == 0; };
    for (BellWindow* window : earlierWindows)
        if (idle(window)) Fl::delete_widget(window);
    earlierWindows.erase(std::remove_if(earlierWindows.begin(), earlierWindows.end(), idle),
                         earlierWindows.end());
}

} // namespace

void openBellDemo(Fl_Widget*, void*) {
    if (currentBellWindow) earlierWindows.push_back(currentBellWindow);
    freeIdleEarlierWindows();

    auto* window = new BellWindow(1024, 768);
    currentBellWindow = window;
    window->color(92, 49);
    window->label("Bell-inequality");
    window->buildControls();
    auto* scene = new BellScene(15, 340, 994, 390, nullptr);
    currentBellScene = scene;
    window->scene = scene;
    scene->redraw();
    window->end();
    window->show();
}
