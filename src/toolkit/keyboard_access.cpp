#include "toolkit/keyboard_access.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <algorithm>
#include <cmath>

namespace keyboardAccess {

namespace {

// Enter (either key) on a focused button is Space on it: the toolkit presses a button only on Space.
int dispatch(int event, Fl_Window* window) {
    if (event == FL_KEYBOARD && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter) &&
        !(Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META)) && dynamic_cast<Fl_Button*>(Fl::focus())) {
        const int key = Fl::e_keysym;
        Fl::e_keysym = ' ';
        const int used = Fl::handle_(event, window);
        Fl::e_keysym = key;
        return used;
    }
    return Fl::handle_(event, window);
}

// The control a frame goes round: the focused widget, or the value input whose text field it is.
Fl_Widget* framedControl(Fl_Widget* focus) {
    Fl_Widget* parent = focus->parent();
    if (parent && !parent->as_window() && parent != focus->window()) return parent;
    return focus;
}

// A control that lost the focus is drawn whole again, frame area included: some (a text field) would
// otherwise repaint only their inside. Checked before each wait for events.
Fl_Widget_Tracker* lastFramed = nullptr;
void redrawWhenFocusMoves(void*) {
    Fl_Widget* now = Fl::focus() ? framedControl(Fl::focus()) : nullptr;
    Fl_Widget* before = lastFramed ? lastFramed->widget() : nullptr;
    if (now == before) return;
    if (before) before->redraw();
    delete lastFramed;
    lastFramed = now ? new Fl_Widget_Tracker(now) : nullptr;
}

} // namespace

void install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Fl::visible_focus(1);
    Fl::event_dispatch(dispatch);
    Fl::add_check(redrawWhenFocusMoves);
}

void giveBackAfterRun(Fl_Widget* startedFrom, Fl_Window& window) {
    if (!startedFrom || startedFrom->window() != &window || !window.shown()) return;
    Fl_Widget* focus = Fl::focus();
    if (!focus || focus->window() == &window) startedFrom->take_focus();
}

int focusFrameWidth(double scale) {
    return std::max(3, static_cast<int>(std::lround(4 * scale)));
}

void drawFocusFrame(Fl_Window& window, double scale) {
    Fl_Widget* focus = Fl::focus();
    if (!focus || focus->as_window() || focus->window() != &window || !focus->visible_r()) return;
    // A value input's own text field holds the focus; the frame goes round the whole input.
    Fl_Widget* framed = framedControl(focus);
    const int band = focusFrameWidth(scale);
    const int outer = std::max(1, band / 2);
    fl_push_clip(framed->x(), framed->y(), framed->w(), framed->h());
    fl_color(outerRgb[0], outerRgb[1], outerRgb[2]);
    for (int i = 0; i < outer; ++i)
        fl_rect(framed->x() + i, framed->y() + i, framed->w() - 2 * i, framed->h() - 2 * i);
    fl_color(innerRgb[0], innerRgb[1], innerRgb[2]);
    for (int i = outer; i < band; ++i)
        fl_rect(framed->x() + i, framed->y() + i, framed->w() - 2 * i, framed->h() - 2 * i);
    fl_pop_clip();
}

} // namespace keyboardAccess

int KeyStepSlider::handle(int event) {
    if (event == FL_KEYBOARD && Fl::focus() == this) {
        double to = value();
        const double lo = std::min(minimum(), maximum()), hi = std::max(minimum(), maximum());
        const double tenth = (hi - lo) / 10;
        switch (Fl::event_key()) {
        case FL_Left:
            to = lo + tenth * (std::ceil((value() - lo) / tenth - 1e-6) - 1);
            break;
        case FL_Right:
            to = lo + tenth * (std::floor((value() - lo) / tenth + 1e-6) + 1);
            break;
        case FL_Home:
            to = lo;
            break;
        case FL_End:
            to = hi;
            break;
        default:
            return Fl_Value_Slider::handle(event);
        }
        to = std::min(hi, std::max(lo, to));
        if (to != value()) {
            value(to);
            set_changed();
            do_callback();
        }
        return 1;
    }
    return Fl_Value_Slider::handle(event);
}
