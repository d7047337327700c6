#include "toolkit/retired_windows.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <algorithm>
#include <malloc.h>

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
    // Every hidden window destroyed its GL contexts, and the driver's freed memory stays in the heap
    // between live blocks unless it is handed back; without this each opening raises the resident size.
    malloc_trim(0);
}
