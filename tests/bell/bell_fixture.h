#pragma once

#include "support/synthetic_keys.h"
#include "bell/bell_scene.h"
#include "bell/bell_window.h"
#include "shell/navigation.h"
#include "shell/window_registry.h"
#include "support/gl_probe.h"
#include "toolkit/frame_clock.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <gtest/gtest.h>

// Hides every window, subwindows first, and lets the toolkit settle.
inline void hideAllWindows() {
    while (Fl_Window* w = Fl::first_window())
        w->hide();
    Fl::check();
}

// A Bell window opened the way the menu opens it, shown, with the pointer far from the heading.
class BellWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        openBellDemo(nullptr, nullptr);
        window = windowRegistry::currentBellWindow;
        scene = windowRegistry::currentBellScene;
        showAndWait(window);
        movePointer(-10000, -10000);
    }
    void TearDown() override {
        framePacing::setObserver(nullptr);
        hideAllWindows();
    }
    static void movePointer(int screenX, int screenY) {
        Fl::e_x_root = screenX;
        Fl::e_y_root = screenY;
    }
    static void press(Fl_Widget* button) { button->do_callback(); }
    // A click of the left mouse button at (x, y) in the window, as the toolkit hands it; the middle of
    // `widget` without a point.
    static void clickAt(Fl_Window* window, Fl_Widget* widget, int x = -1, int y = -1) {
        ::clickAt(window, x >= 0 ? x : widget->x() + widget->w() / 2, y >= 0 ? y : widget->y() + widget->h() / 2);
        Fl::check();
    }
    static void light(Fl_Button* button, bool on) {
        button->value(on);
        button->do_callback();
    }

    BellWindow* window = nullptr;
    BellScene* scene = nullptr;
};
