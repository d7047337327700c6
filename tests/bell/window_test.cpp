#include "bell/bell_experiment.h"
#include "bell_fixture.h"
#include "quantum_statistics.h"
#include "support/widget_layout.h"
#include "toolkit/keyboard_access.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Input.H>
#include <FL/fl_draw.H>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace windowRegistry;

double seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string text(const Fl_Widget* w) {
    return w->label() ? w->label() : "(null)";
}

// Counts frames per scene step through the frame routine's observer.
struct StepRecorder {
    std::map<int, int> framesPerStep;
    int frames = 0;
    void attach(BellScene* scene) {
        framePacing::setObserver([this, scene] {
            ++frames;
            ++framesPerStep[scene->state.step];
        });
    }
};

TEST_F(BellWindowTest, ControlsAreBuiltInLayoutOrder) {
    // 57 controls, "Visibility" with its caption, "CHSH", CHSH's four column titles and its notes, the
    // two result lines and the expectation's, "Steps", "Next", the caption band and its three lines, the
    // scene, then the seed box, "Save" and the notice of a save
    ASSERT_EQ(window->children(), 85);
    EXPECT_STREQ(window->label(), "Bell-inequality");
    EXPECT_EQ(window->color(), 92u);
    EXPECT_EQ(window->selection_color(), FL_GRAY);

    // Every control before the count displays, in creation order. A null label is the input's.
    const Fl_Color plain = FL_GRAY, ink = FL_FOREGROUND_COLOR;
    expectLayout(*window, 0, {
        {window->backdrop, "", 10, 10, 1004, 680, FL_NO_BOX, plain, ink},
        {window->experimentCaption, "Experiment", 720, 33, 160, 32, FL_NO_BOX, plain, ink},
        // Its text starts inside the focus frame's width.
        {window->trialsInput, nullptr, 875, 32, 108, 36,
         keyboardAccess::boxClearOfFrame(FL_DOWN_BOX, keyboardAccess::focusFrameWidth(1.0)), 62, ink},
        {window->performedCaption, "Performed", 726, 88, 160, 34, FL_NO_BOX, plain, ink},
        {window->performedDisplay, "0", 873, 86, 114, 36, FL_PLASTIC_UP_BOX, 250, ink},
        {window->visibilityCaption, "Visibility %", 719, 124, 99, 32, FL_NO_BOX, plain, ink},
        {window->visibilitySlider, nullptr, 820, 125, 94, 30, FL_DOWN_BOX, 62, ink},
        {window->chshButton, "CHSH", 918, 125, 90, 30, FL_UP_BOX, 62, ink},
        {window->startButton, "Start", 732, 158, 148, 70, FL_UP_BOX, 61, ink},
        {window->pauseButton, "Pause", 898, 158, 110, 42, FL_UP_BOX, 62, ink},
        {window->stopButton, "Stop", 898, 214, 110, 42, FL_UP_BOX, 62, ink},
        {window->countButton, "Count", 761, 242, 120, 42, FL_UP_BOX, 62, ink},
        {window->returnButton, "Return", 898, 282, 110, 42, FL_UP_BOX, 1, ink},
        {window->inequalityCaption, "Bell-inequality:", 14, 240, 310, 56, FL_NO_BOX, plain, 60},
        {window->inequalityFormula, "N(A+,C+) <= N(B+,C+) + N(A+,B+)", 336, 254, 410, 34, FL_NO_BOX, plain, ink},
        {window->inequalityRow, "??             <=              +              ??", 286, 290, 520, 42, FL_NO_BOX,
         plain, 1},
        {window->inequalityValues[0], "", 347, 295, 96, 34, FL_NO_BOX, plain, 1},
        {window->inequalityValues[1], "", 497, 295, 96, 34, FL_NO_BOX, plain, 1},
        {window->inequalityValues[2], "", 647, 295, 96, 34, FL_NO_BOX, plain, 1},
        {window->rowLabels[0], "+ +", 4, 60, 46, 24, FL_NO_BOX, plain, ink},
        {window->rowLabels[1], "+ -", 4, 106, 46, 24, FL_NO_BOX, plain, ink},
        {window->rowLabels[2], "- +", 4, 149, 46, 24, FL_NO_BOX, plain, ink},
        {window->rowLabels[3], "-  -", 4, 191, 46, 24, FL_NO_BOX, plain, ink},
        {window->tableHeader, "A-A   A-B   A-C   B-A   B-B   B-C   C-A   C-B   C-C", 50, 12, 670, 35, FL_NO_BOX,
         plain, ink},
        {window->chshHeaders[0], "a-b", 54, 12, 73, 35, FL_NO_BOX, plain, ink},
        {window->chshHeaders[1], "a-b'", 128, 12, 73, 35, FL_NO_BOX, plain, ink},
        {window->chshHeaders[2], "a'-b", 276, 12, 73, 35, FL_NO_BOX, plain, ink},
        {window->chshHeaders[3], "a'-b'", 350, 12, 73, 35, FL_NO_BOX, plain, ink},
        {window->chshNoteLines[0], "", 500, 14, 216, 26, FL_NO_BOX, plain, ink},
        {window->chshNoteLines[1], "", 500, 40, 216, 26, FL_NO_BOX, plain, ink},
        {window->chshNoteLines[2], "", 500, 66, 216, 26, FL_NO_BOX, plain, ink},
        {window->chshNoteLines[3], "", 500, 92, 216, 26, FL_NO_BOX, plain, ink},
        {window->chshNoteLines[4], "", 500, 118, 216, 26, FL_NO_BOX, plain, ink},
        {window->chshNoteLines[5], "", 500, 144, 216, 26, FL_NO_BOX, plain, ink},
        {window->chshNoteLines[6], "", 500, 170, 216, 26, FL_NO_BOX, plain, ink},
        {window->chshNoteLines[7], "", 500, 196, 216, 26, FL_NO_BOX, plain, ink},
    });
    for (Fl_Widget* chshOnly : {static_cast<Fl_Widget*>(window->chshHeaders[0]), static_cast<Fl_Widget*>(window->chshNoteLines[0])})
        EXPECT_FALSE(chshOnly->visible()) << "shown with CHSH out";
    EXPECT_EQ(window->visibilitySlider->value(), 100);
    EXPECT_EQ(window->chshButton->value(), 0);
    EXPECT_EQ(window->chshButton->callback(), switchInequality);
    for (Fl_Light_Button* light : {window->pauseButton, window->countButton, window->stopButton})
        EXPECT_EQ(light->selection_color(), 1u) << light->label();
    EXPECT_EQ(window->startButton->labeltype(), FL_ENGRAVED_LABEL);
    EXPECT_EQ(window->trialsInput->value(), 1000);
    for (int n = 0; n < 2; ++n) {
        EXPECT_EQ(window->child(72 + n), window->resultLines[n]);
        EXPECT_EQ(text(window->resultLines[n]), "") << "empty before the first series";
    }
    // "Steps" and "Next" under "Bell-inequality:", after "Return" in reading order; the caption band over
    // the scene's top, hidden until "Steps" is lit.
    EXPECT_EQ(window->child(74), window->expectationLine);
    EXPECT_FALSE(window->expectationLine->visible());
    expectLayout(*window, 75, {
        {window->steps.stepsButton, "Steps", 80, 298, 110, 40, FL_UP_BOX, 62, ink},
        {window->steps.nextButton, "Next", 196, 298, 88, 40, FL_UP_BOX, 62, ink},
        {window->steps.captionGround, "", 15, 340, 994, 74, FL_FLAT_BOX, FL_BLACK, ink},
        {window->steps.captionLines[0], "", 18, 341, 988, 24, FL_NO_BOX, plain, FL_WHITE},
        {window->steps.captionLines[1], "", 18, 365, 988, 24, FL_NO_BOX, plain, FL_WHITE},
        {window->steps.captionLines[2], "", 18, 389, 988, 24, FL_NO_BOX, plain, FL_WHITE},
    });
    EXPECT_FALSE(window->steps.captionGround->visible());
    EXPECT_FALSE(window->steps.nextButton->active());
    EXPECT_EQ(window->steps.stepsButton->value(), 0);
    EXPECT_EQ(window->steps.stepsButton->labelfont(), FL_TIMES_BOLD);
    EXPECT_EQ(window->steps.stepsButton->labelsize(), 28);
    EXPECT_EQ(window->steps.stepsButton->callback(), DemoWindow::switchSteps);
    EXPECT_EQ(window->child(81), scene);
    EXPECT_EQ(scene->x(), 15);
    EXPECT_EQ(scene->y(), 340);
    EXPECT_EQ(scene->w(), 994);
    EXPECT_EQ(scene->h(), 390);
    expectLayout(*window, 82, {
        {window->records.seedBox, "", 760, 4, 130, 24, FL_BORDER_BOX, FL_WHITE, FL_BLACK},
        {window->records.saveButton, "Save", 898, 3, 110, 27, FL_UP_BOX, FL_GRAY, ink},
        {window->records.notice, "", 12, 732, 1000, 34, FL_BORDER_BOX, FL_WHITE, FL_BLACK},
    });
    EXPECT_EQ(window->startButton->callback(), runBellExperiment);
    EXPECT_EQ(window->returnButton->callback(), returnFromBell);
    EXPECT_EQ(window->countButton->callback(), toggleCountMode);
    EXPECT_EQ(window->stopButton->callback(), DemoWindow::pauseWhileStopped);

    // The count displays, i outermost and k innermost, each under its header title and beside its row.
    int child = 36;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 4; ++k, ++child) {
                Fl_Box* display = window->countDisplays[i][j][k];
                EXPECT_EQ(window->child(child), display);
                EXPECT_EQ(display->x(), 56 + 222 * i + 74 * j);
                EXPECT_EQ(display->y(), 54 + 45 * k);
                EXPECT_EQ(display->color(), 2u);
                EXPECT_EQ(text(display), "") << "blank before the first series";
            }
}

