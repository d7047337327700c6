#include "bb84/bb84_window.h"
#include "bb84/eavesdropper_odds.h"

#include <FL/Fl_Box.H>

namespace {
constexpr int oddsSize = 17;
} // namespace

// Under the verdict, as wide, down to the window's bottom edge.
void Bb84Window::buildOddsLine() {
    oddsBox = new Fl_Box(verdictLeft, 751, verdictRight - verdictLeft, 17, "");
    oddsBox->box(FL_NO_BOX);
    oddsBox->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    oddsBox->labelfont(FL_TIMES_BOLD);
    oddsBox->labelsize(oddsSize);
    oddsBox->labelcolor(FL_BLACK);
}

// Refitted at the window's scale, since the text is new.
void Bb84Window::showOdds() {
    oddsBox->copy_label(eavesdropperOddsText(model.check).c_str());
    setDesignLabelSize(oddsBox, oddsSize);
}
