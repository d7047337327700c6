#pragma once

#include "shell/title_window.h"
#include "shell/window_registry.h"
#include "toolkit/frame_clock.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

// Starts each title test with nothing shown and no frame observer, and cleans up the same way: the
// title screen a test built is deleted and taken out of the registry.
class TitleTest : public testing::Test {
  protected:
    void SetUp() override { hideAllWindows(); }
    void TearDown() override {
        framePacing::setObserver(nullptr);
        hideAllWindows();
        discardTitleScreen();
    }

    // The window deletes its children, the scroller among them, and its picture.
    static void discardTitleScreen() {
        delete windowRegistry::titleWindow;
        windowRegistry::titleWindow = nullptr;
        windowRegistry::aboutScroller = nullptr;
        Fl::check();
    }

    static void hideAllWindows() {
        while (Fl_Window* w = Fl::first_window())
            w->hide();
        Fl::check();
    }
};