TEST_F(BellWindowTest, TrialsInputHoldsTypedValuesToItsBounds) {
    struct {
        double typed, held;
    } cases[] = {{5000000, 999999}, {999999, 999999}, {-3, 0}, {2.5, 2.5}, {0, 0}, {1e300, 999999}};
    for (auto c : cases) {
        window->trialsInput->value(c.typed);
        window->trialsInput->do_callback(); // what the toolkit does after each keystroke
        EXPECT_EQ(window->trialsInput->value(), c.held) << c.typed;
    }
}

TEST_F(BellWindowTest, NoTrialsResetsTheDisplaysAndLeavesStartActive) {
    window->trialsInput->value(0);
    StepRecorder recorder;
    recorder.attach(scene);
    press(window->startButton);
    EXPECT_EQ(recorder.frames, 0);
    EXPECT_TRUE(window->startButton->active());
    EXPECT_FALSE(window->runInProgress());
    EXPECT_EQ(text(window->performedDisplay), "0");
    for (auto& row : window->countDisplays)
        for (auto& cell : row)
            for (Fl_Box* display : cell)
                EXPECT_EQ(text(display), "0");
    for (Fl_Box* value : window->inequalityValues)
        EXPECT_EQ(text(value), "0");
    EXPECT_EQ(scene->state.step, 0);
}

