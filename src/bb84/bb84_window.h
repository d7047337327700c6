#pragma once

#include "bb84/bb84_model.h"
#include "toolkit/demo_window.h"
#include "toolkit/random_source.h"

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
class Bb84Window : public DemoWindow {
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
    Fl_Light_Button* polButton = nullptr;
    Fl_Value_Slider* speedSlider = nullptr;
    Fl_Light_Button* eveButton = nullptr;
    Fl_Box* verdictBox = nullptr;
    Fl_Box* oddsBox = nullptr;

    // Stepping: while "Steps" is lit the scene gives up a band at its top to the caption and to "Next",
    // and a run holds at the end of each of its steps.
    Fl_Box* nextGround = nullptr; // the band's black behind "Next", right of the caption's lines
    static constexpr int lineHeight = 24;  // of each of the caption's three lines
    static constexpr int captionBand = 78; // the height the scene gives up while "Steps" is lit

    Bb84Model model;
    KeyPanelA* panelA = nullptr;
    KeyPanelB* panelB = nullptr;

    Bb84Scene* scene = nullptr; // set by the opener

  protected:
    Fl_Widget* sceneView() const override;
    bool sceneDescriptionKey(int event) override;
    std::string stepsHint() const override;
    // "Next" stands on black right of the caption's lines, in the band only.
    void showBandExtras(bool lit) override;
};

// "Start": one whole protocol run in the window whose button was pressed.
void runProtocol(Fl_Widget* widget, void*);
// "Return", Escape and the window manager's close: back to the menu from the window of the control
// (the current BB84 window without one). The key panels go with their window.
void returnFromBb84(Fl_Widget* widget, void*);
// "Pol.": basis 1 drawn as circular polarization while lit, as +-45 degree linear otherwise.
void switchPolarizationDisplay(Fl_Widget* widget, void*);
// "Steps": lights or puts out stepping.
void switchBb84Steps(Fl_Widget* widget, void*);
// "Eve": the eavesdropper's station stands on the line, and intercepts the photons, while lit.
void switchEavesdropper(Fl_Widget* widget, void*);
