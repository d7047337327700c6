#include "open_window.h"

#include "bb84/eavesdropper_odds.h"
#include "bb84/verdict.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Light_Button.H>
#include <string>

namespace {

const fit::Size sizes[] = {{1024, 768}, {fit::minimumWidth, fit::minimumHeight}};

struct Bb84OddsLine : OpenBb84Window {
    void resizeTo(fit::Size size) {
        window->resize(window->x(), window->y(), size.w, size.h);
        for (int i = 0; i < 10; ++i)
            Fl::check();
    }
    int inkIn(const Fl_Box* box, Fl_Color colour) {
        uchar r, g, b;
        Fl::get_color(colour, r, g, b);
        return readWindow(window, box->x(), box->y(), box->w(), box->h()).countAll({r, g, b}, 40);
    }
};

// Before a run both lines are empty and draw nothing: the window is what it was without them.
TEST_F(Bb84OddsLine, EmptyLinesLeaveTheWindowAsItWas) {
    for (const fit::Size size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        resizeTo(size);
        const Pixels with = readWindow(window, 0, 0, window->w(), window->h());
        window->verdictBox->hide();
        window->oddsBox->hide();
        const Pixels without = readWindow(window, 0, 0, window->w(), window->h());
        window->verdictBox->show();
        window->oddsBox->show();
        EXPECT_TRUE(with == without);
    }
}

// With and without an eavesdropper's errors, the verdict in its colour and the odds in black under it,
// each inside its own box, in the strip beside "Eve", clear of every other widget shown (the notice of a
// save lies over the strip only until the next key or click).
TEST_F(Bb84OddsLine, TheOddsStandUnderTheVerdict) {
    for (const int differing : {0, 3}) {
        SCOPED_TRACE(differing);
        model().check.done = true;
        model().check.compared = 16;
        model().check.differing = differing;
        window->showVerdict();
        EXPECT_EQ(window->oddsBox->label(), eavesdropperOddsText(model().check));
        EXPECT_NE(std::string(window->oddsBox->label()).find("(3/4)^16 = 1.0 %"), std::string::npos);
        const Fl_Color verdictInk = verdictColour(model().check);
        for (const fit::Size size : sizes) {
            SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
            resizeTo(size);
            EXPECT_GE(window->oddsBox->y(), window->verdictBox->y() + window->verdictBox->h())
                << "under the verdict";
            for (Fl_Box* line : {window->verdictBox, window->oddsBox})
                for (int i = 0; i < window->children(); ++i) {
                    const Fl_Widget* other = window->child(i);
                    if (other == line || other == window->backdrop || !other->visible()) continue;
                    const bool apart =
                        line->x() + line->w() <= other->x() || other->x() + other->w() <= line->x() ||
                        line->y() + line->h() <= other->y() || other->y() + other->h() <= line->y();
                    EXPECT_TRUE(apart) << line->label() << " overlaps child " << i;
                }
            EXPECT_GT(inkIn(window->verdictBox, verdictInk), 300);
            EXPECT_GT(inkIn(window->oddsBox, FL_BLACK), 300);
            EXPECT_EQ(inkIn(window->oddsBox, verdictInk), 0) << "the verdict keeps to its own line";
        }
        resizeTo(sizes[0]);
    }
    window->eveButton->value(1);
    window->eveButton->do_callback();
    EXPECT_STREQ(window->oddsBox->label(), "") << "the odds go with the verdict";
}

} // namespace
