#pragma once

#include "screenshot.h"
#include "x_client.h"

#include <FL/Enumerations.H>
#include <X11/Xlib.h>
#include <memory>
#include <string>
#include <vector>

class Fl_Box;
class Fl_Widget;
class Fl_Window;

// How the toolkit draws a labelled box: what the program's displays are made of.
struct BoxStyle {
    Fl_Boxtype box;
    Fl_Color colour;
    Fl_Font font;
    int size;
    Fl_Color labelColour;
};

// A band of one of the program's windows rebuilt, with the same kind of boxes at the same places, in a
// window of our own below the program's windows: it shows exactly what the program's window must show
// there, drawn by the same toolkit on the same X server.
class Replica {
  public:
    // `band` is in the program's window coordinates; `background` its window colour.
    Replica(XClient& x, Rect band, Fl_Color background);
    ~Replica();
    // Adds a box at `area` (the program's window coordinates); later boxes are drawn over earlier ones.
    void add(Rect area, const std::string& label, const BoxStyle& style);
    // Adds a widget made by the caller at the program's window coordinates; the replica owns it.
    void add(Fl_Widget* widget);
    // Shows the replica, waits until it is drawn, and returns its pixels in the program's window
    // coordinates minus the band's origin (so a rectangle r of the program is r - band origin here).
    Screenshot grab();

  private:
    XClient& x;
    Rect band;
    std::unique_ptr<Fl_Window> window;
    std::vector<std::string> labels;
};

// Reads whole numbers from boxes of one style, by the toolkit's own drawing of each digit. A label that
// is wider than its box runs over the neighbouring boxes, so a reading is only a candidate: callers confirm
// it by drawing what they read in a Replica and comparing the pixels.
class NumberReader {
  public:
    NumberReader(XClient& x, const BoxStyle& style, int boxWidth, int boxHeight, Fl_Color background);
    // The number shown in the box at `area` of the shot, or -1 when it shows none.
    long read(const Screenshot& shot, Rect area) const;

  private:
    static constexpr int margin = 60;
    int boxW, boxH, wideW;
    int advance = 0;
    Screenshot emptyBox;            // the box without a label
    std::vector<bool> digits[10];   // each digit alone in a box, as ink, with margins on both sides
    std::vector<int> shiftOfLength; // where a label of n digits starts, relative to a single digit
};

// The part of `a` at `area` compared with the part of `b` at `areaInB`: pixels that differ.
int differingPixels(const Screenshot& a, Rect area, const Screenshot& b, Rect areaInB, int tolerance = 8);
