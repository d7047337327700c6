#include "toolkit/frame_clock.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <chrono>

namespace {

bool pacingEnabled = true;
std::function<void()> frameObserver;
double nextDeadline = 0;

double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void holdUntilDeadline() {
    const double period = 1.0 / framePacing::framesPerSecond;
    double t = now();
    nextDeadline += period;
    if (nextDeadline < t)
        nextDeadline = t; // fell behind: no wait, and the schedule restarts from here
    else if (nextDeadline > t + period)
        nextDeadline = t + period;
    // Fl::wait returns early on events, so loop on the time that is left.
    for (double left = nextDeadline - t; left > 0 && anyWindowShown(); left = nextDeadline - now())
        Fl::wait(left);
}

} // namespace

void runFrame(std::initializer_list<Fl_Widget*> views) {
    for (Fl_Widget* view : views)
        view->redraw();
    Fl::check();
    if (frameObserver) frameObserver();
    if (pacingEnabled) holdUntilDeadline();
}

bool anyWindowShown() {
    for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
        if (!w->parent() && w->shown()) return true;
    return false;
}

void waitForEvents() {
    // Wakes now and then even without events, so that a change made outside event handling (a
    // timeout, say) can never leave a waiting loop blocked for good; four wake-ups a second cost nothing.
    Fl::wait(0.25);
}

void waitWhileLit(Fl_Button* button, Fl_Window* window) {
    while (button->value() && window->shown() && anyWindowShown())
        waitForEvents();
}

namespace framePacing {
void setEnabled(bool enabled) {
    pacingEnabled = enabled;
}
bool enabled() {
    return pacingEnabled;
}
void setObserver(std::function<void()> observer) {
    frameObserver = std::move(observer);
}
} // namespace framePacing
