/*
 * Sets FLTK's global event fields and then calls Fl::handle, so the fields must be filled before
 * the call; delayed actions go through FLTK timeouts.
 */
#include "support/synthetic_keys.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

void pressKey(Fl_Window* window, int key, int state) {
    static char text[2] = "";
    // Any other key gets 0 here, and so an event length of 0.
    text[0] = key == ' ' ? ' ' : key == FL_Enter || key == FL_KP_Enter ? '\r' : key == FL_Escape ? '\033' : 0;
    Fl::e_keysym = key;
    Fl::e_text = text;
    Fl::e_length = text[0] ? 1 : 0;
    Fl::e_state = state;
    Fl::handle(FL_KEYBOARD, window);
    Fl::e_text = nullptr;
    Fl::e_length = 0;
    Fl::e_state = 0;
}

namespace {
void runLater(void* data) {
    auto* action = static_cast<std::function<void()>*>(data);
    (*action)();
    delete action;
}
} // namespace

void later(double seconds, std::function<void()> action) {
    // The heap copy outlives this call; runLater deletes it once the action has run.
    Fl::add_timeout(seconds, runLater, new std::function<void()>(std::move(action)));
}

void cancelLater() {
    // Given no data argument, FLTK removes every timeout with this callback, whichever action it
    // carries.
    Fl::remove_timeout(runLater);
}

void clickAt(Fl_Window* window, int x, int y) {
    Fl::e_x = x;
    Fl::e_y = y;
    Fl::e_x_root = window->x_root() + x;
    Fl::e_y_root = window->y_root() + y;
    Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
    Fl::e_state = FL_BUTTON1;
    Fl::handle(FL_PUSH, window);
    // The button no longer counts as held when its release arrives.
    Fl::e_state = 0;
    Fl::handle(FL_RELEASE, window);
}
