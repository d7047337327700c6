#pragma once

#include "bb84/bb84_model.h"
#include "toolkit/random_source.h"
#include "toolkit/stepped_run.h"

// The views a frame asks to redraw, combined with |.
enum RunView : unsigned { viewNone = 0, viewPanelA = 1, viewPanelB = 2, viewScene = 4 };

// The points at which a stepped run holds: per photon, A's sending, the station's resending or letting
// it pass (with the eavesdropper present) and B's measurement, each once a frame has shown it; then the
// end of the bases' announcement, of the sifting, of the blanking that leaves the kept bits, and the
// check of a sample of them.
enum class Bb84StepKind {
    photonSent,
    photonResent,
    photonPassed,
    photonMeasured,
    basesAnnounced,
    sifted,
    keyLeft,
    keyChecked
};

struct Bb84Step {
    Bb84StepKind kind;
    int position; // of the photon, 0 to 31; positionCount for the steps after the transmission
};

// What a protocol run needs from its surroundings: frames, the "Return" and "Speed" controls, and a
// way to wait while the photon stands still. The window provides the real one; tests provide their own.
class RunHost : public SteppedRunHost<Bb84Step> {
  public:
    virtual ~RunHost() = default;
    // Redraw the views, handle pending events, hold the frame.
    virtual void frame(unsigned views) = 0;
    // Ask the views to redraw at the next frame, without running one.
    virtual void requestRedraw(unsigned views) = 0;
    // runMustEnd(): true while the run must wind down, "Return" held or the run's window gone.
    // The animation speed, 0 to 1, read once per frame.
    virtual double speed() = 0;
    // Called after a flight frame at speed 0: handle events until the speed may have changed.
    virtual void waitForMotion() = 0;
    // stepFinished(): the run has finished a step. The run's draws and frames are the same whatever it
    // returns.
};

// One BB84 exchange of 32 photons, phase by phase, written into the model. Every random decision
// comes from the given source, in a fixed order: 33 draws for A's bases (the last unused), 33 for
// B's, then per photon one for A's bit and, where the bases differ, one for B's result. With the
// eavesdropper present, each photon's draws are: A's bit; whether the station measures it, only when
// it measures some photons and not all; if it does, the station's basis and, only where that differs
// from A's, the station's result; B's result, only where B's basis differs from the photon's. With
// noise on the line, whether the line turns the photon comes just before B's result (no draw without
// noise). After a whole run A picks the sample of the kept bits to compare, one draw per kept position.
class Bb84Protocol {
  public:
    Bb84Protocol(Bb84Model& model, RandomSource& random, RunHost& host);

    // A whole run: blank the panels, seed the source with the next BB84 run's seed, run every phase.
    void run();

    // The steps of run(), for callers that seed the source themselves.
    void resetPanels();
    void start(); // range 2, analyser dark, phase 2
    void runPhases();

  private:
    void chooseBases(KeyRows& rows, unsigned view);
    void transmitPhotons(); // phase 5
    void recordSentBit();
    void reachStation();
    void interceptPhoton();
    void measurePhoton();
    void recordRandomResult();
    void announceBases();    // phase 6
    void slideBitsIntoKey(); // phase 7
    void copyBitsToKey(KeyRows& rows, unsigned view);
    void siftAtA();               // phase 8
    void announceKeptPositions(); // phase 9
    void siftAtB();               // phase 10
    void blankDiscarded();        // phase 11
    void compareSample();

    // A step that the next flight frame shows; reported once that frame is drawn.
    void finishStepAfterNextFrame(Bb84StepKind kind);
    void finishPendingStep();
    // Reports a step unless the run was cut short; true when the host held it and the run must now end.
    bool finishStep(Bb84StepKind kind, int position);

    // The host's test, remembering that the run must end.
    bool mustEnd();

    // A flight frame: redraw the scene, handle events, read the speed for this frame's step.
    double flightFrame();
    // At speed 0 a flight waits for events instead of drawing the same frame again and again.
    void holdWhileStill(double speed);

    PanelAState& a_;
    PanelBState& b_;
    SceneState& scene_;
    EveState& eve_;
    LineState& line_;
    KeyCheck& check_;
    RandomSource& random_;
    RunHost& host_;
    bool cut_ = false;
    bool stepPending_ = false;
    Bb84StepKind pendingKind_ = Bb84StepKind::photonSent;
};
