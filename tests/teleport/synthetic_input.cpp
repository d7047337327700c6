/*
 * Clicks a widget by filling in FLTK's event variables and handing its top window a push and then
 * a release, after which a byte written to a watched pipe ends a pending wait.
 */
#include "synthetic_input.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <unistd.h>

namespace {

// A pipe watched by the event loop: a byte written to it ends the current wait.
int wakePipe[2] = {-1, -1};

// Takes the byte out again; left in the pipe, it would keep the descriptor readable and end every
// later wait at once.
void drain(int fd, void*) {
    char bytes[16];
    if (read(fd, bytes, sizeof bytes) < 0) return;
}

void wakeEventLoop() {
    if (wakePipe[0] < 0) {
        if (pipe(wakePipe) != 0) return;
        Fl::add_fd(wakePipe[0], FL_READ, drain);
    }
    char byte = 0;
    if (write(wakePipe[1], &byte, 1) < 0) return;
}

} // namespace

void clickWidget(Fl_Widget* widget) {
    Fl_Window* top = widget->top_window();
    Fl::e_x = widget->x() + widget->w() / 2;
    Fl::e_y = widget->y() + widget->h() / 2;
    Fl::e_x_root = top->x_root() + Fl::e_x;
    Fl::e_y_root = top->y_root() + Fl::e_y;
    Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
    Fl::e_state = FL_BUTTON1;
    Fl::handle(FL_PUSH, top);
    Fl::e_state = 0;
    Fl::handle(FL_RELEASE, top);
    wakeEventLoop();
}
