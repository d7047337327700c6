#include "bell/bell_chsh.h"
#include "bell/bell_significance.h"
#include "bell/bell_window.h"

#include <FL/Fl_Box.H>
#include <string>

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
    // Out of use, the expectation's line has no height, under the other two.
    expectationLine = new Fl_Box(15, 768, 994, 0, "");
    expectationLine->box(FL_NO_BOX);
    expectationLine->labelfont(FL_HELVETICA_BOLD);
    expectationLine->labelsize(expectationLineSize);
    expectationLine->labelcolor(FL_BLACK);
    expectationLine->hide();
}

// Two lines fill the strip under the scene; with the expectation each of three takes a third of it. In
// projector mode the scene ends higher and each line has room for two rows of the larger letters.
void BellWindow::placeResultLines(bool withExpectation) {
    for (Fl_Box* line : {resultLines[0], resultLines[1], expectationLine})
        line->align(largeTexts() ? FL_ALIGN_INSIDE | FL_ALIGN_WRAP : FL_ALIGN_CENTER);
    if (largeTexts()) {
        for (int n = 0; n < 3; ++n)
            setDesignBox(n < 2 ? resultLines[n] : expectationLine, 15, projectorLinesTop + n * projectorLineHeight,
                         994, projectorLineHeight);
        withExpectation ? expectationLine->show() : expectationLine->hide();
    } else if (withExpectation) {
        setDesignBox(resultLines[0], 15, resultLinesTop, 994, 12);
        setDesignBox(resultLines[1], 15, resultLinesTop + 12, 994, 13);
        setDesignBox(expectationLine, 15, resultLinesTop + 25, 994, 13);
        expectationLine->show();
    } else {
        setDesignBox(resultLines[0], 15, resultLinesTop, 994, numbersLineHeight);
        setDesignBox(resultLines[1], 15, resultLinesTop + numbersLineHeight, 994, meaningLineHeight);
        setDesignBox(expectationLine, 15, 768, 994, 0);
        expectationLine->hide();
    }
}

void BellWindow::showResultLines(const BellMeasurement& shown) {
    const bell::ViolationLines lines =
        shown.inequality == bell::Inequality::chsh
            ? bell::chshLines(bell::chshOf(shown.counts), shown.visibility)
            : bell::violationLines(bell::violationOf(shown.counts), shown.visibility);
    resultLines[0]->copy_label(lines.numbers.c_str());
    resultLines[1]->copy_label(lines.meaning.c_str());
    // Below full visibility a series of three settings also says what D to expect, and where no number
    // of trials would show a violation.
    const bool expected = shown.inequality == bell::Inequality::threeSettings && shown.visibility < 1;
    if (expected) {
        int trials = 0;
        for (const auto& row : shown.counts)
            for (const auto& cell : row)
                for (int count : cell)
                    trials += count;
        std::string text = bell::expectationLine(trials, shown.visibility);
        const std::string limit = bell::visibilityLimitLine(shown.visibility);
        if (!limit.empty()) text += "   " + limit;
        expectationLine->copy_label(text.c_str());
    }
    if (expected != static_cast<bool>(expectationLine->visible())) placeResultLines(expected);
    // A new text is fitted to its line at the window's scale.
    for (Fl_Box* line : resultLines) {
        setDesignLabelSize(line, expected ? expectationLineSize : resultLineSize);
        line->redraw();
    }
    if (expected) setDesignLabelSize(expectationLine, expectationLineSize);
}

void BellWindow::clearResultLines() {
    for (Fl_Box* line : resultLines) {
        line->copy_label("");
        line->redraw();
    }
    expectationLine->copy_label("");
    if (expectationLine->visible()) placeResultLines(false);
}
