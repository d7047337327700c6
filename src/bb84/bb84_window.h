#pragma once

#include "bb84/bb84_model.h"
#include "bb84/many_photon_texts.h"
#include "bb84/wide_value_slider.h"
#include "toolkit/demo_window.h"
#include "toolkit/random_source.h"

#include <FL/Enumerations.H>
#include <cstdint>
#include <string>
#include <vector>

class Fl_Box;
class Fl_Button;
class Fl_Group;
class Fl_Value_Input;
class ParagraphBox;
class QberPlot;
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
    // The verdict's and the odds' lines run from "Count" to the strip's part kept for the seed and saving.
    static constexpr int verdictLeft = 208, verdictRight = 695;

    // Many photons: while "Count" is lit the key panels give way to the lab area, and "Start" runs the
    // number of photons typed there without animation. The area shows the run's six stages and the plot
    // of every such run's error rate; it also holds "Intercept" and "Noise", which every run reads as it
    // starts.
    void buildLabArea();
    // Shows the lab area in place of the key panels while "Count" is lit, and the panels otherwise.
    void showLabArea(bool lit);
    // The settings as a run takes them: the share Eve intercepts (while "Eve" is lit) and the noise.
    double interceptShare() const;
    double noiseShare() const;
    // The photons typed, clamped to the range and rounded; a value taken other than typed says so under
    // the box.
    long photonsToRun();
    // Says under the box that the count typed was taken as another.
    void notePhotonsTaken(double typed, long taken);
    // The last many-photon run's stages in the lab area, and its point on the plot.
    void showManyPhotonRun();
    // The ink of stage k's line.
    Fl_Color stageInk(int k) const;
    static constexpr int stageSize = 16;
    // The labels of "Speed", "Photons", "Intercept" and "Noise".
    static constexpr int controlLabelSize = 20;

    // Projector mode (projector_layout.cpp): larger letters, and the layout that makes room for them.
    // The window takes the mode's layout, or the design's, as it draws.
    static constexpr int projectorTextSize = 22; // Times Bold: capitals 15 pixels tall at 1024 x 768
    void draw() override;
    void resize(int x, int y, int w, int h) override;
    // Creates the paragraphs that write the verdict and the odds in projector mode.
    void buildProjectorLines();
    ParagraphBox* verdictLines = nullptr;
    ParagraphBox* oddsLines = nullptr;

    Fl_Box* backdrop = nullptr;
    int pointerX = 0; // latest pointer position on the screen, stored by the scene's draw
    int pointerY = 0;
    RandomSource randomSource;
    Fl_Light_Button* polButton = nullptr;
    WideValueSlider* speedSlider = nullptr;
    Fl_Light_Button* eveButton = nullptr;
    Fl_Box* verdictBox = nullptr;
    Fl_Box* oddsBox = nullptr;

    Fl_Light_Button* countButton = nullptr;
    Fl_Group* labArea = nullptr;
    Fl_Value_Input* photonsInput = nullptr;
    ParagraphBox* photonsNote = nullptr; // says so when a typed count was out of range
    WideValueSlider* interceptSlider = nullptr; // percent, steps of 5
    WideValueSlider* noiseSlider = nullptr;     // percent, steps of 1
    ParagraphBox* stageLines[manyPhotonStageCount] = {};
    QberPlot* plot = nullptr;
    ManyPhotonRun manyRun;           // the last many-photon run
    std::uint32_t manyRunSeed = 0;   // its seed
    bool manyRunDone = false;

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
    SceneLayout sceneLayout() const override;

  private:
    // A widget that moves or takes larger letters in projector mode.
    struct ProjectorPiece {
        struct Box {
            int x, y, w, h;
        };
        Fl_Widget* widget;
        Box design, projector;
        int designSize;
    };
    std::vector<ProjectorPiece> projectorPieces_;
    void followProjectorMode();
    // In projector mode the lab area, while shown, takes the scene's box as well, and the scene hides.
    void coverSceneWithLab();
    bool sceneCovered() const;
    void hideBand();
    void layOutForProjector(bool on);
    void setProjectorTextSizes();
    bool projectorLayout_ = false; // the layout in force is projector mode's
    // The verdict's and the odds' texts as the paragraphs last took them.
    std::string copiedVerdict_, copiedOdds_;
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
// "Count": the lab area and the many-photon run while lit, the key panels and the animated run otherwise.
void switchCountMode(Fl_Widget* widget, void*);
// "Eve": the eavesdropper's station stands on the line, and intercepts the photons, while lit.
void switchEavesdropper(Fl_Widget* widget, void*);