TEST_F(BellWindowTest, FirstTrialOfANewWindowHasSettingAAtDetectorOne) {
    light(window->countButton, true);
    window->trialsInput->value(1);
    press(window->startButton);
    EXPECT_EQ(window->measurement.setting1, 0);
    EXPECT_EQ(text(window->performedDisplay), "1");
    EXPECT_EQ(text(window->countDisplays[window->measurement.setting1][window->measurement.setting2][window->measurement.outcome]), "1");
}

TEST_F(BellWindowTest, CountedSeriesFollowsTheQuantumPredictions) {
    constexpr int trials = 300000;
    light(window->countButton, true);
    window->trialsInput->value(trials);
    int passes = 0;
    framePacing::setObserver([&] { ++passes; });
    const double start = seconds();
    press(window->startButton);
    const double elapsed = seconds() - start;

    EXPECT_EQ(scene->state.step, 0) << "counting only: the scene does not move";
    EXPECT_EQ(text(window->performedDisplay), std::to_string(trials));
    // The displays follow at most once a frame, not after every trial.
    EXPECT_LE(passes, elapsed * framePacing::framesPerSecond + 1);

    int total = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int(&cell)[4] = window->measurement.counts[i][j];
            for (int k = 0; k < 4; ++k) {
                total += cell[k];
                EXPECT_EQ(text(window->countDisplays[i][j][k]), std::to_string(cell[k]));
            }
            int cells = 0;
            const double chi2 = chiSquare(
                cell, [&](int k) { return predictedProbability(i, j, k); }, cells);
            // The source is seeded from the clock: a bound that a correct run passes but for once in a
            // million, and that any wrong formula fails by orders of magnitude at this size.
            EXPECT_LT(chi2, pOneInAMillion.forCells(cells)) << "settings " << i << j;
            if (i == j) {
                EXPECT_EQ(cell[0], 0);
                EXPECT_EQ(cell[3], 0);
            }
        }
    EXPECT_EQ(total, trials) << "the counts add up to \"Performed\"";

    const int nAC = window->measurement.counts[0][2][0], nBC = window->measurement.counts[1][2][0], nAB = window->measurement.counts[0][1][0];
    EXPECT_EQ(text(window->inequalityValues[0]), std::to_string(nAC));
    EXPECT_EQ(text(window->inequalityValues[1]), std::to_string(nBC));
    EXPECT_EQ(text(window->inequalityValues[2]), std::to_string(nAB));
    EXPECT_GT(nAC, nBC + nAB);

    // Each display keeps its own text after the window is drawn again.
    window->redraw();
    Fl::check();
    EXPECT_EQ(text(window->countDisplays[0][2][0]), std::to_string(nAC));
    EXPECT_NE(window->countDisplays[0][2][0]->label(), window->inequalityValues[0]->label());
}

