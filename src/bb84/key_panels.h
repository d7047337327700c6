#pragma once

#include "bb84/arrow_shapes.h"
#include "bb84/bb84_model.h"
#include "toolkit/shapes.h"
#include "toolkit/static_layer.h"
#include "toolkit/text_fit.h"

#include <FL/Fl_Gl_Window.H>

// x offsets of the columns in a key panel's table frame: symbols of the basis, bit and key rows,
// and the position numbers (two-digit numbers start further left).
namespace keyTable {
extern const float columnX[positionCount];
extern const float headerX[positionCount];
} // namespace keyTable

// What a panel's table shows at a frame: its rows, and the arrows of the states up to position
// `last`. Set before each frame; the table's pieces read it.
struct PanelContents {
    const KeyRows* rows = nullptr;
    const char* letter = "";
    bool highlighted = false;
    bool basesCompared = false; // the basis cells turn red or grey as B's bases come (A's panel)
    bool arrowsShown = false;
    int last = -1;
    const int* states = nullptr;
    bool secondBasisLinear = true;
    TextFace numberFace = TextFace::times24; // of the position numbers
};

// The table of what A knows: position numbers, bases ("k'"), bits ("k"), sent polarizations ("Pol.")
// and key bits ("Key"). Its draw also gives the scene's photon the colour of the current state.
class KeyPanelA : public Fl_Gl_Window {
  public:
    // Draws `model`, which must outlive the view.
    KeyPanelA(int x, int y, int w, int h, Bb84Model& model);

    void draw() override;
    void setupView();

    Bb84Model& model;

    PolarizationArrow arrowRecord;
    TableGrid gridRecord;
    ArrowShapes arrowShapes;
    // Frame, labels, numbers, bases and bits: copied from the offscreen buffer while unchanged.
    StaticLayer staticLayer;

  private:
    PanelContents contents_;
};

// The same table for B, with the states B measured, in an orange-brown frame.
class KeyPanelB : public Fl_Gl_Window {
  public:
    // Draws `model`, which must outlive the view.
    KeyPanelB(int x, int y, int w, int h, Bb84Model& model);

    void draw() override;
    void setupView();

    Bb84Model& model;

    PolarizationArrow arrowRecord;
    TableGrid gridRecord;
    ArrowShapes arrowShapes;
    // Frame, labels, numbers, bases and bits: copied from the offscreen buffer while unchanged.
    StaticLayer staticLayer;

  private:
    PanelContents contents_;
};
