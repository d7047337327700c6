// "Steps", "Next" and the caption area on a window of their own, driven by synthetic events: how a
// hold ends, what "Stop" does to "Next", which keys mean "Next", and where the keyboard goes at the
// start and end of a run.
#include "support/gl_probe.h"
#include "support/synthetic_keys.h"

#include "toolkit/scaled_window.h"
#include "toolkit/step_controls.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class StepControlsTest : public testing::Test {
  protected:
    void SetUp() override {
        window = new ScaledWindow(1024, 768, "Steps");
        start = new Fl_Button(20, 20, 120, 40, "Start");
        stop = new Fl_Light_Button(160, 20, 120, 40, "Stop");
        controls.buildStepsButton(20, 80, 120, 40, nullptr);
        controls.buildNextButton(160, 80, 120, 40);
        controls.buildCaptionArea(20, 140, 600, 76, 3, 20, 24);
        window->end();
        showAndWait(window);
    }
    void TearDown() override {
        cancelLater();
        window->hide();
        Fl::check();
        delete window;
    }

    void light(bool on) {
        controls.stepsButton->value(on ? 1 : 0);
        controls.showArea();
    }

    // Holds until the hold ends, with `during` run from the event loop once it waits. A hold still
    // waiting after three seconds is let go by putting "Steps" out, and counts as not ended.
    bool holdEnds(
        const std::function<void()>& during, const std::function<bool()>& ended = [] { return false; }) {
        bool timedOut = false;
        later(0.02, during);
        later(3.0, [&] {
            timedOut = true;
            controls.stepsButton->value(0);
        });
        controls.hold(*window, ended);
        cancelLater();
        return !timedOut;
    }

    // A key as the window hands it to the step controls.
    bool key(int k, int state = 0, int event = FL_KEYBOARD) {
        Fl::e_keysym = k;
        Fl::e_state = state;
        const bool used = controls.handleKey(event);
        Fl::e_state = 0;
        return used;
    }

    ScaledWindow* window = nullptr;
    Fl_Button* start = nullptr;
    Fl_Light_Button* stop = nullptr;
    StepControls controls;
};

