#pragma once

#include "bb84/bb84_model.h"
#include "toolkit/random_source.h"

#include "toolkit/scaled_window.h"
#include "toolkit/step_controls.h"

class Fl_Box;
class Fl_Button;
class Fl_Light_Button;
class Fl_Value_Slider;
class Fl_Widget;
class Bb84Scene;
class KeyPanelA;
class KeyPanelB;

// "The BB84 Protocol": the key panels, the transmission scene and the controls. The window owns the
// run's model, which it hands to its views, and its random source.
class Bb84Window : public ScaledWindow {
  public:
    Bb84Window(int w, int h, const char* label = nullptr);
    // Deletes the children first: the views refer to the model.
    ~Bb84Window() override;

    // Creates the controls, in order, as children of this window.
    void buildControls();
    // Creates the eavesdropper's switch and the verdict line below the scene.
    void buildEavesdropperControls();
    // Shows the verdict of the model's key check and, under it, the odds an eavesdropper had of going
    // unseen (nothing before a whole run).
    void showVerdict();
    // Creates the odds line under the verdict; the verdict takes the strip's upper half.
    void buildOddsLine();
    void showOdds();
    static constexpr int verdictSize = 17;

    Fl_Box* backdrop = nullptr;
    int pointerX = 0; // latest pointer position on the screen, stored by the scene's draw
    int pointerY = 0;
    RandomSource randomSource;
    Fl_Button* startButton = nullptr;
    Fl_Button* returnButton = nullptr;
    Fl_Light_Button* polButton = nullptr;
    Fl_Light_Button* stopButton = nullptr;
    Fl_Value_Slider* speedSlider = nullptr;
    Fl_Light_Button* eveButton = nullptr;
    Fl_Box* verdictBox = nullptr;
    Fl_Box* oddsBox = nullptr;

    // Stepping: while "Steps" is lit the scene gives up a band at its top to the caption and to "Next",
    // and a run holds at the end of each of its steps.
    StepControls steps;
    Fl_Box* nextGround = nullptr; // the band's black behind "Next", right of the caption's lines
    static constexpr int captionSize = 20; // the caption's letters at 1024 x 768
    static constexpr int lineHeight = 24;  // of each of its three lines
    static constexpr int captionBand = 78; // the height the scene gives up while "Steps" is lit
    // Shows the band and the smaller scene while "Steps" is lit, the window as designed otherwise.
    void arrangeForSteps();
    // Right, and Space where the focused control has no use for it, are "Next" while a run holds (and
    // nothing else while "Steps" is lit); F1 opens or closes the scene's description.
    int handle(int event) override;

    Bb84Model model;
    Bb84Scene* scene = nullptr;
    KeyPanelA* panelA = nullptr;
    KeyPanelB* panelB = nullptr;
    bool runActive = false; // a run of this window is on the call stack
};

// The BB84 window a control belongs to (the latest one when there is no widget). More than one may
// exist, since the menu can open another while one is shown, so callbacks follow their own widget.
Bb84Window* bb84WindowOf(Fl_Widget* widget);

// "Start": one whole protocol run in the window whose button was pressed.
void runProtocol(Fl_Widget* widget, void*);
namespace bb84 {
// "Stop": holds a run in its current frame while lit. (Each demonstration has its own.)
void pauseWhileStopped(Fl_Widget* widget, void*);
} // namespace bb84
// "Pol.": basis 1 drawn as circular polarization while lit, as +-45 degree linear otherwise.
void switchPolarizationDisplay(Fl_Widget* widget, void*);
// "Steps": lights or puts out stepping.
void switchBb84Steps(Fl_Widget* widget, void*);
// "Eve": the eavesdropper's station stands on the line, and intercepts the photons, while lit.
void switchEavesdropper(Fl_Widget* widget, void*);
