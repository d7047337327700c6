// The controls every demonstration shares, tried in all three as a student uses them: "Stop" in any
// order with "Start", "Return" with two windows of one kind on the screen, Escape, and the
// description that folds when the pointer leaves the view.
#include "menu_fixture.h"

#include "bb84/bb84_scene.h"
#include "bb84/bb84_window.h"
#include "bell/bell_scene.h"
#include "bell/bell_window.h"
#include "shell/menu_window.h"
#include "shell/navigation.h"
#include "shell/window_registry.h"
#include "teleport/teleport_scene.h"
#include "teleport/teleport_window.h"
#include "toolkit/frame_clock.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Input.H>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

using namespace windowRegistry;

namespace {

// One demonstration as the menu opens it, and the parts of its window these tests press.
struct Demo {
    const char* name;
    Fl_Callback* open;
    Fl_Window* (*current)();
    Fl_Window* (*scene)(Fl_Window*);
    Fl_Button* (*start)(Fl_Window*);
    Fl_Light_Button* (*stop)(Fl_Window*);
    Fl_Button* (*returnButton)(Fl_Window*);
    bool (*descriptionShown)(Fl_Window*);
    int headingX, headingY; // a point on the description's heading, in window coordinates
};

void PrintTo(const Demo& d, std::ostream* os) {
    *os << d.name;
}

BellWindow* bell(Fl_Window* w) {
    return static_cast<BellWindow*>(w);
}
TeleportWindow* teleport(Fl_Window* w) {
    return static_cast<TeleportWindow*>(w);
}
Bb84Window* bb84(Fl_Window* w) {
    return static_cast<Bb84Window*>(w);
}

const Demo demos[] = {
    {"Bell", openBellDemo, [] { return static_cast<Fl_Window*>(currentBellWindow); },
     [](Fl_Window* w) -> Fl_Window* { return bell(w)->scene; },
     [](Fl_Window* w) { return bell(w)->startButton; }, [](Fl_Window* w) { return bell(w)->stopButton; },
     [](Fl_Window* w) { return bell(w)->returnButton; },
     [](Fl_Window* w) { return bell(w)->scene->descriptionHover; }, 100, 545},
    {"Teleport", openTeleportDemo, [] { return static_cast<Fl_Window*>(currentTeleportWindow); },
     [](Fl_Window* w) -> Fl_Window* { return teleport(w)->scene; },
     [](Fl_Window* w) { return teleport(w)->startButton; },
     [](Fl_Window* w) { return teleport(w)->stopButton; },
     [](Fl_Window* w) { return teleport(w)->returnButton; },
     [](Fl_Window* w) { return teleport(w)->scene->descriptionHover; }, 700, 410},
    {"Bb84", openBb84Demo, [] { return static_cast<Fl_Window*>(currentBb84Window); },
     [](Fl_Window* w) -> Fl_Window* { return bb84(w)->scene; },
     [](Fl_Window* w) { return bb84(w)->startButton; }, [](Fl_Window* w) { return bb84(w)->stopButton; },
     [](Fl_Window* w) { return bb84(w)->returnButton; },
     [](Fl_Window* w) { return bb84(w)->scene->descriptionHover; }, 60, 625},
};

// Ends any loop that is still running when a test has gone wrong.
bool safetyFired = false;
void hideEverything(void*) {
    safetyFired = true;
    while (Fl_Window* w = Fl::first_window())
        w->hide();
}

// Timeouts that run actions while the run or a "Stop" wait handles events.
std::vector<std::function<void()>*> pending;
void runAction(void* data) {
    (*static_cast<std::function<void()>*>(data))();
}
void after(double seconds, std::function<void()> action) {
    pending.push_back(new std::function<void()>(std::move(action)));
    Fl::add_timeout(seconds, runAction, pending.back());
}

class DemoControls : public testing::TestWithParam<Demo> {
  protected:
    void SetUp() override {
        safetyFired = false;
        Fl::add_timeout(30, hideEverything);
    }
    void TearDown() override {
        Fl::remove_timeout(hideEverything);
        Fl::remove_timeout(runAction);
        for (auto* action : pending)
            delete action;
        pending.clear();
        framePacing::setObserver(nullptr);
        while (Fl_Window* w = Fl::first_window())
            w->hide();
        Fl::check();
        EXPECT_FALSE(safetyFired);
    }

    Fl_Window* openDemo() {
        const Demo& d = GetParam();
        d.open(nullptr, nullptr);
        Fl_Window* window = d.current();
        showAndWait(window);
        return window;
    }

    // The pointer moved over the window to (x, y) in its coordinates, as the toolkit hands a motion.
    static void movePointer(Fl_Window* window, int x, int y) {
        Fl::e_x = x;
        Fl::e_y = y;
        Fl::e_x_root = window->x_root() + x;
        Fl::e_y_root = window->y_root() + y;
        Fl::e_state = 0;
        Fl::handle(FL_MOVE, window);
    }

