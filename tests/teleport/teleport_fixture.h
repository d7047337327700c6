#pragma once

#include "shell/navigation.h"
#include "shell/window_registry.h"
#include "support/gl_probe.h"
#include "teleport/teleport_scene.h"
#include "teleport/teleport_window.h"

#include <FL/Fl.H>
#include <gtest/gtest.h>

// The demonstration opened as the menu opens it, its window shown; hidden again afterwards.
class OpenTeleportWindow : public testing::Test {
  protected:
    void SetUp() override {
        openTeleportDemo(nullptr, nullptr);
        window = windowRegistry::currentTeleportWindow;
        scene = windowRegistry::currentTeleportScene;
        showAndWait(window);
    }
    void TearDown() override {
        if (window->shown()) window->hide();
        Fl::check();
    }

    TeleportWindow* window = nullptr;
    TeleportScene* scene = nullptr;
};
