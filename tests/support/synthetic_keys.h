#pragma once

#include <functional>

class Fl_Window;

// A key press handed to a window as the toolkit hands a user's: Space, Enter and Escape carry their
// text, `state` the modifier keys held.
void pressKey(Fl_Window* window, int key, int state = 0);

// A click of the left mouse button at (x, y) in the window, pressed and released, as the toolkit hands
// a user's.
void clickAt(Fl_Window* window, int x, int y);

// Runs the action from the event loop after the delay, as a click or key press would arrive.
void later(double seconds, std::function<void()> action);

// Drops the actions still waiting.
void cancelLater();
