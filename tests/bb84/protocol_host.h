#pragma once

#include "bb84/bb84_protocol.h"

#include <cstdint>
#include <functional>
#include <vector>

// A run host without a display: it records every frame and lets a test play the user (hold
// "Return", move the speed slider) from inside the run.
struct RecordedFrame {
    int phase;
    unsigned views;
    unsigned position;
};

class ScriptedHost : public RunHost {
  public:
    explicit ScriptedHost(Bb84Model& model) : model_(model) {}

    void frame(unsigned views) override {
        frames.push_back({model_.scene.phase, views, model_.scene.currentPosition});
        if (onFrame) onFrame(*this);
    }
    void requestRedraw(unsigned) override {}
    bool runMustEnd() override { return returnHeld; }
    double speed() override { return speedValue; }
    void waitForMotion() override {
        ++waits;
        if (onWait)
            onWait(*this);
        else
            returnHeld = true; // a test that stops the photon must also say how it moves again
    }

    // Frames of one phase that redrew exactly these views.
    int count(int phase, unsigned views) const {
        int n = 0;
        for (const RecordedFrame& f : frames)
            n += f.phase == phase && f.views == views;
        return n;
    }

    std::vector<RecordedFrame> frames;
    bool returnHeld = false;
    double speedValue = 0.5;
    int waits = 0;
    std::function<void(ScriptedHost&)> onFrame;
    std::function<void(ScriptedHost&)> onWait;

  private:
    Bb84Model& model_;
};

// One whole run from a fixed seed instead of the clock.
inline void runSeeded(Bb84Model& model, RandomSource& random, RunHost& host, std::uint32_t seed) {
    Bb84Protocol protocol(model, random, host);
    protocol.resetPanels();
    random.setState(seed);
    protocol.start();
    protocol.runPhases();
}
