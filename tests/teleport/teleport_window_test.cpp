/*
 * Drives the teleportation window through real runs and checks its layout, its wiring, its frame
 * counts and what Start, Stop, Return, closing and a second opening do to a run. The fixture waits
 * for a drawing context, then hooks an observer into the frame pacing, which counts the frame,
 * files it under the model's step, notes the angle label and passes the count to onFrame. A run
 * takes place inside the Start callback, so a test sets onFrame first, acts from within a chosen
 * frame, and reads the results once pressStart has returned.
 */
#include "shell/navigation.h"
#include "shell/window_registry.h"
#include "support/gl_probe.h"
#include "support/widget_layout.h"
#include "synthetic_input.h"
#include "support/synthetic_keys.h"
#include "teleport_fixture.h"
#include "teleport/teleport_scene.h"
#include "teleport/teleport_window.h"
#include "toolkit/frame_clock.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace windowRegistry;

namespace {

// Entry i holds the frames of step i + 1. Step 1 takes frames 1 to 124, step 2 frames 125 to 133
// and step 3 frames 134 to 157, so the tests that act at frames 30, 100, 130, 140 and 150 depend
// on these lengths.
const int fullRunFrames[] = {124, 9, 24, 26, 13, 32, 37, 102, 13, 129};

// Opens the demonstration as the menu does and watches the frames of its runs.
class TeleportWindowTest : public OpenTeleportWindow {
  protected:
    void SetUp() override {
        OpenTeleportWindow::SetUp();
        // Frames are only drawn once the server has exposed the view.
        for (int i = 0; i < 300 && !scene->context(); ++i)
            Fl::wait(0.01);
        // The observer captures the fixture, so it must not outlive it; TearDown clears it. The
        // counters are brought up to date before onFrame runs, so the hook's count includes the
        // current frame.
        framePacing::setObserver([this] {
            ++frames;
            ++framesInStep[scene->model.step];
            labels.push_back({scene->model.step, window->polarizationValue->label()});
            if (onFrame) onFrame(frames);
        });
    }
    // The observer goes first, since hiding windows and running the event loop must not call back
    // into a fixture that is ending. The two pointers may name the same window, which the second
    // pass then finds no longer shown, and "window" is null after the test that lets it be freed.
    void TearDown() override {
        framePacing::setObserver(nullptr);
        for (Fl_Window* w : {static_cast<Fl_Window*>(currentTeleportWindow), static_cast<Fl_Window*>(window)})
            if (w && w->shown()) w->hide();
        Fl::check();
    }
    // Returns only when the run has ended, whether complete or abandoned.
    void pressStart() { window->startButton->do_callback(); }

