#include "toolkit/keyboard_access.h"

#include "toolkit/scaled_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Valuator.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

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
    if (auto* input = dynamic_cast<Fl_Value_Input*>(focus->parent())) return input;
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

Rgb8 rgbOf(Fl_Color colour) {
    unsigned char r, g, b;
    Fl::get_color(colour, r, g, b);
    return {r, g, b};
}

// What the toolkit paints a control's face with: a plain button pressed takes its selection colour.
Fl_Color faceColour(const Fl_Widget& control) {
    const auto* button = dynamic_cast<const Fl_Button*>(&control);
    if (button && !dynamic_cast<const Fl_Light_Button*>(&control) && button->value()) return control.selection_color();
    return control.color();
}

// What lies around a control: the last filled box drawn under it that holds it with a pixel to spare,
// or else the colour of its group (the window).
Fl_Color groundColour(const Fl_Widget& control) {
    const Fl_Group* group = control.parent();
    if (!group) return FL_BACKGROUND_COLOR;
    for (int i = group->find(&control) - 1; i >= 0; --i) {
        Fl_Widget* under = group->child(i);
        if (!under->visible() || under->as_window() || under->box() == FL_NO_BOX) continue;
        if (under->x() < control.x() && under->y() < control.y() &&
            under->x() + under->w() > control.x() + control.w() && under->y() + under->h() > control.y() + control.h())
            return under->color();
    }
    return group->color();
}

} // namespace

FrameColours frameColours(Rgb8 face, Rgb8 ground) {
    constexpr Rgb8 black{0, 0, 0}, yellow{255, 255, 0}, white{255, 255, 255};
    // In order of preference. Any colour stands out 4.5:1 from black or from white, so the pairs of
    // those two always hold one that serves.
    constexpr FrameColours pairs[] = {{black, yellow}, {yellow, black}, {black, white}, {white, black},
                                      {black, black},  {white, white}};
    auto standsOut = [](Rgb8 a, Rgb8 b) { return contrastRatio(a, b) >= 3.0; };
    for (const bool bandsApart : {true, false})
        for (const FrameColours& pair : pairs)
            if (standsOut(pair.outer, ground) && standsOut(pair.inner, face) &&
                (!bandsApart || standsOut(pair.outer, pair.inner)))
                return pair;
    return pairs[0];
}

bool wearsFocusFrame(Fl_Widget& widget) {
    return widget.visible_focus() && (dynamic_cast<const Fl_Button*>(&widget) ||
                                      dynamic_cast<const Fl_Valuator*>(&widget) || dynamic_cast<const Fl_Input_*>(&widget));
}

int letterInset(Fl_Widget& widget, double scale) {
    return wearsFocusFrame(widget) ? focusFrameWidth(scale) : 0;
}

Fl_Boxtype boxClearOfFrame(Fl_Boxtype box, int inset) {
    if (Fl::box_dx(box) >= inset && Fl::box_dy(box) >= inset) return box;
    static std::map<std::pair<int, int>, Fl_Boxtype> made;
    const std::pair<int, int> key{box, inset};
    auto found = made.find(key);
    if (found != made.end()) return found->second;
    const auto fresh = static_cast<Fl_Boxtype>(FL_FREE_BOXTYPE + made.size());
    Fl::set_boxtype(fresh, Fl::get_boxtype(box), inset, inset, 2 * inset, 2 * inset);
    made.emplace(key, fresh);
    return fresh;
}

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
    const FrameColours colours = frameColours(rgbOf(faceColour(*framed)), rgbOf(groundColour(*framed)));
    fl_push_clip(framed->x(), framed->y(), framed->w(), framed->h());
    fl_color(colours.outer.r, colours.outer.g, colours.outer.b);
    for (int i = 0; i < outer; ++i)
        fl_rect(framed->x() + i, framed->y() + i, framed->w() - 2 * i, framed->h() - 2 * i);
    fl_color(colours.inner.r, colours.inner.g, colours.inner.b);
    for (int i = outer; i < band; ++i)
        fl_rect(framed->x() + i, framed->y() + i, framed->w() - 2 * i, framed->h() - 2 * i);
    fl_pop_clip();
}

} // namespace keyboardAccess

namespace {

// The toolkit's slider writes its value in a box of this width.
constexpr int toolkitValueWidth = 35;

} // namespace

int KeyStepSlider::handle(int event) {
    if (event == FL_KEYBOARD && Fl::focus() == this) {
        double to = value();
        const double lo = std::min(minimum(), maximum()), hi = std::max(minimum(), maximum());
        const double tenth = keyStep_ > 0 ? keyStep_ : (hi - lo) / 10;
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
    const int valueW = valueWidth();
    if (valueW == toolkitValueWidth) return Fl_Value_Slider::handle(event);
    // As the toolkit's slider does, with the track right of the wider value box.
    if (event == FL_PUSH && Fl::visible_focus()) {
        Fl::focus(this);
        redraw();
    }
    const Fl_Boxtype b = box();
    return Fl_Slider::handle(event, x() + valueW + Fl::box_dx(b), y() + Fl::box_dy(b), w() - valueW - Fl::box_dw(b),
                             h() - Fl::box_dh(b));
}

int KeyStepSlider::valueWidth() {
    auto* scaled = dynamic_cast<ScaledWindow*>(window());
    if (!horizontal() || !scaled || !scaled->largeTexts()) return toolkitValueWidth;
    return widthHoldingValues(scaled->placement().scale);
}

int KeyStepSlider::widthHoldingValues(double scale) {
    char shown[128];
    format(shown);
    fl_font(textfont(), textsize());
    double widest = fl_width(shown);
    for (const double end : {minimum(), maximum()}) {
        char text[64];
        std::snprintf(text, sizeof text, "%g", end);
        widest = std::max(widest, fl_width(text));
    }
    const int clear = keyboardAccess::focusFrameWidth(scale) + 2;
    return std::max(toolkitValueWidth, static_cast<int>(std::ceil(widest)) + 2 * clear);
}

void KeyStepSlider::draw() {
    const int valueW = valueWidth();
    if (valueW == toolkitValueWidth) {
        Fl_Value_Slider::draw();
        return;
    }
    // As the toolkit's slider draws itself, with the wider value box.
    const Fl_Boxtype b = box();
    const int trackX = x() + valueW, trackW = w() - valueW;
    if (damage() & FL_DAMAGE_ALL) draw_box(b, trackX, y(), trackW, h(), color());
    Fl_Slider::draw(trackX + Fl::box_dx(b), y() + Fl::box_dy(b), trackW - Fl::box_dw(b), h() - Fl::box_dh(b));
    draw_box(b, x(), y(), valueW, h(), color());
    char shown[128];
    format(shown);
    fl_font(textfont(), textsize());
    fl_color(active_r() ? textcolor() : fl_inactive(textcolor()));
    // Set in the middle of the box by its ink, clear of the focus frame above and below.
    int dx = 0, dy = 0, inkW = 0, inkH = 0;
    fl_text_extents(shown, dx, dy, inkW, inkH);
    const int width = static_cast<int>(fl_width(shown));
    fl_push_clip(x(), y(), valueW, h());
    fl_draw(shown, x() + (valueW - width) / 2, y() + (h() - inkH) / 2 - dy);
    fl_pop_clip();
}
