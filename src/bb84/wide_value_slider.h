#pragma once

#include "toolkit/keyboard_access.h"

// A slider with its value written in a box left of the track. The toolkit's box is 35 pixels wide
// whatever the window's size, which holds "0.50" only in small letters; in projector mode the box is
// `projectorBoxWidth` wide in the 1024 x 768 layout and scales with the window, or wider where the value
// would not stand clear of the focus frame, and the pointer moves the knob along the track that is left. Out of the mode it is the toolkit's slider.
class WideValueSlider : public KeyStepSlider {
  public:
    WideValueSlider(int x, int y, int w, int h, const char* label, int projectorBoxWidth)
        : KeyStepSlider(x, y, w, h, label), projectorBoxWidth_(projectorBoxWidth) {}

    int valueWidth() override;

  private:
    int projectorBoxWidth_;
};
