/*
 * Checks a group's children against expected rows, and runs the event loop for windows that need
 * time to draw.
 */
#include "support/widget_layout.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

void expectLayout(const Fl_Group& group, int first, std::initializer_list<WidgetLayout> rows) {
    int child = first;
    for (const WidgetLayout& row : rows) {
        SCOPED_TRACE(testing::Message() << "child " << child << " \"" << (row.label ? row.label : "(none)") << "\"");
        // A failed ASSERT leaves the function, so a missing child is never read and the remaining
        // rows go unchecked.
        ASSERT_LT(child, group.children());
        const Fl_Widget* w = group.child(child++);
        EXPECT_EQ(w, row.widget);
        if (row.label) {
            EXPECT_STREQ(w->label(), row.label);
        } else {
            EXPECT_EQ(w->label(), nullptr);
        }
        EXPECT_EQ(w->x(), row.x);
        EXPECT_EQ(w->y(), row.y);
        EXPECT_EQ(w->w(), row.w);
        EXPECT_EQ(w->h(), row.h);
        EXPECT_EQ(w->box(), row.box);
        EXPECT_EQ(w->color(), row.colour);
        EXPECT_EQ(w->labelcolor(), row.labelColour);
    }
}

void settle() {
    // Three quiet passes in a row are needed: an event or damage after two sets the count back to
    // 0. The limit of 100 passes ends the loop even if redraws never stop.
    for (int quiet = 0, i = 0; quiet < 3 && i < 100; ++i) {
        Fl::wait(0.02);
        quiet = Fl::ready() || Fl::damage() ? 0 : quiet + 1;
    }
}

void resizeAndSettle(Fl_Window& window, int w, int h) {
    window.size(w, h);
    window.redraw();
    for (int i = 0; i < 40; ++i)
        Fl::wait(0.02);
}
