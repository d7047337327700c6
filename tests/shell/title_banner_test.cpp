#include "menu_fixture.h"
#include "title_fixture.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/fl_draw.H>

using namespace windowRegistry;

namespace {

class TitleBanner : public TitleTest {};

// The title screen's widgets in creation order, then the banner as it shows on the black window:
// each word in its colour, centred in its box, as wide as its text in its font.
TEST_F(TitleBanner, TextsAndColoursAreLaidOut) {
    buildTitleScreen();
    ASSERT_NE(titleWindow, nullptr);
    EXPECT_STREQ(titleWindow->label(), "Demonstrations");
    EXPECT_EQ(titleWindow->color(), FL_BLACK);

    const Fl_Color green = 2, yellow = 3, red = 1, ink = FL_FOREGROUND_COLOR;
    const struct {
        Fl_Widget* widget;
        const char* label;
        int x, y, w, h;
        Fl_Font font;
        int size;
        Fl_Color colour, labelColour;
        Rgb shown; // the label's colour on the screen; black: not probed
    } rows[] = {
        {titleWindow->imageBox, "", -50, 105, 448, 718, FL_HELVETICA, FL_NORMAL_SIZE, FL_GRAY, ink, {0, 0, 0}},
        {titleWindow->goButton, "Go", 284, 353, 120, 40, FL_TIMES_BOLD, 32, yellow, green, {0, 0, 0}},
        {titleWindow->quantumLabel, "Quantum", 20, 40, 400, 70, FL_TIMES_BOLD, 90, FL_GRAY, green, {0, 255, 0}},
        {titleWindow->mechanicsLabel, "Mechanics", 90, 143, 420, 70, FL_TIMES_BOLD, 90, FL_GRAY, yellow,
         {255, 255, 0}},
        {titleWindow->demonstrationsLabel, "DEMONSTRATIONS", 260, 280, 200, 30, FL_HELVETICA_BOLD, 24, FL_GRAY, red,
         {255, 0, 0}},
        {titleWindow->exitButton, "Exit", 13, 693, 120, 40, FL_TIMES_BOLD, 32, yellow, red, {0, 0, 0}},
    };
    ASSERT_EQ(titleWindow->children(), 7); // the scroller comes last

    // Only the banner is drawn where the words stand: the picture, whatever it shows, is taken out.
    titleWindow->imageBox->image(nullptr);
    titleWindow->redraw();
    settle();
    const Pixels p = readOnScreen(titleWindow);

    int child = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        Fl_Widget* w = titleWindow->child(child++);
        EXPECT_EQ(w, row.widget);
        EXPECT_STREQ(w->label(), row.label);
        EXPECT_EQ(w->x(), row.x);
        EXPECT_EQ(w->y(), row.y);
        EXPECT_EQ(w->w(), row.w);
        EXPECT_EQ(w->h(), row.h);
        EXPECT_EQ(w->labelfont(), row.font);
        EXPECT_EQ(w->labelsize(), row.size);
        EXPECT_EQ(w->color(), row.colour);
        EXPECT_EQ(w->labelcolor(), row.labelColour);
        EXPECT_EQ(w->align(), FL_ALIGN_CENTER);
        if (row.shown.r == 0 && row.shown.g == 0 && row.shown.b == 0) continue;

        EXPECT_EQ(w->box(), FL_NO_BOX);
        // The text may stand out of its box; look a little around it.
        const Ink ink = inkOf(p, row.x - 40, row.y - 20, row.w + 80, row.h + 40, row.shown, 40);
        ASSERT_GT(ink.count, 20 * row.size) << "too little of the colour";
        fl_font(row.font, row.size);
        const double width = fl_width(row.label);
        EXPECT_NEAR(ink.width(), width, 6); // the side bearings of the first and last letters
        EXPECT_NEAR(ink.centreX(), row.x + row.w / 2.0, 4);
        EXPECT_NEAR(ink.centreY(), row.y + row.h / 2.0, 0.2 * row.size);
    }
}

} // namespace
