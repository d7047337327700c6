#include "toolkit/paragraph_box.h"

#include "toolkit/scaled_window.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <algorithm>

namespace {

constexpr Fl_Align paragraphAlign = FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP;

int heightAt(const std::string& text, Fl_Font font, int size, int width) {
    fl_font(font, size);
    int w = width, h = 0;
    fl_measure(text.c_str(), w, h, 0);
    return text.empty() ? 0 : h;
}

} // namespace

ParagraphBox::ParagraphBox(int x, int y, int w, int h) : Fl_Widget(x, y, w, h) {
    box(FL_NO_BOX);
}

void ParagraphBox::text(const std::string& paragraph) {
    if (paragraph == text_) return;
    text_ = paragraph;
    // The box has no ground of its own: its parent repaints what the old text covered.
    if (parent())
        parent()->damage(FL_DAMAGE_ALL, x(), y(), w(), h());
    else
        redraw();
}

// Two rows are kept for the descenders and accents that reach below a line's height.
int ParagraphBox::fittedSize() const {
    fl_open_display();
    // Never below the smallest size of the window's texts (projector mode).
    const auto* scaled = dynamic_cast<const ScaledWindow*>(window());
    const int smallest = scaled ? scaled->smallestTextSize(labelfont()) : 1;
    int size = std::max(labelsize(), smallest);
    while (size > smallest && heightAt(text_, labelfont(), size, w()) > h() - 2)
        --size;
    return size;
}

int ParagraphBox::fittedHeight() const {
    return heightAt(text_, labelfont(), fittedSize(), w());
}

void ParagraphBox::draw() {
    if (text_.empty()) return;
    fl_font(labelfont(), fittedSize());
    fl_color(labelcolor());
    // Ink outside the box would not be repainted by an expose of the box's neighbours.
    fl_push_clip(x(), y(), w(), h());
    fl_draw(text_.c_str(), x(), y(), w(), h(), paragraphAlign, nullptr, 0);
    fl_pop_clip();
}
