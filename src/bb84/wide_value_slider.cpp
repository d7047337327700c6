/*
 * Works out the value box's width, enlarging it only for horizontal sliders in projector mode.
 */
#include "bb84/wide_value_slider.h"

#include "toolkit/projector_mode.h"
#include "toolkit/scaled_window.h"

#include <algorithm>

int WideValueSlider::valueWidth() {
    if (!projectorMode::on() || !horizontal()) return KeyStepSlider::valueWidth();
    const auto* window = dynamic_cast<const ScaledWindow*>(top_window());
    // With no top window, or one of another type, the scale is 1.
    const double scale = window ? window->placement().scale : 1.0;
    return std::max(fit::scaledFontSize(projectorBoxWidth_, scale), widthHoldingValues(scale));
}
