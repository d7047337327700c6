/*
 * Shared fixture that opens a real window for each test and takes its pointer from the window
 * registry, which is why opening comes first.
 */
#pragma once

#include "bb84/bb84_scene.h"
#include "bb84/bb84_window.h"
#include "bb84/key_panels.h"
#include "shell/navigation.h"
#include "shell/window_registry.h"
#include "support/gl_probe.h"
#include "toolkit/frame_clock.h"

#include <FL/Fl.H>
#include <gtest/gtest.h>

// A freshly opened BB84 window, shown, and hidden again after the test.
struct OpenBb84Window : testing::Test {
    Bb84Window* window = nullptr;

    void SetUp() override {
        openBb84Demo(nullptr, nullptr);
        window = windowRegistry::currentBb84Window;
        showAndWait(window);
    }
    void TearDown() override {
        // Detaches any observer the test installed, so none outlives the locals it may refer to.
        framePacing::setObserver(nullptr);
        window->hide();
        Fl::check();
    }

    Bb84Model& model() { return window->model; }
};
