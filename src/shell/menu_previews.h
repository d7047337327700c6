#pragma once

#include "toolkit/shapes.h"

#include <FL/Fl_Gl_Window.H>

// Still pictures of the three demonstrations, one inside each frame button of the menu. They hold no
// animation state.

// What the three pictures share: their view set-up, and the hand pointer over them. A picture leaves
// clicks unused, and the toolkit passes them on to the widget beneath it, the frame button: a click
// anywhere on the frame or its picture opens the demonstration.
class MenuPreview : public Fl_Gl_Window {
  public:
    MenuPreview(int x, int y, int w, int h, const char* label);
    int handle(int event) override;
    void setupView();
};

// Laser, crystal, entangled photon and the two detectors' emission cones.
class BellPreview : public MenuPreview {
  public:
    BellPreview(int x, int y, int w, int h, const char* label);
    void draw() override;
};

// Photon source, Alice's and Bob's stations and the grey double helix of the entangled pair.
class TeleportPreview : public MenuPreview {
  public:
    TeleportPreview(int x, int y, int w, int h, const char* label);
    void draw() override;

    Helix helix;
};

// Polarization arrows, a key table, a photon and a row of key bits.
class Bb84Preview : public MenuPreview {
  public:
    Bb84Preview(int x, int y, int w, int h, const char* label);
    void draw() override;

    PolarizationArrow arrow;
    TableGrid grid;
};
