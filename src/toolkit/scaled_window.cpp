#include "toolkit/scaled_window.h"

#include "toolkit/keyboard_access.h"
#include "toolkit/label_ink.h"
#include "toolkit/projector_mode.h"
#include "toolkit/toolkit_options.h"
#include "toolkit/window_manager_check.h"

#include <FL/Fl.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Value_Output.H>
#include <FL/Fl_Value_Slider.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace fit {

Placement placementFor(int w, int h, int designW, int designH) {
    const double scale = std::min(double(w) / designW, double(h) / designH);
    const int usedW = static_cast<int>(std::lround(designW * scale));
    const int usedH = static_cast<int>(std::lround(designH * scale));
    return {scale, (w - usedW) / 2, (h - usedH) / 2};
}

int scaled(int designCoordinate, double scale, int offset) {
    return offset + static_cast<int>(std::lround(designCoordinate * scale));
}

int scaledFontSize(int designSize, double scale) {
    return std::max(1, static_cast<int>(std::lround(designSize * scale)));
}

Size openingSize(Size workArea, Frame frame) {
    const int roomW = workArea.w - frame.left - frame.right;
    const int roomH = workArea.h - frame.top - frame.bottom;
    if (roomW >= designWidth && roomH >= designHeight) return {designWidth, designHeight};
    // Whole multiples of 4 x 3, so that the window is exactly 4:3 and the layout fills it.
    const int units = std::max(std::min(roomW / 4, roomH / 3), minimumWidth / 4);
    return {4 * units, 3 * units};
}

