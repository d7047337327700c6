#pragma once

#include "bb84/arrow_shapes.h"
#include "bb84/bb84_model.h"
#include "bb84/view_model.h"
#include "toolkit/shapes.h"
#include "toolkit/static_layer.h"

#include <FL/Fl_Gl_Window.H>

// x offsets of the columns in a key panel's table frame: symbols of the basis, bit and key rows,
// and the position numbers (two-digit numbers start further left).
namespace keyTable {
extern const float columnX[positionCount];
extern const float headerX[positionCount];
} // namespace keyTable

// The table of what A knows: position numbers, bases ("k'"), bits ("k"), sent polarizations ("Pol.")
// and key bits ("Key"). Its draw also gives the scene's photon the colour of the current state.
class KeyPanelA : public Fl_Gl_Window, public ViewModel {
  public:
    KeyPanelA(int x, int y, int w, int h, const char* label = nullptr);

    void draw() override;
    void setupView();

    PolarizationArrow arrowRecord;
    TableGrid gridRecord;
    ArrowShapes arrowShapes;
    // Frame, labels, numbers, bases and bits: copied from the offscreen buffer while unchanged.
    StaticLayer staticLayer;
};

// The same table for B, with the states B measured, in an orange-brown frame.
class KeyPanelB : public Fl_Gl_Window, public ViewModel {
  public:
    KeyPanelB(int x, int y, int w, int h, const char* label = nullptr);

    void draw() override;
    void setupView();

    PolarizationArrow arrowRecord;
    TableGrid gridRecord;
    ArrowShapes arrowShapes;
    // Frame, labels, numbers, bases and bits: copied from the offscreen buffer while unchanged.
    StaticLayer staticLayer;
};
