#include "bell/bell_chsh.h"
#include "bell/bell_significance.h"
#include "bell/bell_window.h"

#include <FL/Fl_Box.H>

// Two lines in the strip between the scene and the window's bottom edge, as wide as the scene; the numbers
// above, their meaning below.
void BellWindow::buildResultLines() {
    for (int n = 0; n < 2; ++n) {
        auto* line = n == 0 ? new Fl_Box(15, resultLinesTop, 994, numbersLineHeight, "")
                            : new Fl_Box(15, resultLinesTop + numbersLineHeight, 994, meaningLineHeight, "");
        line->box(FL_NO_BOX);
        line->labelfont(FL_HELVETICA_BOLD);
        line->labelsize(resultLineSize);
        line->labelcolor(FL_BLACK);
        resultLines[n] = line;
    }
}

void BellWindow::showResultLines(const BellMeasurement& shown) {
    const bell::ViolationLines lines =
        shown.inequality == bell::Inequality::chsh
            ? bell::chshLines(bell::chshOf(shown.counts), shown.visibility)
            : bell::violationLines(bell::violationOf(shown.counts), shown.visibility);
    resultLines[0]->copy_label(lines.numbers.c_str());
    resultLines[1]->copy_label(lines.meaning.c_str());
    // A new text is fitted to its line at the window's scale.
    for (Fl_Box* line : resultLines) {
        setDesignLabelSize(line, resultLineSize);
        line->redraw();
    }
}

void BellWindow::clearResultLines() {
    for (Fl_Box* line : resultLines) {
        line->copy_label("");
        line->redraw();
    }
}