namespace {

// The frame extents the window manager published on a window, if it has yet.
bool readFrameExtents(Display* dpy, Window window, Atom property, Frame& frame) {
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(dpy, window, property, 0, 4, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success &&
        data) {
        if (format == 32 && items == 4) {
            const long* v = reinterpret_cast<const long*>(data);
            frame = {int(v[0]), int(v[1]), int(v[2]), int(v[3])};
            found = true;
        }
        XFree(data);
    }
    return found;
}

// A window manager that does not answer the request: a title bar and thin borders of a common theme.
constexpr Frame usualFrame{4, 4, 28, 4};

Frame askWindowManager() {
    fl_open_display();
    Display* dpy = fl_display;
    if (!windowManagerRunning(dpy, RootWindow(dpy, fl_screen))) return {0, 0, 0, 0};
    // Asked for an unmapped window of our own, which the window manager answers by setting the property.
    const Window probe = XCreateSimpleWindow(dpy, RootWindow(dpy, fl_screen), 0, 0, 100, 100, 0, 0, 0);
    const Atom request = XInternAtom(dpy, "_NET_REQUEST_FRAME_EXTENTS", False);
    const Atom extents = XInternAtom(dpy, "_NET_FRAME_EXTENTS", False);
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = probe;
    message.xclient.message_type = request;
    message.xclient.format = 32;
    XSendEvent(dpy, RootWindow(dpy, fl_screen), False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
    Frame frame = usualFrame;
    bool answered = false;
    for (int tries = 0; tries < 50 && !answered; ++tries) {
        XSync(dpy, False);
        answered = readFrameExtents(dpy, probe, extents, frame);
        if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    XDestroyWindow(dpy, probe);
    XSync(dpy, False);
    return answered ? frame : usualFrame;
}

} // namespace

Frame frameToKeepClear(Frame frame) {
    return {std::max(frame.left, 1), std::max(frame.right, 1), std::max(frame.top, 20), std::max(frame.bottom, 1)};
}

Point centredPosition(Area workArea, Size client, Frame frame) {
    const int outerW = client.w + frame.left + frame.right, outerH = client.h + frame.top + frame.bottom;
    return {workArea.x + std::max(0, (workArea.w - outerW) / 2) + frame.left,
            workArea.y + std::max(0, (workArea.h - outerH) / 2) + frame.top};
}

Frame windowManagerFrame() {
    static const Frame frame = askWindowManager();
    return frame;
}

} // namespace fit

// Children are scaled by this window, not by the toolkit's proportional layout; a resizable is still
// named, since without one the toolkit fixes the window's size at its first resize.
ScaledWindow::ScaledWindow(int w, int h, const char* label) : Fl_Window(w, h, label) {
    keyboardAccess::install();
    resizable(this);
    size_range(fit::minimumWidth, fit::minimumHeight, 0, 0, 0, 0, 0);
}

ScaledWindow::~ScaledWindow() {
    projectorMode::forget(*this);
    for (auto& entry : design_)
        delete entry.second.scaledImage;
}

void ScaledWindow::record(Fl_Widget* widget, bool inTopFrame) {
    if (design_.count(widget)) return;
    // A widget seen for the first time is taken back to the layout through the scale in force.
    const double s = placement_.scale;
    const int ox = inTopFrame ? placement_.offsetX : 0;
    const int oy = inTopFrame ? placement_.offsetY : 0;
    Design d;
    d.x = static_cast<int>(std::lround((widget->x() - ox) / s));
    d.y = static_cast<int>(std::lround((widget->y() - oy) / s));
    d.w = static_cast<int>(std::lround(widget->w() / s));
    d.h = static_cast<int>(std::lround(widget->h() / s));
    d.labelSize = static_cast<int>(std::lround(widget->labelsize() / s));
    d.textSize = -1;
    if (auto* v = dynamic_cast<Fl_Value_Input*>(widget))
        d.textSize = v->textsize();
    else if (auto* v = dynamic_cast<Fl_Value_Slider*>(widget))
        d.textSize = v->textsize();
    else if (auto* v = dynamic_cast<Fl_Value_Output*>(widget))
        d.textSize = v->textsize();
    else if (auto* v = dynamic_cast<Fl_Input_*>(widget))
        d.textSize = v->textsize();
    if (d.textSize >= 0) d.textSize = static_cast<int>(std::lround(d.textSize / s));
    d.image = widget->image();
    d.box = widget->box();
    // A control's letters share the room inside its focus frame equally above and below.
    if (keyboardAccess::wearsFocusFrame(*widget) && widget->labeltype() == FL_NORMAL_LABEL && labelDrawnInside(*widget))
        widget->labeltype(inkCentredLabel());
    d.inTopFrame = inTopFrame;
    design_.emplace(widget, d);
}

void ScaledWindow::recordChildren(Fl_Group* group, bool inTopFrame) {
    for (int i = 0; i < group->children(); ++i) {
        Fl_Widget* child = group->child(i);
        record(child, inTopFrame);
        if (Fl_Group* inner = child->as_group()) recordChildren(inner, inTopFrame && !child->as_window());
    }
}

void ScaledWindow::scaleImage(Fl_Widget* widget, Design& d) {
    // The program may have changed the image since the last resize: that one becomes the layout's.
    if (widget->image() != d.image && widget->image() != d.scaledImage) d.image = widget->image();
    delete d.scaledImage;
    d.scaledImage = nullptr;
    if (!d.image || placement_.scale == 1.0 || d.image->w() <= 0 || d.image->h() <= 0) {
        widget->image(d.image);
        return;
    }
    Fl_Image::RGB_scaling(FL_RGB_SCALING_BILINEAR);
    d.scaledImage = d.image->copy(fit::scaledFontSize(d.image->w(), placement_.scale),
                                  fit::scaledFontSize(d.image->h(), placement_.scale));
    widget->image(d.scaledImage);
}

void ScaledWindow::place(Fl_Widget* widget, Design& d) {
    const double s = placement_.scale;
    const int ox = d.inTopFrame ? placement_.offsetX : 0;
    const int oy = d.inTopFrame ? placement_.offsetY : 0;
    const int left = fit::scaled(d.x, s, ox), right = fit::scaled(d.x + d.w, s, ox);
    const int top = fit::scaled(d.y, s, oy), bottom = fit::scaled(d.y + d.h, s, oy);
    if (left != widget->x() || top != widget->y() || right - left != widget->w() || bottom - top != widget->h())
        widget->resize(left, top, right - left, bottom - top);
    fitLabel(widget, fit::scaledFontSize(d.labelSize, s));
    if (d.textSize >= 0) {
        const int size = fit::scaledFontSize(d.textSize, s);
        if (auto* v = dynamic_cast<Fl_Value_Input*>(widget))
            v->textsize(std::max(size, smallestTextSize(v->textfont())));
        else if (auto* v = dynamic_cast<Fl_Value_Slider*>(widget))
            v->textsize(std::max(size, smallestTextSize(v->textfont())));
        else if (auto* v = dynamic_cast<Fl_Value_Output*>(widget))
            v->textsize(std::max(size, smallestTextSize(v->textfont())));
        else if (auto* v = dynamic_cast<Fl_Input_*>(widget))
            v->textsize(std::max(size, smallestTextSize(v->textfont())));
    }
    // An input writes from the inside of its box: moved in by the focus frame, its text keeps clear of it.
    if (auto* v = dynamic_cast<Fl_Value_Input*>(widget))
        v->box(keyboardAccess::boxClearOfFrame(d.box, keyboardAccess::letterInset(*v, s)));
    if (d.image || widget->image()) scaleImage(widget, d);
}

void ScaledWindow::placeChildren(Fl_Group* group) {
    for (int i = 0; i < group->children(); ++i) {
        Fl_Widget* child = group->child(i);
        place(child, design_.at(child));
        if (Fl_Group* inner = child->as_group()) placeChildren(inner);
    }
}

void ScaledWindow::resize(int x, int y, int w, int h) {
    if (designW_ == 0) {
        designW_ = this->w();
        designH_ = this->h();
    }
    recordChildren(this, true);
    if (largeTexts() != arrangedLarge_) {
        arrangedLarge_ = largeTexts();
        arrangeForMode(arrangedLarge_);
    }
    Fl_Window::resize(x, y, w, h);
    placement_ = fit::placementFor(this->w(), this->h(), designW_, designH_);
    placeChildren(this);
    redraw();
}

void ScaledWindow::show() {
    if (!fitted_) {
        fitted_ = true;
        int x, y, w, h;
        Fl::screen_work_area(x, y, w, h);
        const fit::Frame frame = fit::frameToKeepClear(fit::windowManagerFrame());
        const fit::Size size = fit::openingSize({w, h}, frame);
        // Centred in the work area, frame included: a window manager that places new windows clear
        // of those already shown would put each screen somewhere else. Placed even at the layout's
        // size, so that labels are fitted to their room from the start.
        const fit::Point at = fit::centredPosition({x, y, w, h}, size, frame);
        resize(at.x, at.y, size.w, size.h);
    } else if (largeTexts() != arrangedLarge_) {
        layOutForMode(); // the mode switched while the window was hidden
    }
    // The 3D views inside take no keyboard focus: Tab goes from control to control.
    for (int i = 0; i < children(); ++i)
        if (child(i)->as_window()) child(i)->clear_visible_focus();
    // The toolkit's command-line options, when they wait for this window, are applied as it is shown.
    if (!toolkitOptions::showWithOptions(*this)) Fl_Window::show();
}

void ScaledWindow::draw() {
    projectorMode::applyTo(*this);
    // The frame stands for the toolkit's own dotted focus box, which would lie just inside it.
    const int visibleFocus = Fl::visible_focus();
    Fl::visible_focus(0);
    Fl_Window::draw();
    Fl::visible_focus(visibleFocus);
    keyboardAccess::drawFocusFrame(*this, placement_.scale);
}

bool ScaledWindow::largeTexts() const {
    return projectorSizes_ && projectorMode::on();
}

int ScaledWindow::smallestTextSize(Fl_Font font) const {
    return largeTexts() ? projectorMode::smallestLegibleSize(font, placement_.scale) : 1;
}

void ScaledWindow::layOutForMode() {
    resize(x(), y(), w(), h());
}

void ScaledWindow::setDesignLabelSize(Fl_Widget* widget, int size) {
    auto it = design_.find(widget);
    if (it != design_.end()) it->second.labelSize = size;
    fitLabel(widget, fit::scaledFontSize(size, placement_.scale));
}

int ScaledWindow::designLabelSize(Fl_Widget* widget) const {
    auto it = design_.find(widget);
    return it != design_.end() ? it->second.labelSize : widget->labelsize();
}

void ScaledWindow::setDesignBox(Fl_Widget* widget, int x, int y, int w, int h) {
    record(widget, true);
    Design& d = design_.at(widget);
    d.x = x;
    d.y = y;
    d.w = w;
    d.h = h;
    place(widget, d);
    redraw();
}

// Letters do not grow exactly in proportion with their size: where the scaled face would run out of
// the box, or into a control's focus frame, the next smaller one is taken. A changing text (a verdict)
// or a translated one may need a smaller face at the layout's scale too. No face is taken below the
// smallest the window's texts may have.
void ScaledWindow::fitLabel(Fl_Widget* widget, int size) {
    fl_open_display();
    const int smallest = smallestTextSize(widget->labelfont());
    widget->labelsize(std::max(size, smallest));
    const int inset = keyboardAccess::letterInset(*widget, placement_.scale);
    while (widget->labelsize() > smallest && !labelKeepsToItsBox(*widget, inset))
        widget->labelsize(widget->labelsize() - 1);
}
