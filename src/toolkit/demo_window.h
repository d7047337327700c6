#pragma once

#include "toolkit/record_controls.h"
#include "toolkit/scaled_window.h"
#include "toolkit/step_controls.h"

#include <functional>
#include <string>

class Fl_Button;
class Fl_Light_Button;
class Fl_Widget;

// A demonstration window: a 3D scene, "Start", "Stop" and "Return", and the step controls. While
// "Steps" is lit the scene gives up a band at its top to the caption, and a run holds at the end of
// each of its steps. The window handles the keys of "Next" and of the scene's description, "Stop"'s
// wait, and knows whether a run of it is in progress and whether anything of it is on the call stack.
// Each demonstration supplies its layout, the scene that gives up the band and its hint.
class DemoWindow : public ScaledWindow {
  public:
    // The scene's box in the 1024 x 768 layout while "Steps" is out, and the height it gives up to the
    // caption band while "Steps" is lit.
    struct SceneLayout {
        int x, y, w, h;
        int band;
    };
    DemoWindow(int w, int h, SceneLayout scene, const char* label = nullptr);

    static constexpr int captionSize = 20; // the caption's letters at 1024 x 768
    static constexpr int captionLineCount = 3;
    // The caption's black ground and its lines at the scene's top-left corner, `width` wide (the
    // scene's width when 0), two pixels short of the band.
    void buildCaptionBand(int lineHeight, int width = 0);

    // Shows the band and the shorter scene while "Steps" is lit, the designed layout otherwise.
    void arrangeForSteps();
    // Right, and Space where the focused control has no use for it, are "Next" while a run holds (and
    // nothing else while "Steps" is lit); F1 opens or closes the scene's description.
    int handle(int event) override;

    // With "Steps" lit at the end of a step: shows the step's caption, then holds the run unless it
    // was the run's last step, until "Next", until "Steps" goes out or until `ended` holds. True when
    // the run was held.
    bool showStepAndHold(const std::function<std::string()>& caption, bool lastStep,
                         const std::function<bool()>& ended);

    // Hides the scene and the window, then lets the menu come back.
    void returnToMenu();
    // What the menu does when a demonstration window has gone; without one, a return only runs one
    // event pass.
    static void setAfterReturn(std::function<void()> action);

    bool runInProgress() const { return running_; }
    // True while anything of this window (a run, a wait, a callback's event pass) is on the call stack;
    // such a window is not freed.
    bool inUse() const { return uses_ > 0; }

    // Marks the window in use for the guard's lifetime.
    class InUse {
      public:
        explicit InUse(DemoWindow& window) : window_(window) { ++window_.uses_; }
        ~InUse() { --window_.uses_; }
        InUse(const InUse&) = delete;
        InUse& operator=(const InUse&) = delete;

      private:
        DemoWindow& window_;
    };
    // Marks a run in progress, and the window in use, for the guard's lifetime.
    class Run {
      public:
        explicit Run(DemoWindow& window) : window_(window), inUse_(window) { window_.running_ = true; }
        ~Run() { window_.running_ = false; }
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

      private:
        DemoWindow& window_;
        InUse inUse_;
    };

    // "Steps": lights or puts out stepping; lit with no run in progress, the band shows the hint.
    static void switchSteps(Fl_Widget* widget, void*);
    // "Stop": while lit, a run of the window stands still (events are still handled). With no run in
    // progress it waits all the same, or returns after one event pass (stopWaitsWithoutRun).
    static void pauseWhileStopped(Fl_Widget* widget, void*);

    StepControls steps;
    // The seed box, "Save" and the notice of where a save went.
    RecordControls records;
    Fl_Button* startButton = nullptr;
    Fl_Button* returnButton = nullptr;
    Fl_Light_Button* stopButton = nullptr;

  protected:
    // The view that gives up the band; null until the opener has made it.
    virtual Fl_Widget* sceneView() const = 0;
    // The scene description's key (SceneDescription::handleKey).
    virtual bool sceneDescriptionKey(int event) = 0;
    // What the band says while "Steps" is lit and no run is in progress.
    virtual std::string stepsHint() const = 0;
    // Shows or hides what the window adds to the band of its own.
    virtual void showBandExtras(bool lit) { (void)lit; }
    // Called as a hold begins, after the caption is shown.
    virtual void holdBegins() {}
    // The scene's box in the layout in force: the one given at construction unless the window lays
    // itself out otherwise.
    virtual SceneLayout sceneLayout() const { return scene_; }
    // Gives the scene another box (while "Steps" is out; it gives up the same band while lit) and places
    // it there.
    void setSceneBox(int x, int y, int w, int h);
    // Whether a lit "Stop" with no run in progress waits until it goes out (a run started meanwhile,
    // which puts "Stop" out, runs inside that wait), rather than return after one event pass.
    bool stopWaitsWithoutRun = true;

  private:
    void placeScene();
    SceneLayout scene_;
    int uses_ = 0;
    bool running_ = false;
};

// The window of kind `Window` a control belongs to; `otherwise` when the control is in none, or when
// there is no control.
template <class Window> Window* windowOf(Fl_Widget* widget, Window* otherwise) {
    if (widget)
        if (auto* window = dynamic_cast<Window*>(widget->top_window())) return window;
    return otherwise;
}
