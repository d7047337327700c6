#pragma once

#include <functional>
#include <initializer_list>

class Fl_Button;
class Fl_Widget;
class Fl_Window;

// The one routine every animation loop runs its frames through: ask the given views to redraw,
// one event pass, then wait in the toolkit (events keep being handled) until the frame's absolute
// deadline, at most 60 frames a second. A frame that falls behind starts a new schedule instead of
// catching up in a burst. Pacing only holds frames; it never changes what a frame does.
void runFrame(std::initializer_list<Fl_Widget*> views);

// True while at least one top-level window is shown. Every loop that waits on events tests it,
// since the toolkit's event calls return at once when nothing is shown.
bool anyWindowShown();

// One wait for events by a loop that has nothing to draw; the caller retests its condition after it.
void waitForEvents();

// Waits for events, without spinning, while the light button is lit and the window is shown. The
// button's callback may run again inside the wait, and then waits again: an earlier wait of the same
// button can lie under a run that was started from it, and only the innermost wait holds that run.
void waitWhileLit(Fl_Button* button, Fl_Window* window);

namespace framePacing {
constexpr double framesPerSecond = 60.0;
// Tests switch the wait off to run animations at full speed.
void setEnabled(bool enabled);
bool enabled();
// Called once per frame, after the event pass; tests use it to count frames and read the model.
void setObserver(std::function<void()> observer);
} // namespace framePacing