TEST_F(BellWindowTest, OneAnimatedTrialWithPauseHoldsTwice) {
    window->trialsInput->value(1);
    light(window->pauseButton, true);
    StepRecorder recorder;
    recorder.attach(scene);
    press(window->startButton);
    // Steps 1-9 of the trial, then the pass that shows its result.
    const std::map<int, int> expected = {{1, 80}, {2, 53}, {3, 27}, {4, 99}, {5, 41},
                                         {6, 22}, {7, 99}, {8, 27}, {9, 1},  {10, 1}};
    EXPECT_EQ(recorder.framesPerStep, expected);
    EXPECT_EQ(text(window->performedDisplay), "1");
    EXPECT_TRUE(window->startButton->active());
}

TEST_F(BellWindowTest, PauseLitAtAHoldsEntryHoldsOnlyFromThere) {
    window->trialsInput->value(1);
    StepRecorder recorder;
    framePacing::setObserver([&] {
        ++recorder.framesPerStep[scene->state.step];
        if (scene->state.step == 5) window->pauseButton->value(1);
    });
    press(window->startButton);
    EXPECT_EQ(recorder.framesPerStep.count(4), 0u);
    EXPECT_EQ(recorder.framesPerStep[7], 99);
}

TEST_F(BellWindowTest, SwitchingCountOffAnimatesTheFollowingTrialsAndTheInputIsReadEveryTrial) {
    light(window->countButton, true);
    window->trialsInput->value(999999);
    std::map<int, int> framesPerStep;
    int passes = 0;
    framePacing::setObserver([&] {
        if (++passes == 1) {
            light(window->countButton, false);
            // Two more trials from here: the series reads the input before each one.
            window->trialsInput->value(std::atoi(window->performedDisplay->label()) + 2);
        }
        ++framesPerStep[scene->state.step];
    });
    // At least one event pass happens only after a frame's time of counting.
    press(window->startButton);
    EXPECT_TRUE(scene->state.brightLighting);
    EXPECT_EQ(framesPerStep[1], 2 * 80);
    EXPECT_EQ(framesPerStep[9], 2);
    EXPECT_EQ(text(window->performedDisplay), std::to_string(static_cast<int>(window->trialsInput->value())));
}

