#include "bb84/verdict.h"
#include "open_window.h"
#include "protocol_host.h"
#include "toolkit/paragraph_box.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Slider.H>
#include <FL/fl_draw.H>
#include <functional>
#include <list>
#include <memory>
#include <vector>

namespace {

using BB84Window = OpenBb84Window;

TEST_F(BB84Window, OpensWithItsControlsViewsAndInitialState) {
    EXPECT_STREQ(window->label(), "The BB84 Protocol");
    EXPECT_EQ(window->w(), 1024);
    EXPECT_EQ(window->h(), 768);
    EXPECT_EQ(window->color(), 239u);
    EXPECT_EQ(window->selection_color(), FL_GRAY);
    EXPECT_EQ(windowRegistry::currentBb84Scene, window->scene);
    EXPECT_EQ(windowRegistry::currentKeyPanelA, window->panelA);
    EXPECT_EQ(windowRegistry::currentKeyPanelB, window->panelB);
    // Each view draws the window's own model.
    EXPECT_EQ(&window->scene->model, &window->model);
    EXPECT_EQ(&window->panelA->model, &window->model);
    EXPECT_EQ(&window->panelB->model, &window->model);

    const struct {
        Fl_Widget* widget;
        int x, y, w, h;
        const char* label;
        Fl_Color colour;
        Fl_Callback* callback;
    } children[] = {
        {window->backdrop, 10, 10, 1004, 680, "", FL_GRAY, nullptr},
        {window->steps.captionGround, 12, 443, 767, 76, "", FL_BLACK, nullptr},
        {window->steps.captionLines[0], 15, 444, 761, 24, "", FL_GRAY, nullptr},
        {window->steps.captionLines[1], 15, 468, 761, 24, "", FL_GRAY, nullptr},
        {window->steps.captionLines[2], 15, 492, 761, 24, "", FL_GRAY, nullptr},
        {window->nextGround, 779, 443, 102, 76, "", FL_BLACK, nullptr},
        {window->steps.nextButton, 781, 461, 98, 40, "Next", 62, nullptr},
        {window->labArea, 12, 14, 997, 421, nullptr, FL_BLACK, nullptr},
        {window->polButton, 901, 445, 100, 40, "Pol.", 4, switchPolarizationDisplay},
        {window->speedSlider, 891, 500, 120, 30, "Speed", 3, nullptr},
        {window->stopButton, 901, 560, 100, 40, "Stop", 62, DemoWindow::pauseWhileStopped},
        {window->startButton, 891, 610, 117, 60, "Start", 61, runProtocol},
        {window->returnButton, 901, 692, 100, 40, "Return", 1, returnFromBb84},
        {window->scene, 12, 443, 869, 290, nullptr, FL_GRAY, nullptr},
        {window->panelA, 12, 14, 997, 211, nullptr, FL_GRAY, nullptr},
        {window->panelB, 12, 225, 997, 210, nullptr, FL_GRAY, nullptr},
        {window->eveButton, 12, 737, 90, 28, "Eve", 4, switchEavesdropper},
        {window->countButton, 108, 737, 92, 28, "Count", 4, switchCountMode},
        {window->verdictBox, 208, 734, 487, 17, "", FL_GRAY, nullptr},
        {window->oddsBox, 208, 751, 487, 17, "", FL_GRAY, nullptr},
        {window->records.seedBox, 700, 738, 100, 24, "", FL_WHITE, nullptr},
        {window->records.saveButton, 806, 735, 85, 30, "Save", FL_GRAY, RecordControls::saveCallback},
        {window->steps.stepsButton, 901, 737, 100, 28, "Steps", 62, DemoWindow::switchSteps},
        // Projector mode's verdict and odds, hidden out of it.
        {window->verdictLines, 208, 651, 673, 58, nullptr, FL_GRAY, nullptr},
        {window->oddsLines, 208, 709, 673, 58, nullptr, FL_GRAY, nullptr},
        {window->records.notice, 12, 734, 684, 33, "", FL_WHITE, nullptr},
    };
    ASSERT_EQ(window->children(), 26);
    for (int i = 0; i < 26; ++i) {
        const auto& c = children[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(window->child(i), c.widget);
        EXPECT_EQ(c.widget->x(), c.x);
        EXPECT_EQ(c.widget->y(), c.y);
        EXPECT_EQ(c.widget->w(), c.w);
        EXPECT_EQ(c.widget->h(), c.h);
        if (c.label) {
            EXPECT_STREQ(c.widget->label(), c.label);
        } else {
            EXPECT_EQ(c.widget->label(), nullptr);
        }
        EXPECT_EQ(c.widget->color(), c.colour);
        if (c.callback) {
            EXPECT_EQ(c.widget->callback(), c.callback);
        }
    }
    EXPECT_EQ(window->backdrop->box(), FL_NO_BOX);
    // The caption band and "Next" are out of the way until "Steps" is lit.
    for (Fl_Widget* stepping : {static_cast<Fl_Widget*>(window->steps.captionGround),
                                static_cast<Fl_Widget*>(window->nextGround),
                                static_cast<Fl_Widget*>(window->steps.nextButton)})
        EXPECT_FALSE(stepping->visible());
    EXPECT_FALSE(window->steps.nextButton->active());
    EXPECT_EQ(window->steps.stepsButton->value(), 0);
    EXPECT_EQ(window->polButton->selection_color(), 1u);
    EXPECT_EQ(window->polButton->labelcolor(), 3u);
    EXPECT_EQ(window->stopButton->selection_color(), 1u);
    EXPECT_EQ(window->startButton->labeltype(), FL_ENGRAVED_LABEL);
    EXPECT_EQ(window->speedSlider->type(), FL_HOR_NICE_SLIDER);
    EXPECT_EQ(window->speedSlider->minimum(), 0.0);
    EXPECT_EQ(window->speedSlider->maximum(), 1.0);

    EXPECT_EQ(window->speedSlider->value(), 0.5);
    EXPECT_EQ(window->polButton->value(), 0);
    EXPECT_EQ(window->stopButton->value(), 0);
    EXPECT_EQ(model().scene.phase, 0);
    EXPECT_TRUE(model().scene.secondBasisLinear);
    EXPECT_EQ(window->eveButton->value(), 0);
    EXPECT_FALSE(model().eve.present);
    // The key panels show until "Count" is lit.
    EXPECT_EQ(window->countButton->value(), 0);
    EXPECT_FALSE(window->labArea->visible());
    EXPECT_TRUE(window->panelA->visible());
    EXPECT_TRUE(window->panelB->visible());
}

// The eavesdropper's switch and the verdict line lie inside the window and cover no other child.
TEST_F(BB84Window, EveAndTheVerdictCoverNothing) {
    for (Fl_Widget* added : {static_cast<Fl_Widget*>(window->eveButton), static_cast<Fl_Widget*>(window->countButton),
                             static_cast<Fl_Widget*>(window->verdictBox), static_cast<Fl_Widget*>(window->oddsBox)}) {
        EXPECT_GE(added->x(), 0);
        EXPECT_GE(added->y(), 0);
        EXPECT_LE(added->x() + added->w(), window->w());
        EXPECT_LE(added->y() + added->h(), window->h());
        for (int i = 0; i < window->children(); ++i) {
            Fl_Widget* other = window->child(i);
            // The backdrop is an empty box; the notice of a save lies over the strip only until the next
            // key, click or run; a hidden widget (projector mode's verdict and odds) covers nothing.
            if (other == added || other == window->backdrop || other == window->records.notice || !other->visible())
                continue;
            const bool apart = added->x() + added->w() <= other->x() || other->x() + other->w() <= added->x() ||
                               added->y() + added->h() <= other->y() || other->y() + other->h() <= added->y();
            EXPECT_TRUE(apart) << added->label() << " overlaps child " << i;
        }
    }
    EXPECT_EQ(window->eveButton->labelfont(), FL_TIMES_BOLD);
    EXPECT_EQ(window->eveButton->selection_color(), 1u);
}

int verdictPixels(Bb84Window* window, Fl_Color colour) {
    uchar r, g, b;
    Fl::get_color(colour, r, g, b);
    const Fl_Box* box = window->verdictBox;
    return readWindow(window, box->x(), box->y(), box->w(), box->h()).countAll({r, g, b}, 40);
}

// "Eve" puts the station on the line and repaints the scene at once.
TEST_F(BB84Window, EveSwitchesTheStation) {
    for (int lit : {1, 0, 1}) {
        Fl::check();
        window->scene->clear_damage();
        window->eveButton->value(lit);
        window->eveButton->do_callback();
        EXPECT_EQ(model().eve.present, lit == 1);
        EXPECT_NE(window->scene->damage(), 0);
    }
}

// "Pol." repaints the views at once: what they show never waits for a repaint.
TEST_F(BB84Window, PolSwitchesTheSecondBasisDisplay) {
    for (int lit : {1, 0}) {
        Fl::check();
        for (Fl_Widget* view : {static_cast<Fl_Widget*>(window->panelA), static_cast<Fl_Widget*>(window->panelB),
                                static_cast<Fl_Widget*>(window->scene)})
            view->clear_damage();
        window->polButton->value(lit);
        window->polButton->do_callback();
        EXPECT_EQ(model().scene.secondBasisLinear, lit == 0);
        EXPECT_NE(window->panelA->damage(), 0);
        EXPECT_NE(window->panelB->damage(), 0);
        EXPECT_NE(window->scene->damage(), 0);
    }
}

// The verdict and the marked cells belong to the last run: switching "Eve" either way takes them off.
TEST_F(BB84Window, EveTakesTheLastRunsVerdictOff) {
    for (int lit : {1, 0}) {
        SCOPED_TRACE(lit);
        model().check.done = true;
        model().check.compared = 12;
        model().check.differing = 3;
        model().check.differs[4] = true;
        window->showVerdict();
        Fl::check();
        ASSERT_GT(verdictPixels(window, FL_DARK_RED), 300);
        window->panelA->clear_damage();
        window->panelB->clear_damage();
        window->eveButton->value(lit);
        window->eveButton->do_callback();
        EXPECT_FALSE(model().check.done);
        EXPECT_FALSE(model().check.differs[4]);
        EXPECT_STREQ(window->verdictBox->label(), "");
        EXPECT_NE(window->panelA->damage(), 0);
        EXPECT_NE(window->panelB->damage(), 0);
        Fl::check();
        EXPECT_EQ(verdictPixels(window, FL_DARK_RED), 0);
    }
}

// Escape closes the window, also when the scene has the keyboard focus.
TEST_F(BB84Window, EscapeStillClosesTheWindow) {
    Fl::focus(window->scene);
    Fl::e_keysym = FL_Escape;
    Fl::e_text = const_cast<char*>("\033");
    Fl::e_length = 1;
    Fl::handle(FL_KEYBOARD, window);
    EXPECT_FALSE(window->shown());
}

// The frames a run goes through, seen by the frame routine's observer.
struct Observed {
    int phase;
    unsigned position;
    float photonX;
};

struct RunInWindow : OpenBb84Window {
    std::vector<Observed> frames;
    std::function<void()> onFrame;

    void SetUp() override {
        OpenBb84Window::SetUp();
        framePacing::setObserver([this] {
            const SceneState& s = model().scene;
            frames.push_back({s.phase, s.currentPosition, s.photonX});
            if (onFrame) onFrame();
        });
    }
    void TearDown() override {
        for (auto& action : actions)
            Fl::remove_timeout(runAction, &action);
        Fl::remove_idle(wakeUp);
        OpenBb84Window::TearDown();
    }
    void start() { runProtocol(window->startButton, nullptr); }

    // Plays the user from a timeout while the run waits in the toolkit. A user's action arrives as an
    // event, after which the toolkit's wait returns; a timeout's does not, so each action also ends
    // that wait: the toolkit returns at once from a wait that has an idle callback, and this one
    // stays for one more call after the latest action.
    std::list<std::function<void()>> actions;
    static int& wakeCalls() {
        static int calls = 0;
        return calls;
    }
    static void wakeUp(void*) {
        if (--wakeCalls() <= 0) Fl::remove_idle(wakeUp);
    }
    static void runAction(void* action) {
        (*static_cast<std::function<void()>*>(action))();
        wakeCalls() = 2;
        if (!Fl::has_idle(wakeUp)) Fl::add_idle(wakeUp);
    }
    void after(double seconds, std::function<void()> action) {
        actions.push_back(std::move(action));
        Fl::add_timeout(seconds, runAction, &actions.back());
    }

    // What timeouts saw while the run waited.
    std::vector<std::size_t> framesSeenDuringWait;
    std::vector<float> photonSeenDuringWait;
    void noteWhileWaiting(std::initializer_list<double> times) {
        for (double t : times)
            after(t, [this] {
                framesSeenDuringWait.push_back(frames.size());
                photonSeenDuringWait.push_back(model().scene.photonX);
            });
    }
    int flightFrame = 0;
    // True at the n-th frame of the flight at a position of phase 5.
    bool atFlightFrame(unsigned position, int n) {
        const SceneState& s = model().scene;
        return s.phase == 5 && s.currentPosition == position && s.photonX > -10.0f && ++flightFrame == n;
    }
};

TEST_F(RunInWindow, RunsTheWholeProtocolAndLeavesTheSharedKey) {
    window->speedSlider->value(1.0);
    window->scene->hide(); // its thousands of flight frames are not drawn, to keep the test short
    bool controlsLocked = true;
    onFrame = [&] {
        controlsLocked = controlsLocked && !window->startButton->active() && !window->polButton->active();
    };
    window->stopButton->value(1); // a leftover light is switched off at the start
    start();
    EXPECT_TRUE(controlsLocked);
    EXPECT_TRUE(window->startButton->active());
    EXPECT_TRUE(window->polButton->active());
    EXPECT_EQ(window->stopButton->value(), 0);
    EXPECT_EQ(model().scene.phase, 12);
    EXPECT_GT(frames.size(), 2000u);
    const PanelAState& a = model().panelA;
    const PanelBState& b = model().panelB;
    for (int i = 0; i < positionCount; ++i) {
        const bool kept = a.basisRow[i].symbol == b.basisRow[i].symbol;
        EXPECT_EQ(a.keyRow[i].colour.green(), kept ? 0.75f : 0.0f);
        EXPECT_EQ(b.keyRow[i].colour.green(), kept ? 0.75f : 0.0f);
        if (kept) {
            EXPECT_EQ(a.keyRow[i].symbol, b.keyRow[i].symbol);
        }
    }
}

// A run with the station: "Eve" stays as it was during the run, the previous verdict goes when the run
// starts, and the new one is written below the scene in words, in dark red when bits differ.
TEST_F(RunInWindow, RunWithTheStationEndsWithAVerdict) {
    window->speedSlider->value(1.0);
    window->scene->hide(); // its flight frames are not drawn, to keep the test short
    window->eveButton->value(1);
    window->eveButton->do_callback();
    model().check.done = true; // as if a run had been checked before
    model().check.compared = 10;
    window->showVerdict();
    ASSERT_STRNE(window->verdictBox->label(), "");
    bool lockedAndBlank = true;
    onFrame = [&] {
        lockedAndBlank = lockedAndBlank && !window->eveButton->active() && !*window->verdictBox->label();
    };
    start();
    EXPECT_TRUE(lockedAndBlank);
    EXPECT_TRUE(window->eveButton->active());
    EXPECT_TRUE(model().eve.present);
    const KeyCheck& check = model().check;
    ASSERT_TRUE(check.done);
    EXPECT_EQ(window->verdictBox->label(), verdictText(check));
    const KeyCheck accepted{true, 16, 8, 0}, discarded{true, 16, 8, 3};
    const Fl_Color expected = verdictColour(check.differing > 0 ? discarded : accepted);
    EXPECT_EQ(window->verdictBox->labelcolor(), expected);
    EXPECT_GT(verdictPixels(window, expected), 300);
    EXPECT_EQ(verdictPixels(window, verdictColour(check.differing > 0 ? accepted : discarded)), 0);
}

// Without the station the verdict accepts the key, in dark green.
TEST_F(BB84Window, VerdictWithoutTheStationAcceptsTheKey) {
    const Fl_Color green = verdictColour(KeyCheck{true, 16, 8, 0});
    EXPECT_EQ(verdictPixels(window, green), 0); // nothing before a run
    ScriptedHost host(model());
    RandomSource random;
    runSeeded(model(), random, host, 1234);
    window->showVerdict();
    const std::string text = window->verdictBox->label();
    EXPECT_NE(text.find("no errors: key accepted"), std::string::npos) << text;
    const KeyCheck& check = model().check;
    EXPECT_NE(text.find(std::to_string(check.compared) + " of " + std::to_string(check.kept) +
                        " kept bits compared, 0 differ"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(", " + std::to_string(check.keyLength()) + " bits left"), std::string::npos) << text;
    EXPECT_GT(verdictPixels(window, green), 300);
}

TEST_F(RunInWindow, ReturnHeldInPhaseFiveEndsTheRunAndFreesTheControls) {
    onFrame = [&] {
        if (atFlightFrame(2, 8)) window->returnButton->value(1);
    };
    start();
    window->returnButton->value(0);
    EXPECT_EQ(model().scene.phase, 12);
    EXPECT_TRUE(window->startButton->active());
    EXPECT_TRUE(window->polButton->active());
    EXPECT_EQ(model().panelA.keySlide, 4.625f); // copied, never slid
    for (int i = 0; i < positionCount; ++i)
        EXPECT_EQ(model().panelA.keyRow[i].symbol, model().panelA.bitRow[i].symbol);
    // The held frame, the position's closing frame, and phase 7's two copies.
    ASSERT_GE(frames.size(), 4u);
    EXPECT_EQ(frames[frames.size() - 3].phase, 5);
    EXPECT_EQ(frames[frames.size() - 2].phase, 7);
    EXPECT_EQ(frames.back().phase, 7);
}

// At speed 0 the run waits for events without drawing frames and goes on when the slider moves.
TEST_F(RunInWindow, WaitsAtSpeedZeroUntilTheSliderMoves) {
    std::size_t framesAtStop = 0;
    float stoppedAt = 0;
    onFrame = [&] {
        if (atFlightFrame(1, 5)) {
            window->speedSlider->value(0);
            framesAtStop = frames.size();
            stoppedAt = model().scene.photonX;
            noteWhileWaiting({0.02, 0.04, 0.06});
            after(0.08, [this] { window->speedSlider->value(0.5); });
        }
        if (model().scene.phase == 5 && model().scene.currentPosition == 2) window->returnButton->value(1);
    };
    start();
    window->returnButton->value(0);
    ASSERT_EQ(framesSeenDuringWait.size(), 3u);
    for (std::size_t n : framesSeenDuringWait)
        EXPECT_EQ(n, framesAtStop);
    for (float x : photonSeenDuringWait)
        EXPECT_EQ(x, stoppedAt);
    // The flight went on from where it stood and reached B.
    bool movedOn = false;
    for (std::size_t i = framesAtStop; i < frames.size(); ++i)
        movedOn = movedOn || (frames[i].position == 1 && frames[i].photonX > 7.0f);
    EXPECT_TRUE(movedOn);
}

// "Stop" holds the run in its frame, handling events, until it is switched off.
TEST_F(RunInWindow, StopHoldsTheFlightWhereItIs) {
    std::size_t framesAtStop = 0;
    float stoppedAt = 0;
    onFrame = [&] {
        if (atFlightFrame(1, 5)) {
            framesAtStop = frames.size();
            stoppedAt = model().scene.photonX;
            noteWhileWaiting({0.02, 0.04});
            after(0.06, [this] { window->stopButton->value(0); });
            window->stopButton->value(1);
            window->stopButton->do_callback();
            EXPECT_EQ(model().scene.photonX, stoppedAt);
        }
        if (model().scene.phase == 5 && model().scene.currentPosition == 2) window->returnButton->value(1);
    };
    start();
    window->returnButton->value(0);
    ASSERT_EQ(framesSeenDuringWait.size(), 2u);
    for (std::size_t n : framesSeenDuringWait)
        EXPECT_EQ(n, framesAtStop);
    for (float x : photonSeenDuringWait)
        EXPECT_EQ(x, stoppedAt);
    ASSERT_GT(frames.size(), framesAtStop);
    EXPECT_EQ(frames[framesAtStop].position, 1u); // the same flight went on
    EXPECT_GT(frames[framesAtStop].photonX, stoppedAt);
}

// A run ends once its window is hidden, however that happens, even while it waits at speed 0 or
// under a lit "Stop": it never keeps a hidden program alive.
TEST_F(RunInWindow, EndsWhenItsWindowIsHidden) {
    const struct {
        const char* name;
        bool stopLit;
        bool byWindowManager;
    } ways[] = {{"Return pressed and released in one event pass", false, false},
                {"closed by the window manager", false, true},
                {"hidden under a lit Stop", true, false}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        if (!window->shown()) showAndWait(window);
        frames.clear();
        flightFrame = 0;
        std::size_t framesAtHide = 0;
        onFrame = [&] {
            if (!atFlightFrame(3, 4)) return;
            window->speedSlider->value(0);
            after(0.03, [this, &way] {
                if (way.byWindowManager)
                    window->do_callback();
                else
                    window->hide();
            });
            framesAtHide = frames.size();
            if (way.stopLit) {
                window->stopButton->value(1);
                window->stopButton->do_callback();
            }
        };
        start();
        EXPECT_FALSE(window->shown());
        EXPECT_EQ(model().scene.phase, 12);
        EXPECT_LE(frames.size(), framesAtHide + 3);
        EXPECT_FALSE(window->runInProgress());
        window->speedSlider->value(0.5);
        window->stopButton->value(0);
    }
}

// Opening the demonstration again frees the hidden window it replaces, so that memory does not grow,
// but keeps a window that is still shown.
TEST_F(BB84Window, OpeningAgainFreesTheHiddenWindowsItReplaces) {
    std::vector<std::unique_ptr<Fl_Widget_Tracker>> replaced;
    for (int i = 0; i < 10; ++i) {
        replaced.emplace_back(new Fl_Widget_Tracker(window));
        window->hide(); // "Return"
        openBb84Demo(nullptr, nullptr);
        window = windowRegistry::currentBb84Window;
        showAndWait(window); // the toolkit frees deleted widgets in its next wait
    }
    for (auto& tracker : replaced)
        EXPECT_TRUE(tracker->deleted());

    Bb84Window* stillShown = window;
    Fl_Widget_Tracker stillShownTracker(stillShown);
    openBb84Demo(nullptr, nullptr);
    window = windowRegistry::currentBb84Window;
    showAndWait(window);
    EXPECT_FALSE(stillShownTracker.deleted());
    EXPECT_TRUE(stillShown->shown());

    stillShown->hide(); // hidden later: freed at the next opening
    window->hide();
    openBb84Demo(nullptr, nullptr);
    window = windowRegistry::currentBb84Window;
    showAndWait(window);
    EXPECT_TRUE(stillShownTracker.deleted());
}

// The menu can open a new window while a run of the old one is on the call stack: the old window
// lives until that run has returned.
TEST_F(RunInWindow, KeepsAWindowWhileItsRunIsOnTheStack) {
    Bb84Window* first = window;
    Fl_Widget_Tracker tracker(first);
    bool reopened = false, aliveDuringRun = false;
    onFrame = [&] {
        if (reopened || first->model.scene.phase != 5) return;
        reopened = true;
        first->hide();
        openBb84Demo(nullptr, nullptr);
        showAndWait(windowRegistry::currentBb84Window);
        for (int i = 0; i < 3; ++i)
            Fl::check();
        aliveDuringRun = !tracker.deleted();
    };
    start();
    EXPECT_TRUE(reopened);
    EXPECT_TRUE(aliveDuringRun);
    EXPECT_FALSE(tracker.deleted());
    EXPECT_EQ(first->model.scene.phase, 12);
    window = windowRegistry::currentBb84Window;
    Fl::check();
    EXPECT_TRUE(tracker.deleted());
}

// Hiding the window destroys the panels' GL contexts; their arrows are drawn again after showing.
TEST_F(BB84Window, DrawsPanelArrowsAgainAfterBeingHiddenAndShown) {
    Bb84Model& m = model();
    for (int k = 0; k < positionCount; ++k)
        m.panelA.sentStates[k] = k % 4;
    m.panelA.currentIndex = 31;
    m.scene.phase = 5;
    const Pixels before = renderView(*window->panelA);
    window->hide();
    Fl::check();
    showAndWait(window);
    const Pixels after = renderView(*window->panelA);
    EXPECT_TRUE(before == after);
    m.scene.phase = 4; // before the first photon: no arrows
    EXPECT_FALSE(renderView(*window->panelA) == after); // the arrows were there
}

} // namespace
