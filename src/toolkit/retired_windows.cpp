#include "toolkit/retired_windows.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <algorithm>

void RetiredWindows::retire(Fl_Window* window) {
    if (window && std::find(windows_.begin(), windows_.end(), window) == windows_.end())
        windows_.push_back(window);
}

void RetiredWindows::release() {
    auto idle = [this](Fl_Window* w) { return !w->shown() && !inUse_(w); };
    auto firstIdle =
        std::stable_partition(windows_.begin(), windows_.end(), [&](Fl_Window* w) { return !idle(w); });
    for (auto it = firstIdle; it != windows_.end(); ++it)
        Fl::delete_widget(*it);
    windows_.erase(firstIdle, windows_.end());
}
