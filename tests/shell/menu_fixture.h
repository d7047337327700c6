#pragma once

#include "support/gl_probe.h"
#include "support/program_windows.h"
#include "support/widget_layout.h"

#include <FL/Fl.H>
#include <gtest/gtest.h>

// The title screen built as the program builds it, then left for the menu with "Go". Everything is
// hidden, deleted and taken out of the registry afterwards, so each test starts from nothing.
class MenuScreen {
  public:
    MenuScreen();
    ~MenuScreen();
};

// A test on the menu screen, with every window it opened hidden afterwards.
class OnTheMenu : public testing::Test {
  protected:
    void TearDown() override;
    MenuScreen menu;
};

// Handles events for about `seconds`, returning early once `done` holds.
template <class Done> bool pumpUntil(Done done, double seconds = 2.0) {
    for (int i = 0; i < seconds * 100 && !done(); ++i)
        Fl::wait(0.01);
    return done();
}

struct Spot {
    int x, y;
};

// Where a shown window's top-left corner lies on the screen.
Spot screenOrigin(Fl_Window* window);

// Where a shown top-level window lies in the server's stack, counted from the bottom (no window manager
// here: among the root window's children); -1 when it is not there.
int stackLevel(Fl_Window* window);

// Where the pixels of one colour (within `tolerance` in every channel) lie in a rectangle of a
// read-back: how many there are and their bounding box, edges included.
struct Ink {
    int count = 0;
    int left = 0, top = 0, right = -1, bottom = -1;
    double centreX() const { return (left + right) / 2.0; }
    double centreY() const { return (top + bottom) / 2.0; }
    int width() const { return right - left + 1; }
};
Ink inkOf(const Pixels& pixels, int x, int y, int w, int h, Rgb colour, int tolerance);

// What the screen shows in a rectangle of the root window, or where a window lies, after every
// request so far was handled.
Pixels readScreen(int x, int y, int w, int h);
Pixels readOnScreen(Fl_Window* window);
