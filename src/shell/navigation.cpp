#include "shell/navigation.h"

#include "shell/title_window.h"
#include "shell/window_registry.h"

#include <FL/Fl_Window.H>

using namespace windowRegistry;

// Until the menu exists, "Go" shows an empty menu window.
void goToMenu(Fl_Widget*, void*) {
    titleWindow->runningFlag = false;
    auto* menu = new Fl_Window(1024, 768);
    menu->color(94, 49);
    menu->label("Main menu");
    menu->end();
    menu->show();
    aboutScroller->hide();
    titleWindow->hide();
}

void exitFromMenu(Fl_Widget*, void*) {}
void returnFromBell(Fl_Widget*, void*) {}
void returnFromTeleport(Fl_Widget*, void*) {}
void returnFromBb84(Fl_Widget*, void*) {}
