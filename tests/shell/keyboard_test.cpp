// The whole program from the keyboard: Tab and Shift+Tab in reading order in every window, the focus
// frame drawn on every Tab stop, Space and Enter pressing the focused control, the Speed slider's keys,
// and Escape, which leaves a demonstration but not the menu. Keys go through the toolkit's own event
// handling (Fl::handle with FL_KEYBOARD), as the X server's would.
#include "menu_fixture.h"

#include "bb84/bb84_window.h"
#include "bell/bell_window.h"
#include "shell/menu_window.h"
#include "shell/navigation.h"
#include "shell/title_window.h"
#include "shell/window_registry.h"
#include "teleport/teleport_window.h"
#include "toolkit/keyboard_access.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Value_Slider.H>
#include <array>
#include <functional>
#include "support/synthetic_keys.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace windowRegistry;

namespace {

// The control that holds the focus (a value input's text field stands for its input).
Fl_Widget* focused() {
    Fl_Widget* f = Fl::focus();
    if (f && f->parent() && dynamic_cast<Fl_Value_Input*>(static_cast<Fl_Widget*>(f->parent()))) return f->parent();
    return f;
}

std::string name(Fl_Widget* w) {
    if (!w) return "(none)";
    if (dynamic_cast<Fl_Value_Input*>(w)) return w->label() && *w->label() ? w->label() : "trials";
    if (dynamic_cast<KeyStepSlider*>(w) && !w->label()) return "Visibility"; // its caption stands beside it
    return w->label() && *w->label() ? w->label() : "picture@" + std::to_string(w->x()) + "," + std::to_string(w->y());
}

using Keyboard = OnTheMenu;

// Each window's Tab stops, in the order Tab visits them from the first; Shift+Tab visits them backwards.
struct TabCycle {
    const char* window;
    std::function<Fl_Window*()> open;
    std::vector<std::string> stops;
};

// A window of the table (support/program_windows.h) opened and shown, with its events handled.
Fl_Window* openShown(const char* name) {
    Fl_Window* w = programWindow(name).open();
    showAndWait(w);
    settle();
    return w;
}

Fl_Window* openTitle() {
    return openShown("title");
}

const std::vector<TabCycle>& cycles() {
    static const std::vector<TabCycle> all = {
        {"title", openTitle, {"Go", "Exit"}},
        {"menu", [] { return static_cast<Fl_Window*>(menuWindow); },
         {"picture@120,60", "picture@590,60", "picture@120,360", "Projector", "Exit"}},
        {"Bell",
         [] { return openShown("bell"); },
         {"trials", "Visibility", "CHSH", "Start", "Pause", "Stop", "Count", "Return", "Steps", "Save"}},
        {"teleportation",
         [] { return openShown("teleport"); },
         {"Steps", "Stop", "Start", "Return", "Save"}},
        {"BB84", [] { return openShown("bb84"); },
         {"Pol.", "Speed", "Stop", "Start", "Return", "Eve", "Count", "Save", "Steps"}},
        {"BB84 lab", [] { return openShown("bb84lab"); },
         {"Photons", "Intercept", "Noise", "Pol.", "Speed", "Stop", "Start", "Return", "Eve", "Count", "Save", "Steps"}},
    };
    return all;
}

Fl_Widget* firstStop(Fl_Window* window) {
    for (int i = 0; i < window->children(); ++i) {
        Fl_Widget* c = window->child(i);
        if (!c->as_window() && c->visible_focus() && c->active() && c->take_focus()) return focused();
    }
    return nullptr;
}

TEST_F(Keyboard, TabAndShiftTabVisitTheControlsInReadingOrder) {
    for (const TabCycle& cycle : cycles()) {
        SCOPED_TRACE(cycle.window);
        Fl_Window* window = cycle.open();
        ASSERT_TRUE(window->shown());
        ASSERT_NE(firstStop(window), nullptr);
        std::vector<std::string> forward{name(focused())};
        for (std::size_t i = 0; i < cycle.stops.size(); ++i) {
            pressKey(window, FL_Tab);
            forward.push_back(name(focused()));
        }
        std::vector<std::string> expected = cycle.stops;
        expected.push_back(cycle.stops.front()); // round to the first again
        EXPECT_EQ(forward, expected);

        std::vector<std::string> backward;
        for (std::size_t i = 0; i < cycle.stops.size(); ++i) {
            pressKey(window, FL_Tab, FL_SHIFT);
            backward.push_back(name(focused()));
        }
        std::vector<std::string> reversed(cycle.stops.rbegin(), cycle.stops.rend());
        EXPECT_EQ(backward, reversed);
        if (window != menuWindow) window->hide();
        Fl::check();
    }
}

// At every Tab stop of every window the focused control wears the frame: one colour all along its outer
// band, one along its inner band (which colours, tests/shell/focus_frame_test.cpp checks); the control
// that lost the focus looks again as it did before it had it.
TEST_F(Keyboard, EveryTabStopShowsTheFocusFrame) {
    for (const TabCycle& cycle : cycles()) {
        SCOPED_TRACE(cycle.window);
        Fl_Window* window = cycle.open();
        firstStop(window);
        std::vector<Fl_Widget*> stops;
        for (std::size_t i = 0; i < cycle.stops.size(); ++i) {
            stops.push_back(focused());
            pressKey(window, FL_Tab);
        }
        settle();
        const Spot origin = screenOrigin(window);
        const int band = keyboardAccess::focusFrameWidth(1.0);
        auto look = [&](Fl_Widget* w) { return readScreen(origin.x + w->x(), origin.y + w->y(), w->w(), w->h()); };
        // The band along the edges, where the frame goes (a menu picture's inside moves of its own).
        auto rim = [&](Fl_Widget* w) {
            std::vector<Pixels> sides;
            for (auto [x, y, sw, sh] : {std::array<int, 4>{0, 0, w->w(), band}, {0, w->h() - band, w->w(), band},
                                        {0, 0, band, w->h()}, {w->w() - band, 0, band, w->h()}})
                sides.push_back(readScreen(origin.x + w->x() + x, origin.y + w->y() + y, sw, sh));
            return sides;
        };
        // Each control as it looks while another one has the focus.
        std::vector<std::vector<Pixels>> unfocused;
        for (std::size_t i = 0; i < stops.size(); ++i) {
            stops[(i + 1) % stops.size()]->take_focus();
            settle();
            unfocused.push_back(rim(stops[i]));
        }

        for (std::size_t i = 0; i < stops.size(); ++i) {
            Fl_Widget* w = stops[i];
            SCOPED_TRACE(name(w));
            if (i == 0)
                firstStop(window);
            else
                pressKey(window, FL_Tab);
            ASSERT_EQ(focused(), w);
            settle();
            Pixels edge = look(w);
            // Every pixel of the outer band along the top and left edges, and a row of the inner band.
            const Rgb outer = edge.at(w->w() / 2, 0), inner = edge.at(w->w() / 2, band - 1);
            EXPECT_EQ(edge.count(0, 0, w->w(), band / 2, outer, 0), w->w() * (band / 2));
            EXPECT_EQ(edge.count(0, 0, band / 2, w->h(), outer, 0), w->h() * (band / 2));
            EXPECT_EQ(edge.count(band / 2, band - 1, w->w() - band, 1, inner, 0), w->w() - band);
            EXPECT_FALSE(rim(w) == unfocused[i]) << "the frame is not drawn";
            if (i > 0) {
                EXPECT_TRUE(rim(stops[i - 1]) == unfocused[i - 1]) << name(stops[i - 1]) << " still framed";
            }
        }
        if (window != menuWindow) window->hide();
        Fl::check();
    }
}

// Space, Enter and the keypad's Enter each press the focused button: "Go", a menu picture, "Exit".
TEST_F(Keyboard, SpaceAndEnterPressTheFocusedButton) {
    for (int key : {int(' '), int(FL_Enter), int(FL_KP_Enter)}) {
        SCOPED_TRACE(key);
        menuWindow->teleportButton->take_focus();
        pressKey(menuWindow, key);
        ASSERT_NE(currentTeleportWindow, nullptr);
        EXPECT_TRUE(currentTeleportWindow->shown()) << "the picture opened nothing";
        currentTeleportWindow->hide();
        Fl::check();
    }
    // The title's "Go" opens a new menu.
    MenuWindow* oldMenu = menuWindow;
    Fl_Window* title = openTitle();
    titleWindow->goButton->take_focus();
    pressKey(title, FL_Enter);
    EXPECT_NE(menuWindow, oldMenu);
    EXPECT_TRUE(menuWindow->shown());
    EXPECT_FALSE(title->shown());
    delete oldMenu;
    // The menu's "Exit" leaves it.
    menuWindow->exitButton->take_focus();
    pressKey(menuWindow, FL_Enter);
    EXPECT_FALSE(menuWindow->shown());
}

// Enter in the trials box runs the series of the number typed; a light button toggles on Enter.
TEST_F(Keyboard, EnterInTheTrialsBoxStartsTheSeries) {
    openShown("bell");
    BellWindow* bell = currentBellWindow;
    bell->countButton->take_focus();
    pressKey(bell, FL_Enter);
    ASSERT_EQ(bell->countButton->value(), 1) << "Enter did not light \"Count\"";
    bell->trialsInput->value(250);
    bell->trialsInput->take_focus();
    ASSERT_EQ(focused(), bell->trialsInput);
    pressKey(bell, FL_Enter);
    EXPECT_STREQ(bell->performedDisplay->label(), "250");
    EXPECT_TRUE(bell->startButton->active());
}

// Left and Right move the speed by tenths, Home and End put it at its ends.
TEST_F(Keyboard, SpeedSliderMovesInTenthsWithHomeAndEndAtItsEnds) {
    openShown("bb84");
    Bb84Window* w = currentBb84Window;
    Fl_Value_Slider* speed = w->speedSlider;
    speed->take_focus();
    const struct {
        double from;
        int key;
        double to;
    } moves[] = {{0.5, FL_Right, 0.6}, {0.5, FL_Left, 0.4},  {0.55, FL_Right, 0.6}, {0.55, FL_Left, 0.5},
                 {0.95, FL_Right, 1.0}, {1.0, FL_Right, 1.0}, {0.0, FL_Left, 0.0},  {0.5, FL_Home, 0.0},
                 {0.3, FL_End, 1.0}};
    for (const auto& move : moves) {
        SCOPED_TRACE(testing::Message() << move.from << " key " << move.key);
        speed->value(move.from);
        pressKey(w, move.key);
        EXPECT_NEAR(speed->value(), move.to, 1e-9);
        EXPECT_EQ(focused(), speed) << "the key moved the focus instead";
    }
}

// Escape over the menu leaves it shown, wherever the focus is; in a demonstration it returns to the menu.
TEST_F(Keyboard, EscapeLeavesADemonstrationButNeverTheMenu) {
    for (Fl_Widget* focus : {static_cast<Fl_Widget*>(menuWindow->bellButton),
                             static_cast<Fl_Widget*>(menuWindow->exitButton), static_cast<Fl_Widget*>(nullptr)}) {
        Fl::focus(focus);
        pressKey(menuWindow, FL_Escape);
        Fl::check();
        EXPECT_TRUE(menuWindow->shown()) << "Escape ended the menu";
    }
    Fl_Window* demo = openShown("teleport");
    currentTeleportWindow->startButton->take_focus();
    pressKey(demo, FL_Escape);
    EXPECT_FALSE(demo->shown());
    pressKey(menuWindow, FL_Escape);
    EXPECT_TRUE(menuWindow->shown());
}

} // namespace
