#include "shell/menu_window.h"

#include "shell/navigation.h"
#include "toolkit/projector_mode.h"
#include "toolkit/translation.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Window.H>

namespace {

// Draws nothing; it only marks the area of a frame button.
Fl_Box* makeBackdrop(int x, int y) {
    auto* box = new Fl_Box(x, y, 300, 200, "");
    box->box(FL_NO_BOX);
    return box;
}

Fl_Box* makeCaption(int x, int w, int y, const char* text) {
    auto* box = new Fl_Box(x, y, w, 50, text);
    box->box(FL_NO_BOX);
    box->labelfont(FL_TIMES_BOLD);
    box->labelsize(32);
    box->labelcolor(4);
    return box;
}

// A frame button that shows the hand pointer while the pointer is over it.
class FrameButton : public Fl_Button {
  public:
    using Fl_Button::Fl_Button;
    int handle(int event) override {
        showHandOver(*this, event);
        return Fl_Button::handle(event);
    }
};

// The preview lies over the button's centre; a click on the picture or on the black rim around it
// presses the button.
Fl_Button* makeFrameButton(int x, int y, Fl_Callback* opener) {
    auto* button = new FrameButton(x, y, 300, 200, "");
    button->color(0, 0);
    button->labelfont(FL_HELVETICA_BOLD);
    button->labelsize(20);
    button->callback(opener, nullptr);
    return button;
}

void switchProjector(Fl_Widget* widget, void*) {
    projectorMode::set(static_cast<Fl_Light_Button*>(widget)->value() != 0);
}

} // namespace

void showHandOver(Fl_Widget& widget, int event) {
    Fl_Window* top = widget.top_window();
    if (!top) return;
    if (event == FL_ENTER || event == FL_MOVE)
        top->cursor(FL_CURSOR_HAND);
    else if (event == FL_LEAVE)
        top->cursor(FL_CURSOR_DEFAULT);
}

// A close by the window manager is the same as "Exit".
MenuWindow::MenuWindow(int w, int h) : ScaledWindow(w, h) {
    callback(exitFromMenu, nullptr);
    takeProjectorSizes();
}

// The toolkit turns an Escape that no control uses into the window's callback; here it is used up, so
// that only "Exit" or a close ends the program from the menu.
int MenuWindow::handle(int event) {
    if (event == FL_SHORTCUT && Fl::event_key() == FL_Escape) return 1;
    return ScaledWindow::handle(event);
}

void MenuWindow::buildMenuLayout() {
    bellBackdrop = makeBackdrop(120, 60);
    bellCaption = makeCaption(50, 440, 270, tr("Violation of a Bell inequality"));
    bellButton = makeFrameButton(120, 60, openBellDemo);
    teleportBackdrop = makeBackdrop(590, 60);
    teleportCaption = makeCaption(560, 360, 270, tr("Quantum teleportation"));
    teleportButton = makeFrameButton(590, 60, openTeleportDemo);
    bb84Backdrop = makeBackdrop(120, 360);
    bb84Caption = makeCaption(10, 600, 570, tr("BB84 quantum key distribution protocol"));
    bb84Button = makeFrameButton(120, 360, openBb84Demo);
    projectorButton = new Fl_Light_Button(615, 596, 170, 40, tr("Projector"));
    projectorButton->color(7);
    projectorButton->selection_color(2);
    projectorButton->labelfont(FL_TIMES_BOLD);
    projectorButton->labelsize(24);
    projectorButton->value(projectorMode::on());
    projectorButton->callback(switchProjector, nullptr);
    exitButton = new Fl_Button(799, 596, 120, 40, tr("Exit"));
    exitButton->color(1);
    exitButton->labelfont(FL_TIMES_BOLD);
    exitButton->labelsize(32);
    exitButton->callback(exitFromMenu, nullptr);
}
