#pragma once

class Fl_Widget;

// Screen flow between title, menu and the demonstrations. All are toolkit callbacks that ignore
// their arguments and reach their windows through the window registry.
void goToMenu(Fl_Widget*, void*);
void exitFromTitle(Fl_Widget*, void*);
void exitFromMenu(Fl_Widget*, void*);
void returnFromBell(Fl_Widget*, void*);
void returnFromTeleport(Fl_Widget*, void*);
void returnFromBb84(Fl_Widget*, void*);

// The demonstrations' openers, each defined with its demonstration.
void openBellDemo(Fl_Widget*, void*);
void openTeleportDemo(Fl_Widget*, void*);
void openBb84Demo(Fl_Widget*, void*);
