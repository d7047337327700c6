#pragma once

#include <FL/Fl_Gl_Window.H>
#include "toolkit/scaled_window.h"

#include <string>
#include <vector>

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

// A paragraph of the about text, translated whole and broken into lines where it is drawn, with the
// number of blank lines above it.
struct AboutParagraph {
    const char* text;
    int blankLinesBefore;
};

// The about text's paragraphs in drawing order. The English wording is written without accented
// letters: an accent line of spaces and commas, drawn 0.16 above the text line it belongs to, puts each
// comma over a letter that carries an acute accent. A translated paragraph writes its accented letters
// itself, and has no accent line.
extern const AboutParagraph aboutText[6];

// One line of the about text at its raster position, in the scroller's units before the scroll.
struct AboutLine {
    float x, y;
    std::string text;
    bool accents; // an accent line, drawn over the text line before it
};

// The about text's lines in drawing order in the session's language: each paragraph broken into
// lines of at most 450 pixels of Times 24, the lines 0.3 apart from y = 0 down, each accent line after
// the line it belongs to.
std::vector<AboutLine> aboutLines();

// Builds and shows the title screen, filling the registry's title references.
void buildTitleScreen();

// One pass of the title loop after its frame: advance by 0.004 in float, wrap past 10.5 to -0.5.
float advanceScroll(float position);

// Animates the about text until "Go", "Exit" or a close of the title window.
void runTitleLoop();
