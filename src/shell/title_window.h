#pragma once

#include <FL/Fl_Gl_Window.H>
#include "toolkit/scaled_window.h"

class Fl_BMP_Image;
class Fl_Box;
class Fl_Button;

// The first screen: picture, banner, "Go" and "Exit".
class TitleWindow : public ScaledWindow {
  public:
    TitleWindow(int w, int h);
    ~TitleWindow() override;
    void buildTitleLayout();

    Fl_Box* imageBox = nullptr;
    Fl_Box* quantumLabel = nullptr;
    Fl_Box* mechanicsLabel = nullptr;
    Fl_Box* demonstrationsLabel = nullptr;
    Fl_Button* goButton = nullptr;
    Fl_Button* exitButton = nullptr;
    bool runningFlag = true;
    Fl_BMP_Image* titleImage = nullptr; // null when "zavo.bmp" is missing or unreadable
};

// The about text scrolling upwards on the title screen.
class AboutScroller : public Fl_Gl_Window {
  public:
    AboutScroller(int x, int y, int w, int h, const char* label);
    void draw() override;
    void setupView();

    float scrollPosition = 4.0f;
};

// One line of the about text at its raster position, in the scroller's units before the scroll.
struct AboutLine {
    float x, y;
    const char* text;
};

// The about text in drawing order. The English wording is written without accented letters: an
// accent line of spaces and commas, drawn 0.16 above the text line it belongs to, puts each comma over
// a letter that carries an acute accent. A translated line writes its accented letters itself, and
// the accent line over it is not drawn.
extern const AboutLine aboutText[16];

// Builds and shows the title screen, filling the registry's title references.
void buildTitleScreen();

// One pass of the title loop after its frame: advance by 0.004 in float, wrap past 10.5 to -0.5.
float advanceScroll(float position);

// Animates the about text until "Go", "Exit" or a close of the title window.
void runTitleLoop();
