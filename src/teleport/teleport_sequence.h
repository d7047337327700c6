#pragma once

#include "teleport/teleport_model.h"
#include "toolkit/random_source.h"
#include "toolkit/stepped_run.h"

// What a run needs from the screen: whether it must end ("Return" held or the run's window gone),
// asked before every frame; one animation frame; the angle box; and the end of each step, reported
// before `step` moves on and before the next step's entry actions, while the model holds the step
// as it ends.
class TeleportRunSurface : public SteppedRunHost<int> {
  public:
    virtual void drawFrame() = 0;
    // The angle box's label; the text must outlive the label.
    virtual void showAngle(const char* text) = 0;

  protected:
    ~TeleportRunSurface() = default;
};

// The ten steps of one teleportation: each step's entry actions once, then frames until its end
// condition holds, with fixed per-frame changes in single precision after each frame.
class TeleportSequence {
  public:
    static constexpr int lastStep = 10;

    TeleportSequence(TeleportModel& model, RandomSource& polarization, RandomSource& bellOutcome,
                     TeleportRunSurface& surface)
        : model_(model), polarization_(polarization), bellOutcome_(bellOutcome), surface_(surface) {}

    // Plays steps 1 to 10, telling the surface as each one ends. Once the surface reports the end,
    // nothing more happens: no frame, no change, and none of the later steps' entry actions, so an
    // abandoned run shows no outcome it never reached; `step` keeps the step it ended in.
    void play();

    void enterStep(int step);
    bool stepEnded(int step) const;
    void applyFrameChanges(int step);

  private:
    TeleportModel& model_;
    RandomSource& polarization_;
    RandomSource& bellOutcome_;
    TeleportRunSurface& surface_;
    bool ended_ = false;
};