    MenuScreen menu;
};

// A lit "Stop" holds the run whatever happened before: here it was lit once with no run, "Start"
// was pressed inside that first wait, and it is lit again while the run goes on.
TEST_P(DemoControls, StopLitAgainDuringARunStartedUnderAnEarlierStopHoldsIt) {
    const Demo& d = GetParam();
    Fl_Window* window = openDemo();
    Fl_Light_Button* stop = d.stop(window);
    if (d.name == std::string("Bell")) bell(window)->trialsInput->value(100);

    int frames = 0, framesAtStop = -1, framesWhileLit = -1, framesAfterRelease = -1;
    framePacing::setObserver([&] {
        ++frames;
        if (frames == 20) {
            framesAtStop = frames;
            after(0.15, [&] {
                framesWhileLit = frames;
                stop->value(0);
                stop->do_callback(); // the click that puts it out
            });
            stop->value(1);
            stop->do_callback();
        }
        if (framesWhileLit >= 0 && framesAfterRelease < 0 && frames == framesWhileLit + 10) {
            framesAfterRelease = frames;
            window->hide(); // ends the run
        }
    });

    after(0.02, [&] { d.start(window)->do_callback(); });
    stop->value(1);
    stop->do_callback(); // with no run: waits (or not) until the run started inside it is over
    pumpUntil([&] { return !window->shown(); }, 20);

    ASSERT_EQ(framesAtStop, 20);
    EXPECT_EQ(framesWhileLit, framesAtStop) << "frames went on while \"Stop\" was lit";
    EXPECT_EQ(framesAfterRelease, framesAtStop + 10) << "the run went on once \"Stop\" was put out";
}

// Each way of leaving a demonstration window hides that window and its view, and no other, also
// when an older window of the same demonstration is still shown beside a newer one.
struct Leaving {
    const char* name;
    std::function<void(const Demo&, Fl_Window*)> leave;
};

void pressEscape(Fl_Window* window) {
    Fl::e_keysym = FL_Escape;
    static char escape[] = "\033";
    Fl::e_text = escape;
    Fl::e_length = 1;
    Fl::e_state = 0;
    Fl::handle(FL_KEYBOARD, window);
    Fl::e_text = nullptr;
    Fl::e_length = 0;
}

const Leaving leavings[] = {
    {"Return", [](const Demo& d, Fl_Window* w) { d.returnButton(w)->do_callback(); }},
    {"Escape with the pointer over the view",
     [](const Demo& d, Fl_Window* w) {
         Fl_Window* scene = d.scene(w);
         Fl::e_x = scene->x() + scene->w() / 2;
         Fl::e_y = scene->y() + scene->h() / 2;
         Fl::e_x_root = w->x_root() + Fl::e_x;
         Fl::e_y_root = w->y_root() + Fl::e_y;
         Fl::handle(FL_MOVE, w);
         pressEscape(w);
     }},
    {"Escape with the keyboard focus in the view",
     [](const Demo& d, Fl_Window* w) {
         Fl::focus(d.scene(w));
         pressEscape(w);
     }},
    {"the window manager's close", [](const Demo&, Fl_Window* w) { w->do_callback(); }},
};

TEST_P(DemoControls, LeavingHidesTheWindowOfTheControlAndNoOther) {
    const Demo& d = GetParam();
    for (const Leaving& way : leavings) {
        SCOPED_TRACE(way.name);
        Fl_Window* older = openDemo();
        older->position(older->x() + 60, older->y() + 40); // moved aside
        Fl_Window* newer = openDemo();
        ASSERT_NE(older, newer);
        ASSERT_TRUE(older->shown());

        way.leave(d, older);
        EXPECT_FALSE(older->shown());
        EXPECT_FALSE(d.scene(older)->shown());
        EXPECT_TRUE(newer->shown());
        EXPECT_TRUE(d.scene(newer)->shown());
        EXPECT_TRUE(menuWindow->shown());

        way.leave(d, newer);
        EXPECT_FALSE(newer->shown());
        EXPECT_TRUE(menuWindow->shown());
    }
}

// Escape in the middle of a run closes the window and ends the run as "Return" does.
TEST_P(DemoControls, EscapeDuringARunClosesTheWindowAndEndsTheRun) {
    const Demo& d = GetParam();
    Fl_Window* window = openDemo();
    int frames = 0, framesAtEscape = -1;
    framePacing::setObserver([&] {
        if (++frames != 20) return;
        framesAtEscape = frames;
        Fl::focus(d.scene(window));
        pressEscape(window);
    });
    d.start(window)->do_callback();
    EXPECT_EQ(framesAtEscape, 20);
    EXPECT_FALSE(window->shown());
    // A BB84 run closes its position as it does on "Return": a frame of it and two of its copying.
    EXPECT_LE(frames, framesAtEscape + 4) << "the run went on";
    EXPECT_TRUE(d.start(window)->active());
}

// An open description folds as soon as the pointer leaves the view, whether it goes to the
// window's controls or out of the window.
TEST_P(DemoControls, DescriptionFoldsWhenThePointerLeavesTheView) {
    const Demo& d = GetParam();
    const struct {
        const char* name;
        bool outOfTheWindow;
    } exits[] = {{"onto the window's controls", false}, {"out of the window", true}};
    Fl_Window* window = openDemo();
    Fl_Window* scene = d.scene(window);
    for (const auto& exit : exits) {
        SCOPED_TRACE(exit.name);
        movePointer(window, d.headingX, d.headingY);
        settle();
        ASSERT_TRUE(d.descriptionShown(window)) << "the heading is under the pointer";

        const Fl_Button* stop = d.stop(window);
        if (exit.outOfTheWindow) {
            Fl::e_x_root = window->x_root() - 200;
            Fl::e_y_root = window->y_root() - 200;
            Fl::handle(FL_LEAVE, window);
        } else {
            movePointer(window, stop->x() + stop->w() / 2, stop->y() + stop->h() / 2);
        }
        EXPECT_NE(scene->damage(), 0) << "no repaint asked for";
        settle();
        EXPECT_FALSE(d.descriptionShown(window));
    }
}

INSTANTIATE_TEST_SUITE_P(Demonstrations, DemoControls, testing::ValuesIn(demos),
                         [](const testing::TestParamInfo<Demo>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