// "Stop" lit from inside a frame, as a click during the series would be.
struct StopScript {
    BellWindow* window;
    int framesAtStop = -1;
    int framesAtRelease = -1;
    double stoppedFor = 0;
    double stoppedAt = 0;
    double holdFor = 0.2; // how long Stop stays lit
    bool hideInsteadOfRelease = false;
};

int frameCount = 0;

// Ends the toolkit's current event wait, as the click that puts "Stop" out would. A timeout cannot
// do it from inside a timeout: the toolkit counts the first one's lateness against the second.
class EventWaitWaker {
  public:
    EventWaitWaker() {
        if (pipe(fds_) == 0) Fl::add_fd(fds_[0], FL_READ, drain, this);
    }
    ~EventWaitWaker() {
        Fl::remove_fd(fds_[0]);
        close(fds_[0]);
        close(fds_[1]);
    }
    void wake() {
        const char byte = 1;
        if (write(fds_[1], &byte, 1) != 1) ADD_FAILURE() << "cannot wake the event wait";
    }

  private:
    static void drain(int fd, void*) {
        char byte;
        if (read(fd, &byte, 1) != 1) ADD_FAILURE() << "cannot drain the waker";
    }
    int fds_[2] = {-1, -1};
};

void releaseStop(void* data) {
    static EventWaitWaker waker;
    waker.wake();
    auto* script = static_cast<StopScript*>(data);
    // A timeout set from a late callback may come early: Stop stays lit its full time.
    const double left = script->holdFor - (seconds() - script->stoppedAt);
    if (left > 0) {
        Fl::add_timeout(left, releaseStop, data);
        return;
    }
    script->framesAtRelease = frameCount;
    script->stoppedFor = seconds() - script->stoppedAt;
    if (script->hideInsteadOfRelease) {
        script->window->scene->hide();
        script->window->hide();
    } else {
        script->window->stopButton->value(0);
    }
}

TEST_F(BellWindowTest, StopFreezesTheSeriesUntilItIsPutOut) {
    window->trialsInput->value(1);
    StopScript script{window};
    frameCount = 0;
    framePacing::setObserver([&] {
        ++frameCount;
        if (frameCount == 30) {
            script.framesAtStop = frameCount;
            script.stoppedAt = seconds();
            Fl::add_timeout(script.holdFor, releaseStop, &script);
            light(window->stopButton, true);
        }
    });
    press(window->startButton);
    EXPECT_EQ(script.framesAtRelease, script.framesAtStop) << "no frame while Stop is lit";
    EXPECT_GE(script.stoppedFor, 0.19);
    EXPECT_EQ(frameCount, 252) << "the trial goes on afterwards";
    EXPECT_EQ(text(window->performedDisplay), "1");
}

TEST_F(BellWindowTest, AStoppedSeriesEndsWhenItsWindowIsHidden) {
    window->trialsInput->value(1000);
    StopScript script{window};
    script.hideInsteadOfRelease = true;
    script.holdFor = 0.05;
    frameCount = 0;
    framePacing::setObserver([&] {
        if (++frameCount == 10) {
            script.stoppedAt = seconds();
            Fl::add_timeout(script.holdFor, releaseStop, &script);
            light(window->stopButton, true);
        }
    });
    press(window->startButton);
    EXPECT_EQ(frameCount, 10);
    EXPECT_FALSE(window->runInProgress());
    EXPECT_TRUE(window->startButton->active());
}

TEST_F(BellWindowTest, StopWhileIdleDoesNotWaitAndStartPutsItOut) {
    window->stopButton->value(1);
    const double start = seconds();
    press(window->stopButton);
    EXPECT_LT(seconds() - start, 1.0);
    window->trialsInput->value(1);
    light(window->countButton, true);
    press(window->startButton);
    EXPECT_EQ(window->stopButton->value(), 0);
    EXPECT_EQ(text(window->performedDisplay), "1");
}

