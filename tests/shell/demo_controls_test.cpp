// The controls every demonstration shares, tried in all three as a student uses them: "Stop" in any
// order with "Start", "Return" with two windows of one kind on the screen, Escape, the description
// that folds when the pointer leaves the view and opens with F1, and the keys of "Next" during and
// after a stepped run.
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
#include "support/synthetic_keys.h"
#include "toolkit/frame_clock.h"
#include "toolkit/scene_description.h"
#include "toolkit/step_controls.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Value_Slider.H>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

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
    StepControls& (*steps)(Fl_Window*);
    // Makes a run short: one Bell trial, BB84 photons at full speed. (The scene is hidden too, which
    // spares the drawing of its frames.)
    void (*shortRun)(Fl_Window*);
    // What the last whole run left on the window: the counts and the result lines, the end line, the
    // verdict and its odds.
    std::string (*result)(Fl_Window*);
};

void PrintTo(const Demo& d, std::ostream* os) {
    *os << d.name;
}

std::string text(const Fl_Widget* w) {
    return w->label() ? w->label() : "";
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
     [](Fl_Window* w) { return bell(w)->scene->descriptionHover; }, 100, 545,
     [](Fl_Window* w) -> StepControls& { return bell(w)->steps; },
     [](Fl_Window* w) {
         bell(w)->trialsInput->value(1);
         bell(w)->scene->hide();
     },
     [](Fl_Window* w) {
         std::string shown = bell(w)->performedDisplay->label();
         for (auto& plane : bell(w)->countDisplays)
             for (auto& row : plane)
                 for (Fl_Box* count : row)
                     shown += " " + text(count);
         for (Fl_Box* line : bell(w)->resultLines)
             shown += " | " + text(line);
         return shown;
     }},
    {"Teleport", openTeleportDemo, [] { return static_cast<Fl_Window*>(currentTeleportWindow); },
     [](Fl_Window* w) -> Fl_Window* { return teleport(w)->scene; },
     [](Fl_Window* w) { return teleport(w)->startButton; },
     [](Fl_Window* w) { return teleport(w)->stopButton; },
     [](Fl_Window* w) { return teleport(w)->returnButton; },
     [](Fl_Window* w) { return teleport(w)->scene->descriptionHover; }, 700, 410,
     [](Fl_Window* w) -> StepControls& { return teleport(w)->steps; },
     [](Fl_Window* w) { teleport(w)->scene->hide(); },
     [](Fl_Window* w) { return text(teleport(w)->endLine); }},
    {"Bb84", openBb84Demo, [] { return static_cast<Fl_Window*>(currentBb84Window); },
     [](Fl_Window* w) -> Fl_Window* { return bb84(w)->scene; },
     [](Fl_Window* w) { return bb84(w)->startButton; }, [](Fl_Window* w) { return bb84(w)->stopButton; },
     [](Fl_Window* w) { return bb84(w)->returnButton; },
     [](Fl_Window* w) { return bb84(w)->scene->descriptionHover; }, 60, 625,
     [](Fl_Window* w) -> StepControls& { return bb84(w)->steps; },
     [](Fl_Window* w) {
         bb84(w)->speedSlider->value(1.0);
         bb84(w)->scene->hide();
     },
     [](Fl_Window* w) {
         return text(bb84(w)->verdictBox) + " | " + text(bb84(w)->oddsBox);
     }},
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

    // A whole stepped BB84 run takes some 20 seconds here: the guard against a test that went wrong
    // waits longer.
    static void allowAWholeSteppedRun() {
        Fl::remove_timeout(hideEverything);
        Fl::add_timeout(120, hideEverything);
    }

    // Lights "Steps" as a click does.
    static void lightSteps(StepControls& steps) {
        steps.stepsButton->value(1);
        steps.stepsButton->do_callback();
    }

    // From now on, whenever a run holds, `key` is pressed for "Next", as by a student following the
    // run from the keyboard.
    void keepPressingNext(Fl_Window* window, int key) {
        StepControls& steps = GetParam().steps(window);
        after(0.01, [this, window, key, &steps] {
            if (steps.nextButton->active()) pressKey(window, key);
            if (window->shown()) keepPressingNext(window, key);
        });
    }

    // A click of the left mouse button in the middle of `widget`, as the toolkit hands it.
    static void click(Fl_Window* window, Fl_Widget* widget) {
        clickAt(window, widget->x() + widget->w() / 2, widget->y() + widget->h() / 2);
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

// ---- "Steps" and the keys of "Next" ----

std::string focusName(Fl_Widget* w) {
    return w ? (w->label() && *w->label() ? w->label() : "an unlabelled control") : "nothing";
}

// A student who presses the keys of "Next" (Space, Right, Enter) through a stepped run started from the
// keyboard, before its first hold, at its holds and after its end, only ever presses "Next": "Steps"
// stays lit, no other run starts, and the window and the run's result stay. The keyboard is on "Next",
// out, when the run is over.
TEST_P(DemoControls, KeysOfNextDuringAndAfterASteppedRunDoNoHarm) {
    const Demo& d = GetParam();
    Fl_Window* window = openDemo();
    allowAWholeSteppedRun();
    d.shortRun(window);
    StepControls& steps = d.steps(window);
    lightSteps(steps);
    int frames = 0;
    bool litAfterEarlyKeys = false;
    framePacing::setObserver([&] {
        if (++frames != 5) return;
        // Before the first hold: "Next" is still out.
        for (int key : {int(' '), int(FL_Right), int(FL_Enter)})
            pressKey(window, key);
        litAfterEarlyKeys = steps.lit();
    });
    // "Next" at every hold of the run; a run that holds after it is over was started by a key, and is
    // ended with its window.
    bool runOver = false, heldAgain = false;
    std::function<void()> poll = [&] {
        if (steps.nextButton->active()) {
            if (runOver) {
                heldAgain = true;
                window->hide();
                return;
            }
            pressKey(window, ' ');
        }
        if (window->shown()) after(0.01, poll);
    };
    after(0.01, poll);
    d.start(window)->take_focus();
    pressKey(window, ' '); // "Start"; returns when the run is over
    runOver = true;
    ASSERT_TRUE(window->shown());
    ASSERT_TRUE(d.start(window)->active()) << "the run is not over";
    EXPECT_TRUE(litAfterEarlyKeys) << "a key pressed for \"Next\" before the first hold put \"Steps\" out";
    const std::string result = d.result(window);
    const int framesOfTheRun = frames;
    ASSERT_GT(framesOfTheRun, 0);
    EXPECT_EQ(Fl::focus(), steps.nextButton) << "the keyboard is on " << focusName(Fl::focus());

    const struct {
        const char* name;
        int key;
    } keys[] = {{"Space", ' '}, {"Right", FL_Right}, {"Space", ' '}, {"Enter", FL_Enter},
                {"Right", FL_Right}, {"Right", FL_Right}, {"keypad Enter", FL_KP_Enter}, {"Space", ' '}};
    std::string harm;
    for (std::size_t i = 0; i < std::size(keys) && harm.empty(); ++i) {
        pressKey(window, keys[i].key);
        Fl::check();
        const std::string after = "after key " + std::to_string(i + 1) + " (" + keys[i].name + ")";
        if (heldAgain || frames != framesOfTheRun)
            harm = "a run started " + after;
        else if (!window->shown())
            harm = "the window closed " + after;
        else if (d.result(window) != result)
            harm = "the result changed " + after;
    }
    EXPECT_EQ(harm, "");
    EXPECT_EQ(Fl::focus(), steps.nextButton) << "the keyboard is on " << focusName(Fl::focus());
    EXPECT_FALSE(steps.nextButton->active());
    EXPECT_TRUE(steps.lit());
}

// While "Stop" is lit during a hold, "Next" is out: a click on it, Space on it, Right and Enter are
// not kept for later. When "Stop" goes out the run is still held and "Next" is in again; pressing it
// then lets the run go on.
TEST_P(DemoControls, NextIsOutWhileStopIsLitAndKeepsNoPress) {
    const Demo& d = GetParam();
    Fl_Window* window = openDemo();
    allowAWholeSteppedRun();
    d.shortRun(window);
    StepControls& steps = d.steps(window);
    Fl_Button* next = steps.nextButton;
    Fl_Light_Button* stop = d.stop(window);
    lightSteps(steps);
    int frames = 0, framesAtHold = -1, framesAfterStop = -1;
    bool nextInWhileStopped = true, nextInAfterStop = false;
    framePacing::setObserver([&] { ++frames; });
    std::function<void()> atFirstHold = [&] {
        if (!next->active()) {
            after(0.01, atFirstHold);
            return;
        }
        framesAtHold = frames;
        after(0.05, [&] {
            nextInWhileStopped = next->active();
            click(window, next);
            Fl::focus(next);
            pressKey(window, ' ');
            pressKey(window, FL_Right);
            pressKey(window, FL_Enter);
            after(0.05, [&] {
                stop->value(0);
                stop->do_callback(); // the click that puts it out
                after(0.2, [&] {
                    framesAfterStop = frames;
                    nextInAfterStop = next->active();
                    keepPressingNext(window, ' ');
                });
            });
        });
        stop->value(1);
        stop->do_callback(); // waits here while lit
    };
    after(0.01, atFirstHold);
    d.start(window)->do_callback();

    ASSERT_GE(framesAtHold, 0) << "the run never held";
    EXPECT_FALSE(nextInWhileStopped) << "\"Next\" was in while \"Stop\" was lit";
    EXPECT_EQ(framesAfterStop, framesAtHold) << "the run went on without a press of \"Next\" after \"Stop\"";
    EXPECT_TRUE(nextInAfterStop) << "\"Next\" stayed out after \"Stop\" went out";
    EXPECT_TRUE(d.start(window)->active()) << "the run did not end";
    EXPECT_GT(frames, framesAtHold);
}

// F1 opens the description and F1 again closes it, as the pointer on the heading does, with the pointer
// away from the heading and whatever control has the keyboard; the pointer passing over the heading
// and away leaves a description opened by the key open. In the Bell window's trials box F1 types
// nothing. The window's hint names the key.
TEST_P(DemoControls, F1OpensAndClosesTheDescription) {
    const Demo& d = GetParam();
    Fl_Window* window = openDemo();
    Fl_Window* scene = d.scene(window);
    movePointer(window, 2, 2);
    settle();
    ASSERT_FALSE(d.descriptionShown(window));
    const Pixels closed = readOnScreen(scene);
    // The description's letters, and its heading while it is open, are green (lit, between 166 and 255).
    auto greenInk = [](const Pixels& p) {
        int n = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const Rgb c = p.at(x, y);
                if (c.g > 150 && c.g - c.r > 80 && c.g - c.b > 80) ++n;
            }
        return n;
    };
    std::vector<Fl_Widget*> focuses = {d.start(window), d.stop(window), nullptr};
    if (d.name == std::string("Bell")) focuses.push_back(bell(window)->trialsInput);
    for (Fl_Widget* focus : focuses) {
        SCOPED_TRACE(focusName(focus));
        if (focus)
            focus->take_focus();
        else
            Fl::focus(nullptr);
        pressKey(window, descriptionKey);
        settle();
        EXPECT_TRUE(d.descriptionShown(window));
        const Pixels open = readOnScreen(scene);
        EXPECT_GT(greenInk(open) - greenInk(closed), 1000) << "the description's green letters";

        movePointer(window, d.headingX, d.headingY);
        settle();
        movePointer(window, 2, 2);
        settle();
        EXPECT_TRUE(d.descriptionShown(window)) << "the pointer passing over the heading closed it";

        pressKey(window, descriptionKey);
        settle();
        EXPECT_FALSE(d.descriptionShown(window));
        EXPECT_EQ(readOnScreen(scene).differingFrom(closed), 0) << "F1 again left the scene changed";
    }
    if (d.name == std::string("Bell")) {
        EXPECT_EQ(bell(window)->trialsInput->value(), 1000) << "F1 typed into the trials box";
    }
    lightSteps(d.steps(window));
    EXPECT_NE(d.steps(window).captionText().find("F1"), std::string::npos) << d.steps(window).captionText();
}

INSTANTIATE_TEST_SUITE_P(Demonstrations, DemoControls, testing::ValuesIn(demos),
                         [](const testing::TestParamInfo<Demo>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