    struct Label {
        int step;
        std::string text;
    };
    int frames = 0;
    // Indexed by the model's step, from 0 at rest to 11 after a complete run, hence 12 slots.
    int framesInStep[12] = {};
    std::vector<Label> labels;
    // Runs inside the run's own call stack, so it can set buttons, open windows or pause in the
    // middle of a step. Empty when a test only counts.
    std::function<void(int)> onFrame;
};

TEST_F(TeleportWindowTest, OpensFreshAndIdle) {
    EXPECT_STREQ(window->label(), "Quantum-teleportation");
    EXPECT_EQ(scene->window(), window);
    EXPECT_EQ(window->scene, scene);
    EXPECT_STREQ(window->polarizationValue->label(), "");
    EXPECT_TRUE(window->startButton->active());
    EXPECT_EQ(window->stopButton->value(), 0);
    EXPECT_EQ(window->polarization.value(), 0);
    EXPECT_EQ(scene->model.step, 0);
    // The dial's resting angle; the test of an abandoned run looks for it again.
    EXPECT_EQ(scene->model.bobDialAngle, 48);
}

// The scene over most of the window, the strip of controls under it.
TEST_F(TeleportWindowTest, ControlsAreBuiltInLayoutOrder) {
    EXPECT_EQ(window->w(), 1024);
    EXPECT_EQ(window->h(), 768);
    EXPECT_EQ(window->color(), 113u);
    EXPECT_EQ(window->selection_color(), FL_GRAY);

    const Fl_Color plain = FL_GRAY, ink = FL_FOREGROUND_COLOR;
    // Must agree with the number of rows below, so a new control changes both. The assertion ends
    // the test before rows are compared with a different set of children.
    ASSERT_EQ(window->children(), 17);
    expectLayout(*window, 0, {
        {window->backdrop, "", 10, 10, 1004, 680, FL_NO_BOX, plain, ink},
        {window->steps.stepsButton, "Steps", 12, 697, 120, 40, FL_UP_BOX, 62, ink},
        {window->polarizationCaption, "Polarization:", 145, 698, 180, 30, FL_NO_BOX, plain, FL_YELLOW},
        {window->polarizationValue, "", 325, 696, 70, 35, FL_PLASTIC_UP_BOX, 2, ink},
        {window->steps.nextButton, "Next", 404, 697, 120, 40, FL_UP_BOX, 62, ink},
        {window->stopButton, "Stop", 532, 697, 110, 40, FL_UP_BOX, 62, ink},
        {window->startButton, "Start", 672, 692, 120, 47, FL_UP_BOX, 61, ink},
        {window->returnButton, "Return", 898, 697, 110, 40, FL_UP_BOX, 1, ink},
        {window->endLine, "", 15, 740, 994, 28, FL_NO_BOX, plain, FL_WHITE},
        {window->steps.captionGround, "", 15, 15, 994, 78, FL_FLAT_BOX, FL_BLACK, ink},
        {window->steps.captionLines[0], "", 18, 16, 988, 25, FL_NO_BOX, plain, FL_WHITE},
        {window->steps.captionLines[1], "", 18, 41, 988, 25, FL_NO_BOX, plain, FL_WHITE},
        {window->steps.captionLines[2], "", 18, 66, 988, 25, FL_NO_BOX, plain, FL_WHITE},
        {scene, nullptr, 15, 15, 994, 670, FL_NO_BOX, plain, ink},
        {window->records.seedBox, "", 800, 693, 92, 20, FL_BORDER_BOX, FL_WHITE, FL_BLACK},
        {window->records.saveButton, "Save", 800, 715, 92, 25, FL_UP_BOX, plain, ink},
        {window->records.notice, "", 15, 741, 994, 26, FL_BORDER_BOX, FL_WHITE, FL_BLACK},
    });
    // The caption band and "Next" are out of the way until "Steps" is lit and a run holds.
    EXPECT_FALSE(window->steps.captionGround->visible());
    EXPECT_FALSE(window->steps.nextButton->active());
    const struct {
        Fl_Widget* button;
        Fl_Callback* callback;
    } wiring[] = {{window->steps.stepsButton, DemoWindow::switchSteps},
                  {window->stopButton, DemoWindow::pauseWhileStopped},
                  {window->startButton, runTeleportSequence},
                  {window->returnButton, returnFromTeleport}};
    // With no user data the callbacks receive a null data pointer, so they have to find their
    // window in another way.
    for (const auto& w : wiring) {
        EXPECT_EQ(w.button->callback(), w.callback) << w.button->label();
        EXPECT_EQ(w.button->user_data(), nullptr) << w.button->label();
    }
    EXPECT_EQ(window->polarizationCaption->labelfont(), FL_TIMES_BOLD);
    EXPECT_EQ(window->polarizationValue->labelfont(), FL_HELVETICA_BOLD);
    EXPECT_EQ(window->stopButton->selection_color(), 1u);
    EXPECT_EQ(window->startButton->labeltype(), FL_ENGRAVED_LABEL);
}

TEST_F(TeleportWindowTest, CompleteRunGoesThroughTheFrameRoutine) {
    pressStart();
    for (int step = 1; step <= 10; ++step)
        EXPECT_EQ(framesInStep[step], fullRunFrames[step - 1]) << "step " << step;
    // The ten entries of fullRunFrames add up to 509, so together with the checks above this shows
    // that no frame was drawn at step 0 or step 11.
    EXPECT_EQ(frames, 509);
    EXPECT_EQ(scene->model.step, 11);
    EXPECT_TRUE(window->startButton->active());
    EXPECT_NEAR(scene->model.outputZ, -1.97, 0.006);
    // The legend's colours follow "Start", so the view is repainted once the run is over.
    EXPECT_NE(scene->damage(), 0);

    // The angle box stays empty until step 7, then shows the plain angle.
    std::string angle = std::to_string(window->polarization.value() * 30);
    // The angle is read after the run, so each label from step 7 on must already equal the final
    // one. ASSERT stops at the first mismatch instead of reporting hundreds of frames.
    for (const Label& label : labels) {
        if (label.step < 7)
            ASSERT_EQ(label.text, "") << "step " << label.step;
        else
            ASSERT_EQ(label.text, angle) << "step " << label.step;
    }
    EXPECT_STREQ(window->polarizationValue->label(), angle.c_str());
}

// A run abandoned with "Return" (held, or pressed and slid off) shows nothing it did not reach: no
// angle, no lit lamp of Alice, Bob's dial at rest.
TEST_F(TeleportWindowTest, ReturnHeldEndsTheRunInItsStepWithoutAnOutcome) {
    // Setting the value without the callback imitates a button held down. Frame 150 is the 17th of
    // step 3 (124 + 9 + 17), well before step 7 shows the angle.
    onFrame = [this](int n) {
        if (n == 150) window->returnButton->value(1);
    };
    pressStart();
    window->returnButton->value(0);
    EXPECT_EQ(frames, 150);
    EXPECT_EQ(scene->model.step, 3);
    EXPECT_TRUE(window->startButton->active());
    EXPECT_STREQ(window->polarizationValue->label(), "");
    EXPECT_EQ(scene->model.bobDialAngle, 48);
    for (const PresetColour& lamp : scene->model.aliceLamps)
        EXPECT_EQ(lamp.green(), 0.4f);
}

TEST_F(TeleportWindowTest, StopFreezesTheRunWhereItIs) {
    TeleportModel frozen;
    bool checkedWhileStopped = false;
    onFrame = [&](int n) {
        if (n == 150) window->returnButton->value(1);
        if (n != 130) return;
        frozen = scene->model;
        window->stopButton->value(1);
        // The timer has to be set before the Stop callback is called, because that callback does
        // not return while "Stop" is on. It fires inside the pause, checks that nothing has moved,
        // and then clicks "Stop" off, which lets the callback return.
        later(0.05, [&] {
            EXPECT_EQ(frames, 130);
            EXPECT_EQ(scene->model.step, frozen.step);
            EXPECT_EQ(scene->model.photon2Z, frozen.photon2Z);
            checkedWhileStopped = true;
            clickWidget(window->stopButton);
        });
        window->stopButton->do_callback();
        EXPECT_EQ(window->stopButton->value(), 0);
        EXPECT_EQ(scene->model.pumpZ, frozen.pumpZ);
        EXPECT_EQ(scene->model.photon2Z, frozen.photon2Z);
        EXPECT_EQ(scene->model.helixLength, frozen.helixLength);
    };
    pressStart();
    window->returnButton->value(0);
    // Without this flag the test could pass although the checks in the timer never ran.
    EXPECT_TRUE(checkedWhileStopped);
    // The run went on from the frozen frame: the changes after frames 130 to 150, through step 2
    // into step 3, none lost and none doubled by the pause.
    EXPECT_EQ(frames, 150);
    EXPECT_EQ(scene->model.step, 3);
    // The copy was taken in frame 130 before that frame's change, so 150 - 130 + 1 = 21 changes
    // follow, 1.155 in all. The tolerance is far below one change of 0.055, so a single lost or
    // doubled one fails.
    EXPECT_NEAR(scene->model.photon2Z, frozen.photon2Z - 21 * 0.055, 0.003);
}

TEST_F(TeleportWindowTest, StartWhileStopIsOnSwitchesItOff) {
    // Starts at -1 so that a run without any frame is not mistaken for "Stop" being off.
    int stopAtFirstFrame = -1;
    onFrame = [&](int n) {
        if (n == 1) stopAtFirstFrame = window->stopButton->value();
        if (n == 30) window->returnButton->value(1);
    };
    window->stopButton->value(1);
    // The click arrives while the Stop callback waits, so the whole run of 30 frames is nested in
    // that wait and is over when the callback returns.
    later(0.01, [this] { clickWidget(window->startButton); });
    window->stopButton->do_callback(); // waits until the run started by the click switches "Stop" off
    window->returnButton->value(0);
    EXPECT_EQ(stopAtFirstFrame, 0);
    EXPECT_EQ(window->stopButton->value(), 0);
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(scene->model.step, 1);
    EXPECT_TRUE(window->startButton->active());
}

TEST_F(TeleportWindowTest, ClosingTheWindowWhileStoppedEndsPauseAndRun) {
    onFrame = [this](int n) {
        if (n != 100) return;
        window->stopButton->value(1);
        // The close arrives inside the pause, itself inside the run. Both have to unwind although
        // "Stop" is still on, and no further frame may be drawn.
        later(0.01, [this] { window->do_callback(); }); // as the window manager's close
        window->stopButton->do_callback();
    };
    pressStart();
    EXPECT_FALSE(window->shown());
    EXPECT_EQ(frames, 100);
    EXPECT_EQ(scene->model.step, 1);
    EXPECT_TRUE(window->startButton->active());
}

TEST_F(TeleportWindowTest, RunStaysWithItsWindowWhenAnotherIsOpened) {
    TeleportWindow* second = nullptr;
    onFrame = [&](int n) {
        if (n == 20) {
            // Opening moves currentTeleportWindow to the second window in the middle of the run. A
            // run that looked its window up there would advance the second model and leave the
            // first in step 1.
            openTeleportDemo(nullptr, nullptr);
            second = currentTeleportWindow;
        }
        if (n == 140) window->returnButton->value(1);
    };
    pressStart();
    window->returnButton->value(0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(frames, 140);
    EXPECT_EQ(scene->model.step, 3);
    EXPECT_EQ(second->scene->model.step, 0);
    EXPECT_STREQ(second->polarizationValue->label(), "");
    EXPECT_TRUE(second->startButton->active());
    second->hide();
}

TEST_F(TeleportWindowTest, OpeningAgainFreesHiddenWindowsButNoneInUse) {
    Fl_Widget* first = window;
    // FLTK sets a watched pointer to null when its widget is deleted, which is how this test sees
    // a window being freed. It watches the variable, not the widget, so "second" can be registered
    // below while it is still null.
    Fl::watch_widget_pointer(first);
    Fl_Widget* second = nullptr;
    onFrame = [&](int n) {
        if (n != 10) return;
        window->hide(); // hidden while its run is still on the stack
        openTeleportDemo(nullptr, nullptr);
        second = currentTeleportWindow;
        // Lets the event loop carry out any deletion put off until then, so that a wrongly freed
        // window would show in the next check.
        Fl::check();
        EXPECT_NE(first, nullptr);
    };
    Fl::watch_widget_pointer(second);
    pressStart();
    EXPECT_EQ(frames, 10); // its window was hidden: the run ended
    ASSERT_NE(first, nullptr);

    // Now that the run is over, the next opening frees it; the shown second window stays.
    window = nullptr;
    openTeleportDemo(nullptr, nullptr);
    Fl::check();
    EXPECT_EQ(first, nullptr);
    ASSERT_NE(second, nullptr);
    second->hide();
    // The second window is hidden by now and has no run, so this opening frees it. The window
    // opened here is left to TearDown.
    openTeleportDemo(nullptr, nullptr);
    Fl::check();
    EXPECT_EQ(second, nullptr);
    // FLTK keeps the addresses of these local variables, so they must be released before the
    // function returns.
    Fl::release_widget_pointer(first);
    Fl::release_widget_pointer(second);
}

} // namespace