TEST_F(BellWindowTest, ReopenedDemonstrationIsNotWrittenByTheOldSeries) {
    window->trialsInput->value(1000);
    BellWindow* second = nullptr;
    int frames = 0;
    framePacing::setObserver([&] {
        if (++frames == 20) {
            // "Return", then the menu's Bell button, while the series runs.
            scene->hide();
            window->hide();
            openBellDemo(nullptr, nullptr);
            second = currentBellWindow;
        }
    });
    Fl_Widget_Tracker first(window);
    press(window->startButton);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(frames, 20) << "the hidden window's series ended";
    EXPECT_FALSE(first.deleted());
    EXPECT_TRUE(second->shown());
    EXPECT_EQ(second->scene->state.step, 0);
    EXPECT_EQ(text(second->performedDisplay), "0");
    EXPECT_EQ(text(second->countDisplays[0][0][1]), "");
    EXPECT_TRUE(second->startButton->active());
}

TEST_F(BellWindowTest, AShownEarlierWindowKeepsItsOwnSeries) {
    // With a window manager the menu stays reachable under a shown Bell window.
    window->trialsInput->value(1);
    BellWindow* second = nullptr;
    int frames = 0;
    framePacing::setObserver([&] {
        if (++frames == 5) {
            openBellDemo(nullptr, nullptr);
            second = currentBellWindow;
            showAndWait(second);
        }
    });
    press(window->startButton);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(text(window->performedDisplay), "1");
    EXPECT_EQ(text(second->performedDisplay), "0");
    EXPECT_EQ(second->scene->state.step, 0);
    EXPECT_EQ(text(second->countDisplays[1][1][1]), "");
}

TEST_F(BellWindowTest, OpeningAgainFreesHiddenIdleWindowsButNotOnesStillRunning) {
    std::vector<Fl_Widget_Tracker*> trackers;
    trackers.push_back(new Fl_Widget_Tracker(window));
    for (int n = 0; n < 4; ++n) {
        currentBellScene->hide();
        currentBellWindow->hide();
        openBellDemo(nullptr, nullptr);
        showAndWait(currentBellWindow);
        trackers.push_back(new Fl_Widget_Tracker(currentBellWindow));
    }
    Fl::check();
    for (std::size_t n = 0; n + 1 < trackers.size(); ++n)
        EXPECT_TRUE(trackers[n]->deleted()) << n;
    EXPECT_FALSE(trackers.back()->deleted());

    // A window whose series is still on the stack is kept until it has ended.
    BellWindow* running = currentBellWindow;
    Fl_Widget_Tracker runningTracker(running);
    running->trialsInput->value(5);
    bool keptWhileRunning = false;
    int frames = 0;
    framePacing::setObserver([&] {
        if (++frames == 3) {
            running->scene->hide();
            running->hide();
            openBellDemo(nullptr, nullptr);
            Fl::check();
            keptWhileRunning = !runningTracker.deleted();
        }
    });
    press(running->startButton);
    EXPECT_TRUE(keptWhileRunning);
    framePacing::setObserver(nullptr);
    openBellDemo(nullptr, nullptr);
    Fl::check();
    EXPECT_TRUE(runningTracker.deleted());
    for (auto* t : trackers)
        delete t;
}

bool samePixel(const Pixels& a, const Pixels& b, int x, int y) {
    const Rgb p = a.at(x, y), q = b.at(x, y);
    return p.r == q.r && p.g == q.g && p.b == q.b;
}

void writeEveryCount(BellWindow* window, int count) {
    for (auto& row : window->measurement.counts)
        for (auto& cell : row)
            for (int& n : cell)
                n = count;
    window->refreshCountDisplays(window->measurement);
}

