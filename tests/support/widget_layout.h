#pragma once

#include <FL/Enumerations.H>
#include <initializer_list>

class Fl_Group;
class Fl_Widget;
class Fl_Window;

// One widget of a window as laid out: its label (null: none at all), place, box and colours.
struct WidgetLayout {
    const Fl_Widget* widget;
    const char* label;
    int x, y, w, h;
    Fl_Boxtype box;
    Fl_Color colour, labelColour;
};

// Expects the group's children from `first` on to be the given widgets, in this order, as laid out.
void expectLayout(const Fl_Group& group, int first, std::initializer_list<WidgetLayout> rows);

// Handles events until none is pending and nothing waits to be drawn, for at most two seconds: the
// server's exposes for a window and its subwindows come in over several passes.
void settle();

// Gives the window the size w x h and lets it redraw and settle (0.8 s of event passes).
void resizeAndSettle(Fl_Window& window, int w, int h);
