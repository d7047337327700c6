#pragma once

#include "toolkit/scaled_window.h"

class Fl_Box;
class Fl_Button;
class Fl_Light_Button;
class Fl_Widget;

// The hub between the demonstrations: three black frame buttons around the preview pictures, each
// opening its demonstration, their captions, "Projector", which switches projector mode, and "Exit".
class MenuWindow : public ScaledWindow {
  public:
    MenuWindow(int w, int h);
    int handle(int event) override;
    void buildMenuLayout();

    Fl_Box* bellBackdrop = nullptr;
    Fl_Box* bellCaption = nullptr;
    Fl_Box* teleportBackdrop = nullptr;
    Fl_Box* teleportCaption = nullptr;
    Fl_Box* bb84Backdrop = nullptr;
    Fl_Box* bb84Caption = nullptr;
    Fl_Button* bellButton = nullptr;
    Fl_Button* teleportButton = nullptr;
    Fl_Button* bb84Button = nullptr;
    Fl_Light_Button* projectorButton = nullptr;
    Fl_Button* exitButton = nullptr;
};

// Shows the hand pointer while the pointer is over a widget that opens a demonstration (a frame
// button or its picture), for the event that widget is handling.
void showHandOver(Fl_Widget& widget, int event);