// Every count the trials input allows stays inside its own display, and so does each of the three
// values under the formula: the text drawn over a blank display changes no pixel outside the
// display's frame, and is still drawn.
void expectEveryCountInsideItsDisplay(BellWindow* window) {
    struct Area {
        Fl_Box* display;
        int inset; // the frame of a raised display is not the text's
    };
    std::vector<Area> areas;
    for (auto& row : window->countDisplays)
        for (auto& cell : row)
            for (Fl_Box* display : cell)
                areas.push_back({display, 2});
    for (Fl_Box* value : window->inequalityValues)
        areas.push_back({value, 0});
    for (const Area& a : areas)
        a.display->label("");
    // The table and the row of values, with a margin around them.
    const fit::Placement& p = window->placement();
    const int left = fit::scaled(40, p.scale, p.offsetX), top = fit::scaled(40, p.scale, p.offsetY);
    const int width = fit::scaled(720, p.scale, p.offsetX) - left, height = fit::scaled(340, p.scale, p.offsetY) - top;
    const Pixels blank = readWindow(window, left, top, width, height);

    for (int count : {7, 4096, 18000, 55600, 99999, 180000, 999999}) {
        SCOPED_TRACE(count);
        writeEveryCount(window, count);
        const Pixels shown = readWindow(window, left, top, width, height);
        std::vector<int> inside(areas.size(), 0);
        int outside = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (samePixel(blank, shown, x, y)) continue;
                bool counted = false;
                for (std::size_t a = 0; a < areas.size() && !counted; ++a) {
                    const Fl_Box* d = areas[a].display;
                    const int i = areas[a].inset;
                    const int wx = left + x, wy = top + y;
                    if (wx >= d->x() + i && wx < d->x() + d->w() - i && wy >= d->y() &&
                        wy < d->y() + d->h()) {
                        ++inside[a];
                        counted = true;
                    }
                }
                if (!counted) ++outside;
            }
        EXPECT_EQ(outside, 0) << "pixels changed outside the displays";
        for (std::size_t a = 0; a < areas.size(); ++a)
            EXPECT_GT(inside[a], 30) << "display " << a << " shows its count";
    }
}

TEST_F(BellWindowTest, EveryCountStaysInsideItsDisplay) {
    expectEveryCountInsideItsDisplay(window);
}

// Label sizes of a count, an inequality value and the performed display.
std::vector<int> numberSizes(const BellWindow* window) {
    return {window->countDisplays[1][2][3]->labelsize(), window->inequalityValues[0]->labelsize(),
            window->performedDisplay->labelsize()};
}

// At the screen's top-left corner, as a maximized window lies, so that what is read back is on the screen.
void resizeAndWait(BellWindow* window, int w, int h) {
    window->resize(0, 0, w, h);
    for (int i = 0; i < 50 && (window->w() != w || window->damage()); ++i)
        Fl::wait(0.01);
}

// On a maximized window the numbers are fitted at the enlarged size: a large count is shown larger
// than at 1024 x 768 and still inside its display, whether it was written before or after the
// resize; back at 1024 x 768 the sizes are the ones fitted there.
TEST_F(BellWindowTest, NumbersAreFittedAtTheWindowsSize) {
    for (int count : {7, 999999}) {
        SCOPED_TRACE(count);
        writeEveryCount(window, count);
        window->showPerformed(count);
        const std::vector<int> design = numberSizes(window);

        resizeAndWait(window, 1920, 1061);
        const std::vector<int> enlarged = numberSizes(window);
        writeEveryCount(window, count - 1);
        window->showPerformed(count - 1);
        for (std::size_t n = 0; n < design.size(); ++n) {
            EXPECT_GT(enlarged[n], design[n] * 5 / 4) << "display " << n << ", fitted again by the resize";
            EXPECT_GT(numberSizes(window)[n], design[n] * 5 / 4) << "display " << n << ", written enlarged";
        }

        resizeAndWait(window, 1024, 768);
        writeEveryCount(window, count);
        window->showPerformed(count);
        EXPECT_TRUE(numberSizes(window) == design);
    }
    resizeAndWait(window, 1920, 1061);
    expectEveryCountInsideItsDisplay(window);
    resizeAndWait(window, 1024, 768);
}

} // namespace
