#include "menu_fixture.h"

#include "shell/menu_previews.h"
#include "shell/menu_window.h"
#include "shell/navigation.h"
#include "shell/window_registry.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// After the test framework, whose names the X headers' macros would clash with.
#include <FL/x.H>
#include <X11/extensions/Xfixes.h>

using namespace windowRegistry;

namespace {

struct Area {
    const char* what;
    int x, y, w, h;
};

const Rgb gold{255, 218, 0};
const Rgb black{0, 0, 0};

int countWhere(const Pixels& p, const Area& a, bool (*hue)(Rgb)) {
    int n = 0;
    for (int y = a.y; y < a.y + a.h; ++y)
        for (int x = a.x; x < a.x + a.w; ++x)
            n += hue(p.at(x, y));
    return n;
}

bool isBlue(Rgb c) {
    return c.b >= 200 && c.r < 60 && c.g < 60;
}
bool isRed(Rgb c) {
    return c.r >= 200 && c.g < 60 && c.b < 60;
}

class MenuLayout : public testing::Test {
  protected:
    MenuScreen screen;
};

TEST_F(MenuLayout, GoldWindowWithBlackFramesBlueCaptionsAndRedExit) {
    Pixels p = readOnScreen(menuWindow);

    // Gold wherever nothing is placed: margins, between the pictures, the empty quarter.
    for (Area a : {Area{"top margin", 0, 0, 1024, 55}, Area{"between top pictures", 425, 60, 160, 200},
                   Area{"empty bottom right", 620, 360, 400, 220}, Area{"under the exit", 0, 640, 1024, 128}})
        EXPECT_EQ(p.count(a.x, a.y, a.w, a.h, gold), a.w * a.h) << a.what;

    // The black rim of each frame button around its picture, 5 pixels wide; its outer pixel or two
    // carry the button's raised edge.
    for (Area b : {Area{"Bell frame", 120, 60, 300, 200}, Area{"teleportation frame", 590, 60, 300, 200},
                   Area{"BB84 frame", 120, 360, 300, 200}}) {
        Area rims[] = {{"left", b.x + 2, b.y + 2, 3, b.h - 4},
                       {"right", b.x + b.w - 5, b.y + 2, 3, b.h - 4},
                       {"top", b.x + 2, b.y + 2, b.w - 4, 3},
                       {"bottom", b.x + 2, b.y + b.h - 5, b.w - 4, 3}};
        for (Area r : rims)
            EXPECT_GE(p.count(r.x, r.y, r.w, r.h, black, 30), r.w * r.h * 9 / 10) << b.what << ", " << r.what;
        // The picture inside is drawn, not gold.
        EXPECT_GT(p.lit(b.x + 5, b.y + 5, b.w - 10, b.h - 10), 3000) << b.what;
        EXPECT_EQ(p.count(b.x + 5, b.y + 5, b.w - 10, b.h - 10, gold), 0) << b.what;
    }

    // Blue caption text under each picture.
    for (Area a : {Area{"Bell caption", 0, 270, 530, 50}, Area{"teleportation caption", 540, 270, 420, 50},
                   Area{"BB84 caption", 0, 570, 660, 50}})
        EXPECT_GT(countWhere(p, a, isBlue), 1000) << a.what;

    // A red button with its label in black.
    Area exit{"exit", 799, 596, 120, 40};
    EXPECT_GT(countWhere(p, exit, isRed), exit.w * exit.h / 2);
    EXPECT_GT(p.count(exit.x + 10, exit.y + 5, exit.w - 20, exit.h - 10, black, 40), 200);
}

// Each caption is a plain blue label whose text stands centred in its box, under its picture. The
// ink is looked for in a band from the picture's frame down, wide enough to see a caption that slid.
TEST_F(MenuLayout, CaptionsStandCentredUnderTheirPictures) {
    const struct {
        Fl_Box* caption;
        const char* text;
        int x, y, w, h;
        Fl_Window* picture;
        int bandLeft, bandRight;
    } captions[] = {
        {menuWindow->bellCaption, "Violation of a Bell inequality", 50, 270, 440, 50, bellPreview, 0, 505},
        {menuWindow->teleportCaption, "Quantum teleportation", 560, 270, 360, 50, teleportPreview, 505, 1024},
        {menuWindow->bb84Caption, "BB84 quantum key distribution protocol", 10, 570, 600, 50, bb84Preview, 0,
         790},
    };
    const Rgb blue{0, 0, 255};
    Pixels p = readOnScreen(menuWindow);
    for (const auto& c : captions) {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(c.caption->label(), c.text);
        EXPECT_EQ(c.caption->x(), c.x);
        EXPECT_EQ(c.caption->y(), c.y);
        EXPECT_EQ(c.caption->w(), c.w);
        EXPECT_EQ(c.caption->h(), c.h);
        EXPECT_EQ(c.caption->box(), FL_NO_BOX);
        EXPECT_EQ(c.caption->align(), FL_ALIGN_CENTER);
        EXPECT_EQ(c.caption->labelfont(), FL_TIMES_BOLD);
        EXPECT_EQ(c.caption->labelsize(), 32);
        EXPECT_EQ(c.caption->labelcolor(), 4u);

        const int pictureBottom = c.picture->y() + c.picture->h();
        const int bandTop = pictureBottom + 5; // under the frame button's rim
        const Ink ink = inkOf(p, c.bandLeft, bandTop, c.bandRight - c.bandLeft, c.y + c.h + 30 - bandTop, blue, 40);
        ASSERT_GT(ink.count, 800);
        EXPECT_NEAR(ink.centreX(), c.x + c.w / 2.0, 4);
        EXPECT_GE(ink.top, c.y);
        EXPECT_LE(ink.bottom, c.y + c.h);
        EXPECT_LT(ink.width(), c.w);
        // Under the picture: the text spans the picture's middle.
        EXPECT_LT(ink.left, c.picture->x() + c.picture->w() / 2);
        EXPECT_GT(ink.right, c.picture->x() + c.picture->w() / 2);
    }
}

TEST_F(MenuLayout, ButtonsCallTheirOperations) {
    struct Wiring {
        Fl_Widget* widget;
        Fl_Callback* callback;
    } wiring[] = {{menuWindow->bellButton, openBellDemo},
                  {menuWindow->teleportButton, openTeleportDemo},
                  {menuWindow->bb84Button, openBb84Demo},
                  {menuWindow->exitButton, exitFromMenu},
                  {menuWindow, exitFromMenu}};
    for (const Wiring& w : wiring) {
        EXPECT_EQ(w.widget->callback(), w.callback) << w.widget->label();
        EXPECT_EQ(w.widget->user_data(), nullptr);
    }
}

// Real pointer and key events through the X server, as a user makes them.
void xdotool(const std::string& arguments) {
    ASSERT_EQ(std::system(("timeout 5 xdotool " + arguments).c_str()), 0) << arguments;
}

void pressed(Fl_Widget*, void* count) {
    ++*static_cast<int*>(count);
}

// The cursor the server shows where the pointer is now, as pixels.
std::vector<unsigned long> shownCursor() {
    XSync(fl_display, False);
    std::vector<unsigned long> pixels;
    if (XFixesCursorImage* image = XFixesGetCursorImage(fl_display)) {
        pixels.assign(image->pixels, image->pixels + image->width * image->height);
        pixels.push_back(image->xhot);
        pixels.push_back(image->yhot);
        XFree(image);
    }
    return pixels;
}

// Moves the pointer to (x, y) in the menu, lets the program handle it, and returns the cursor shown.
std::vector<unsigned long> cursorAt(Spot menu, int x, int y) {
    xdotool("mousemove " + std::to_string(menu.x + x) + " " + std::to_string(menu.y + y));
    pumpUntil([] { return false; }, 0.15);
    return shownCursor();
}

// A click anywhere on a frame or on the picture inside it opens the demonstration, and the pointer
// is a hand there and the ordinary arrow elsewhere on the menu.
TEST_F(MenuLayout, AClickOnAFrameOrItsPictureOpensAndThePointerIsAHandOverIt) {
    Fl_Button* frames[] = {menuWindow->bellButton, menuWindow->teleportButton, menuWindow->bb84Button};
    const Spot menu = screenOrigin(menuWindow);
    for (Fl_Button* frame : frames) {
        int presses = 0;
        frame->callback(pressed, &presses);
        const std::vector<unsigned long> hand = cursorAt(menu, frame->x() + 150, frame->y() + 100);
        const std::vector<unsigned long> beside = cursorAt(menu, frame->x() - 20, frame->y() + 100);
        EXPECT_NE(hand, beside) << "the pointer looks the same over the picture and over the gold beside it";
        EXPECT_EQ(cursorAt(menu, frame->x() + 150, frame->y() + 240), beside) << "the caption is no button";
        const struct {
            const char* what;
            int dx, dy; // from the frame's top-left corner
        } spots[] = {{"the picture's centre", 150, 100},
                     {"the picture near its corner", 8, 8},
                     {"the frame's rim", 2, 100},
                     {"the picture's far edge", 292, 192}};
        for (const auto& spot : spots) {
            SCOPED_TRACE(testing::Message() << spot.what << " of the frame at " << frame->x());
            EXPECT_EQ(cursorAt(menu, frame->x() + spot.dx, frame->y() + spot.dy), hand);
            const int before = presses;
            xdotool("click 1");
            EXPECT_TRUE(pumpUntil([&] { return presses > before; }));
            EXPECT_EQ(presses, before + 1);
        }
    }
}

// A real Escape from the X server over the menu leaves it, and the program, where they are; only
// "Exit" (or a close) ends them.
TEST_F(MenuLayout, EscapeOverTheMenuLeavesItShown) {
    Spot menu = screenOrigin(menuWindow);
    int x = menu.x + 700, y = menu.y + 450;
    Fl::e_keysym = 0;
    xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " key Escape");
    ASSERT_TRUE(pumpUntil([] { return Fl::event_key() == FL_Escape; })) << "the key never arrived";
    settle();
    EXPECT_TRUE(menuWindow->shown());
    EXPECT_TRUE(bellPreview->shown());
    menuWindow->exitButton->do_callback();
    EXPECT_FALSE(menuWindow->shown());
}

} // namespace
