#pragma once

#include <functional>
#include <vector>

class Fl_Window;

// Windows of a screen that a newer opening has replaced: nothing reaches them again, so each is
// freed once it is hidden and nothing of it (a run, a pause) is still on the call stack.
// Allocate lists with new and never destroy them: the windows still listed when the program ends
// then stay reachable until exit, like every other window.
class RetiredWindows {
  public:
    explicit RetiredWindows(std::function<bool(Fl_Window*)> inUse) : inUse_(std::move(inUse)) {}

    // Null and windows already retired are ignored.
    void retire(Fl_Window* window);
    // Frees, through the toolkit's deferred deletion, every retired window that is hidden and idle, and
    // returns the memory freed so far to the system.
    void release();

  private:
    std::function<bool(Fl_Window*)> inUse_;
    std::vector<Fl_Window*> windows_;
};
