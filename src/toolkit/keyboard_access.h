#pragma once

#include "toolkit/colour_contrast.h"

#include <FL/Fl_Value_Slider.H>

class Fl_Widget;
class Fl_Window;

// Keyboard use of every window: Tab and Shift+Tab move between the controls, Space and Enter press
// the focused button, and the focused control wears a thick two-colour frame seen from across a room.
namespace keyboardAccess {

// Installs the Enter handling once; every scaled window calls it as it is built.
void install();

// The frame's thickness in pixels at a window scale (4 at 1024 x 768, never below 3).
int focusFrameWidth(double scale);

// Whether a widget wears the frame when it has the focus: the buttons, sliders and inputs.
bool wearsFocusFrame(Fl_Widget& widget);

// How far inside its box a widget's label and text keep, so that the frame never covers a letter:
// the frame's thickness for a widget that wears it, none for others.
int letterInset(Fl_Widget& widget, double scale);

// A box drawn as `box` whose inside starts `inset` pixels in from its edges, for an input whose text
// keeps clear of the frame; `box` itself where its inside already does.
Fl_Boxtype boxClearOfFrame(Fl_Boxtype box, int inset);

// Draws the frame inside the box of the control that holds the keyboard focus, when it lies in
// `window` (a subwindow's widgets are drawn by that subwindow). The frame is inside the box, so the
// control's own redraw on losing the focus removes it, and the letters keep clear of it.
void drawFocusFrame(Fl_Window& window, double scale);

// A run started from the keyboard gives it back, at its end, to the control that started it, unless the
// user has since taken it to another window. (A run that held keeps it on "Next": StepControls::endRun.)
void giveBackAfterRun(Fl_Widget* startedFrom, Fl_Window& window);

// The frame's two bands: the outer one stands out (3:1) from the ground around the control, the inner
// one from the control's face. Black outside and yellow inside where they do, the two swapped on a dark
// ground or a light face, white where neither serves; the bands differ from each other where they can.
struct FrameColours {
    Rgb8 outer, inner;
};
FrameColours frameColours(Rgb8 face, Rgb8 ground);

} // namespace keyboardAccess

// A horizontal slider for the keyboard: Left and Right move it by its key step, or by a tenth of its
// range (rounded to tenths) where it has none, Home and End put it at its ends; the mouse drags it as
// any slider.
//
// Its value is written in a box at its left: the toolkit's 35 pixels wide, or, in a window that writes its
// texts large (ScaledWindow::largeTexts), as wide as the widest value needs, clear of the focus frame.
class KeyStepSlider : public Fl_Value_Slider {
  public:
    using Fl_Value_Slider::Fl_Value_Slider;
    int handle(int event) override;
    void draw() override;
    void keyStep(double step) { keyStep_ = step; }
    // The width of the box the value is written in, left of the track: the toolkit's own, or in a
    // window with large texts one that holds the widest value clear of the focus frame.
    virtual int valueWidth();

  protected:
    // The width that holds the value shown and the range's ends in the value's face, clear of the focus
    // frame of a window at `scale`.
    int widthHoldingValues(double scale);

  private:
    double keyStep_ = 0;
};