// A hold waits with "Next" in and the keyboard on it, and ends on "Next", Space, Right, "Steps" put
// out, the run's end or its window gone; "Next" is out again afterwards.
TEST_F(StepControlsTest, AHoldEndsOnNextStepsOutTheRunsEndOrTheWindowGone) {
    bool ended = false;
    const struct {
        const char* name;
        std::function<void()> action;
    } cases[] = {
        {"Next pressed", [&] { controls.nextButton->do_callback(); }},
        {"Space", [&] { key(' '); }},
        {"Right", [&] { key(FL_Right); }},
        {"Space on the focused Next", [&] { pressKey(window, ' '); }},
        {"Steps put out", [&] { controls.stepsButton->value(0); }},
        {"the run ended", [&] { ended = true; }},
        {"the window hidden", [&] { window->hide(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!window->shown()) showAndWait(window);
        light(true);
        ended = false;
        bool inDuringTheHold = false, keyboardOnNext = false;
        const bool held = holdEnds(
            [&] {
                inDuringTheHold = controls.nextButton->active();
                keyboardOnNext = Fl::focus() == controls.nextButton;
                c.action();
            },
            [&] { return ended; });
        EXPECT_TRUE(held) << "the hold went on";
        EXPECT_TRUE(inDuringTheHold);
        EXPECT_TRUE(keyboardOnNext);
        EXPECT_FALSE(controls.nextButton->active()) << "Next still in after the hold";
    }
}

// Keys that are not "Next": with Shift, Ctrl or Alt, another key, or a shortcut event, the hold goes
// on; "Next" pressed afterwards still ends it.
TEST_F(StepControlsTest, OnlyPlainSpaceAndRightMeanNext) {
    const struct {
        const char* name;
        int key, state, event;
    } cases[] = {
        {"Shift+Space", ' ', FL_SHIFT, FL_KEYBOARD},
        {"Ctrl+Space", ' ', FL_CTRL, FL_KEYBOARD},
        {"Alt+Right", FL_Right, FL_ALT, FL_KEYBOARD},
        {"Shift+Right", FL_Right, FL_SHIFT, FL_KEYBOARD},
        {"Left", FL_Left, 0, FL_KEYBOARD},
        {"Enter", FL_Enter, 0, FL_KEYBOARD},
        {"Right as a shortcut", FL_Right, 0, FL_SHORTCUT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        light(true);
        bool used = true, stillHeld = false;
        const bool held = holdEnds([&] {
            used = key(c.key, c.state, c.event);
            later(0.05, [&] {
                stillHeld = controls.nextButton->active();
                controls.nextButton->do_callback();
            });
        });
        EXPECT_FALSE(used);
        EXPECT_TRUE(stillHeld) << "the key let the hold go on";
        EXPECT_TRUE(held);
    }
}

// Between holds "Next" is out: while "Steps" is lit, Space and Right are taken and do nothing (no
// press is kept for the next hold); with "Steps" out they are left to the window.
TEST_F(StepControlsTest, BetweenHoldsNextKeysDoNothing) {
    light(true);
    EXPECT_TRUE(key(' '));
    EXPECT_TRUE(key(FL_Right));
    controls.nextButton->do_callback();
    bool stillHeld = false;
    EXPECT_TRUE(holdEnds([&] {
        later(0.05, [&] {
            stillHeld = controls.nextButton->active();
            controls.nextButton->do_callback();
        });
    }));
    EXPECT_TRUE(stillHeld) << "a press from before the hold ended it";
    light(false);
    EXPECT_FALSE(key(' '));
    EXPECT_FALSE(key(FL_Right));
}

// "Stop" lit during a hold puts "Next" out, and a press of it meanwhile is not kept; when "Stop" goes
// out "Next" comes back and the run still holds until it is pressed. Outside a hold "Next" stays out.
TEST_F(StepControlsTest, StopPutsNextOutAndNextComesBackAfterIt) {
    light(true);
    bool outWhileStopped = false, inAfterStop = false, heldAfterStop = false;
    const bool held = holdEnds([&] {
        stop->value(1);
        later(0.05, [&] {
            outWhileStopped = !controls.nextButton->active();
            controls.nextButton->do_callback(); // a press on the greyed button
            later(0.05, [&] { stop->value(0); });
        });
        controls.waitWhileStopped(stop, *window);
        inAfterStop = controls.nextButton->active();
        later(0.1, [&] {
            heldAfterStop = controls.nextButton->active();
            controls.nextButton->do_callback();
        });
    });
    EXPECT_TRUE(held);
    EXPECT_TRUE(outWhileStopped);
    EXPECT_TRUE(inAfterStop);
    EXPECT_TRUE(heldAfterStop) << "the press while Stop was lit let the hold go on";

    later(0.05, [&] { stop->value(0); });
    stop->value(1);
    controls.waitWhileStopped(stop, *window);
    EXPECT_FALSE(controls.nextButton->active()) << "Next in without a hold";
}

// A run begun with "Steps" lit takes the keyboard to "Next". At its end an unstepped run gives it back
// to "Start", which started it; a run begun with "Steps" lit, or that held, leaves it where it is.
TEST_F(StepControlsTest, BeginAndEndOfARunPlaceTheKeyboard) {
    const struct {
        const char* name;
        bool litAtStart, holds;
    } cases[] = {
        {"unstepped", false, false},
        {"begun with Steps lit", true, false},
        {"lit during the run and held", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        light(c.litAtStart);
        start->take_focus();
        controls.beginRun(*window);
        EXPECT_EQ(Fl::focus(), c.litAtStart ? static_cast<Fl_Widget*>(controls.nextButton) : start);
        if (c.holds) {
            light(true);
            EXPECT_TRUE(holdEnds([&] { controls.nextButton->do_callback(); }));
        }
        stop->take_focus(); // the user took it elsewhere in the window during the run
        controls.endRun(start, *window);
        EXPECT_EQ(Fl::focus(), c.litAtStart || c.holds ? static_cast<Fl_Widget*>(stop) : start);
        light(false);
    }
}

// The caption is broken into the area's lines, each within the area, and read back whole; "Steps" out
// hides the area and empties it.
TEST_F(StepControlsTest, CaptionFillsTheLinesAndGoesWithSteps) {
    light(true);
    EXPECT_TRUE(controls.captionGround->visible());
    const std::string text =
        "The crystal has made a pair of entangled photons, and they fly apart. Detector 1 is "
        "set to A, detector 2 to C: the two results agree with probability 3/4.";
    controls.showCaption(*window, text);
    EXPECT_EQ(controls.captionText(), text);
    int used = 0;
    for (Fl_Box* line : controls.captionLines) {
        EXPECT_TRUE(line->visible());
        if (!*line->label()) continue;
        ++used;
        int w = 0, h = 0;
        line->measure_label(w, h);
        EXPECT_LE(w, line->w()) << line->label();
    }
    EXPECT_GE(used, 2);
    light(false);
    EXPECT_FALSE(controls.captionGround->visible());
    EXPECT_EQ(controls.captionText(), "");
}

} // namespace
