#pragma once

class Fl_Widget;

// Screen flow between title, menu and the demonstrations: toolkit callbacks that reach the title and
// the menu through the window registry. Once the menu is built, a demonstration window that goes
// (DemoWindow::returnToMenu) gives the keyboard to the demonstration window in front, or to the menu,
// and the menu repaints its previews.
void goToMenu(Fl_Widget*, void*);
void exitFromTitle(Fl_Widget*, void*);
void exitFromMenu(Fl_Widget*, void*);

// The demonstrations' openers, each defined with its demonstration beside its return callback: the
// menu's buttons call them, building a new window of the demonstration and showing it.
void openBellDemo(Fl_Widget*, void*);
void openTeleportDemo(Fl_Widget*, void*);
void openBb84Demo(Fl_Widget*, void*);
