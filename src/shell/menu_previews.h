#pragma once

#include "toolkit/shapes.h"

#include <FL/Fl_Gl_Window.H>

// Still pictures of the three demonstrations, one inside each frame button of the menu. They hold no
// animation state and take no clicks: a click inside a picture opens nothing.

// Laser, crystal, entangled photon and the two detectors' emission cones.
class BellPreview : public Fl_Gl_Window {
  public:
    BellPreview(int x, int y, int w, int h, const char* label);
    void draw() override;
    void setupView();
};

// Photon source, Alice's and Bob's stations and the grey double helix of the entangled pair.
class TeleportPreview : public Fl_Gl_Window {
  public:
    TeleportPreview(int x, int y, int w, int h, const char* label);
    void draw() override;
    void setupView();

    Helix helix;
};

// Polarization arrows, a key table, a photon and a row of key bits.
class Bb84Preview : public Fl_Gl_Window {
  public:
    Bb84Preview(int x, int y, int w, int h, const char* label);
    void draw() override;
    void setupView();

    PolarizationArrow arrow;
    TableGrid grid;
};
