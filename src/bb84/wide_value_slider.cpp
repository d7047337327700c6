#include "bb84/wide_value_slider.h"

#include "toolkit/projector_mode.h"
#include "toolkit/scaled_window.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

namespace {

// The toolkit's own width of a horizontal slider's value box.
constexpr int toolkitBoxWidth = 35;

} // namespace

int WideValueSlider::valueBoxWidth() const {
    if (!projectorMode::on() || !horizontal()) return toolkitBoxWidth;
    const auto* window = dynamic_cast<const ScaledWindow*>(top_window());
    const double scale = window ? window->placement().scale : 1.0;
    return fit::scaledFontSize(projectorBoxWidth_, scale);
}

int WideValueSlider::handle(int event) {
    const bool pointer = event == FL_PUSH || event == FL_DRAG || event == FL_RELEASE;
    if (!pointer || !projectorMode::on() || !horizontal()) return KeyStepSlider::handle(event);
    if (event == FL_PUSH && Fl::visible_focus()) {
        Fl::focus(this);
        redraw();
    }
    const int box = valueBoxWidth();
    return Fl_Slider::handle(event, x() + box + Fl::box_dx(this->box()), y() + Fl::box_dy(this->box()),
                             w() - box - Fl::box_dw(this->box()), h() - Fl::box_dh(this->box()));
}

void WideValueSlider::draw() {
    if (!projectorMode::on() || !horizontal()) return KeyStepSlider::draw();
    const int box = valueBoxWidth();
    const int trackX = x() + box, trackW = w() - box;
    if (damage() & FL_DAMAGE_ALL) draw_box(this->box(), trackX, y(), trackW, h(), color());
    Fl_Slider::draw(trackX + Fl::box_dx(this->box()), y() + Fl::box_dy(this->box()), trackW - Fl::box_dw(this->box()),
                    h() - Fl::box_dh(this->box()));
    draw_box(this->box(), x(), y(), box, h(), color());
    char text[128];
    format(text);
    fl_font(textfont(), textsize());
    fl_color(active_r() ? textcolor() : fl_inactive(textcolor()));
    fl_draw(text, x(), y(), box, h(), FL_ALIGN_CLIP);
}
