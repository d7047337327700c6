#pragma once

#include "teleport/teleport_csv.h"
#include "toolkit/demo_window.h"
#include "toolkit/random_source.h"

#include <string>
#include <vector>

class Fl_Box;
class Fl_Button;
class Fl_Light_Button;
class Fl_Widget;
class TeleportScene;

// The "Quantum-teleportation" window: the scene, "Steps" and "Next", the angle box, "Stop", "Start" and
// "Return", the caption band and the end line. It owns the two random sources of the experiment.
class TeleportWindow : public DemoWindow {
  public:
    TeleportWindow(int w, int h);
    void buildControls();

    static constexpr int captionBand = 80; // the height the scene gives up to the caption while stepping
    static constexpr int lineHeight = 25;  // of each caption line

    Fl_Box* polarizationCaption = nullptr;
    Fl_Box* backdrop = nullptr;
    int pointerX = 0, pointerY = 0; // screen position of the pointer at the scene's last draw
    RandomSource polarization;      // photon 1's direction k (0-5); its text is k x 30
    RandomSource bellOutcome;       // Alice's outcome m (0-3); both seeded as each run starts
    Fl_Box* polarizationValue = nullptr;
    // What each whole run of this window decided, in order: what Save writes.
    std::vector<TeleportRunRecord> finishedRuns;

    // The line under the controls that says what a whole run did; empty before and during a run.
    void buildEndLine();
    void showEndLine(int outcome, int angle);
    void clearEndLine();
    static constexpr int endLineSize = 20;
    Fl_Box* endLine = nullptr;

    TeleportScene* scene = nullptr; // set by the opener

  protected:
    Fl_Widget* sceneView() const override;
    bool sceneDescriptionKey(int event) override;
    std::string stepsHint() const override;
    // The last frame drawn is one per-frame change short of the step's end: the hold shows the end,
    // the picture any repaint during the hold draws again.
    void holdBegins() override;
    // Projector mode: the scene ends higher, the controls' row goes up with it, and the end line takes
    // the strip under them in up to three lines, left of the seed box and Save.
    void arrangeForMode(bool large) override;
};

// "Return", Escape and the window manager's close: back to the menu from the window of the control
// (the current teleportation window without one).
void returnFromTeleport(Fl_Widget* widget, void*);

// "Start": plays one complete teleportation in the window whose button was pressed.
void runTeleportSequence(Fl_Widget* widget, void*);
