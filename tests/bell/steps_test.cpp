// Stepping through Bell trials: the captions built from the trial's values, where an acted-out trial
// holds, that a series with "Steps" out (or lit and let go on) is the unheld series, and the
// window's "Steps", "Next", keys and caption band, read back from the screen.
#include "support/caption_facts.h"
#include "support/widget_layout.h"
#include "support/random_steps.h"
#include "toolkit/keyboard_access.h"
#include "bell/bell_captions.h"
#include "bell/bell_experiment.h"
#include "bell/bell_measurement.h"
#include "bell/bell_scene_state.h"
#include "bell/trial_animation.h"
#include "bell_fixture.h"
#include "toolkit/label_ink.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Input.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include "support/synthetic_keys.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using bell::CaptionValues;
using bell::TrialHold;

CaptionValues values(int s1, int s2, int outcome, int count = 1, int trial = 1, int trials = 2) {
    CaptionValues v;
    v.setting1 = s1;
    v.setting2 = s2;
    v.outcome = outcome;
    v.count = count;
    v.trial = trial;
    v.trials = trials;
    return v;
}

TEST(BellCaptions, EachHoldSaysWhatHappenedWithTheTrialsValuesAndWhatComesNext) {
    const struct {
        TrialHold hold;
        CaptionValues v;
        const char* text;
    } rows[] = {
        {TrialHold::settingsTaken, values(1, 2, 0),
         "The crystal has made a pair of entangled photons, and they fly apart. Detector 1 is set to B (30 "
         "degrees), detector 2 to C (60 degrees): 30 degrees apart, so the two results agree with "
         "probability "
         "1/4. Next: the photons pass the detectors."},
        {TrialHold::settingsTaken, values(2, 0, 3),
         "The crystal has made a pair of entangled photons, and they fly apart. Detector 1 is set to C (60 "
         "degrees), detector 2 to A (0 degrees): 60 degrees apart, so the two results agree with probability "
         "3/4. Next: the photons pass the detectors."},
        {TrialHold::settingsTaken, values(0, 0, 1),
         "The crystal has made a pair of entangled photons, and they fly apart. Both detectors are set to A "
         "(0 "
         "degrees): at equal settings the two results are always opposite. Next: the photons pass the "
         "detectors."},
        {TrialHold::resultsShown, values(0, 2, 0),
         "Detector 1 gives \"+\": its line A+ lights red. Detector 2 gives \"+\": its line C+ lights green. "
         "Next: the trial is counted in column A-C, row \"+ +\"."},
        {TrialHold::resultsShown, values(1, 2, 1),
         "Detector 1 gives \"+\": its line B+ lights brown. Detector 2 gives \"-\": its line C- lights "
         "yellow. "
         "Next: the trial is counted in column B-C, row \"+ -\"."},
        {TrialHold::resultsShown, values(2, 1, 2),
         "Detector 1 gives \"-\": its line C- lights yellow. Detector 2 gives \"+\": its line B+ lights "
         "brown. "
         "Next: the trial is counted in column C-B, row \"- +\"."},
        {TrialHold::resultsShown, values(2, 0, 3),
         "Detector 1 gives \"-\": its line C- lights yellow. Detector 2 gives \"-\": its line A- lights "
         "blue. "
         "Next: the trial is counted in column C-A, row \"- -\"."},
        {TrialHold::resultsShown, values(1, 1, 2),
         "Detector 1 gives \"-\": its line B- lights magenta. Detector 2 gives \"+\": its line B+ lights "
         "brown. "
         "Next: the trial is counted in column B-B, row \"- +\"."},
        {TrialHold::counted, values(1, 2, 1, 4, 7, 20),
         "Trial 7 of 20 is counted: column B-C, row \"+ -\" now holds 4. Next: trial 8, with new settings "
         "drawn "
         "at random."},
        {TrialHold::counted, values(0, 2, 0, 3, 1, 2),
         "Trial 1 of 2 is counted: column A-C, row \"+ +\" now holds 3. This cell is N(A+,C+), the left side "
         "of "
         "the inequality. Next: trial 2, with new settings drawn at random."},
        {TrialHold::counted, values(1, 2, 0, 1, 5, 1000),
         "Trial 5 of 1000 is counted: column B-C, row \"+ +\" now holds 1. This cell is N(B+,C+), the first "
         "term "
         "on the right of the inequality. Next: trial 6, with new settings drawn at random."},
        {TrialHold::counted, values(0, 1, 0, 2, 2, 2),
         "Trial 2 of 2 is counted: column A-B, row \"+ +\" now holds 2. This cell is N(A+,B+), the second "
         "term "
         "on the right of the inequality. That was the last trial: the series ends."},
        {TrialHold::counted, values(1, 0, 0, 1, 2, 2),
         "Trial 2 of 2 is counted: column B-A, row \"+ +\" now holds 1. That was the last trial: the series "
         "ends."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        expectCaption(bell::trialCaption(row.hold, row.v), row.text, {true, {}});
    }
}

// The chance quoted before the results is the model's own: the share of fractions in [0, 1) whose
// result agrees ("+ +" or "- -") for the two settings. Equal settings never agree in the model.
TEST(BellCaptions, TheChanceOfAgreeingResultsIsTheSingletStatesForEverySettingsPair) {
    for (int s1 = 0; s1 < 3; ++s1)
        for (int s2 = 0; s2 < 3; ++s2) {
            SCOPED_TRACE(std::to_string(s1) + "-" + std::to_string(s2));
            const int steps = 100000;
            int agree = 0;
            for (int i = 0; i < steps; ++i) {
                const int outcome = bell::decideOutcome((i + 0.5) / steps, (s1 - s2) * 30);
                if (outcome == 0 || outcome == 3) ++agree;
            }
            const double share = double(agree) / steps;
            const std::string text = bell::trialCaption(TrialHold::settingsTaken, values(s1, s2, 0));
            if (s1 == s2) {
                EXPECT_EQ(agree, 0);
                EXPECT_NE(text.find("always opposite"), std::string::npos);
                continue;
            }
            const std::size_t at = text.find("agree with probability ");
            ASSERT_NE(at, std::string::npos);
            int num = 0, den = 0;
            ASSERT_EQ(std::sscanf(text.c_str() + at + 23, "%d/%d", &num, &den), 2);
            EXPECT_NEAR(share, double(num) / den, 1e-4);
        }
}

// ---- Where an acted-out trial holds, and that holding changes none of its frames ----

struct Frame {
    int step;
    float photonX, photonSpread;
    int shown1, shown2;
    bool operator==(const Frame& o) const {
        return step == o.step && photonX == o.photonX && photonSpread == o.photonSpread &&
               shown1 == o.shown1 && shown2 == o.shown2;
    }
};

class RecordingStage : public TrialStage {
  public:
    explicit RecordingStage(const BellSceneState& scene) : scene_(scene) {}
    void frame() override {
        frames.push_back(
            {scene_.step, scene_.photonX, scene_.photonSpread, scene_.shownSetting1, scene_.shownSetting2});
    }
    bool runMustEnd() override { return ended; }
    bool pauseLit() override { return pause; }
    std::vector<Frame> frames;
    bool pause = false;
    bool ended = false;

  protected:
    const BellSceneState& scene_;
};

// Holds at the ends the trial reports, noting where each is; can end the series at one of them.
class SteppingStage : public RecordingStage {
  public:
    using RecordingStage::RecordingStage;
    bool stepFinished(const int& step) override {
        ends.push_back({step, scene_.step, static_cast<int>(frames.size()), scene_.photonX});
        ended = step == endAt;
        return true;
    }
    struct End {
        int step, sceneStep, framesSoFar;
        float photonX;
    };
    std::vector<End> ends;
    int endAt = -1;
};

BellMeasurement decided(int s1, int s2, int outcome) {
    BellMeasurement trial;
    trial.setting1 = s1;
    trial.setting2 = s2;
    trial.outcome = outcome;
    trial.trialCode = s1 * 100 + s2 * 10 + outcome;
    return trial;
}

TEST(BellStepping, AHeldTrialIsTheUnheldTrialWithStopsWhereTheSettingsAndTheResultsAreShown) {
    for (bool pause : {false, true}) {
        SCOPED_TRACE(pause ? "Pause lit" : "Pause out");
        BellSceneState plainScene, steppedScene;
        RecordingStage plain(plainScene);
        SteppingStage stepped(steppedScene);
        plain.pause = stepped.pause = pause;
        ASSERT_TRUE(animateTrial(plainScene, decided(1, 2, 1), plain));
        ASSERT_TRUE(animateTrial(steppedScene, decided(1, 2, 1), stepped));
        EXPECT_EQ(stepped.frames, plain.frames);
        EXPECT_EQ(stepped.frames.size(), pause ? 449u : 251u);
        // Step 3 ends after its 27 frames with the detectors set, before "Pause" holds in step 4; step 6
        // after its 22 frames with the results shown, before the hold of step 7.
        ASSERT_EQ(stepped.ends.size(), 2u);
        EXPECT_EQ(stepped.ends[0].step, 3);
        EXPECT_EQ(stepped.ends[0].sceneStep, 3);
        EXPECT_EQ(stepped.ends[0].framesSoFar, 80 + 53 + 27);
        EXPECT_NEAR(stepped.ends[0].photonX, 4.0, 0.05);
        EXPECT_EQ(stepped.ends[1].step, 6);
        EXPECT_EQ(stepped.ends[1].sceneStep, 6);
        EXPECT_EQ(stepped.ends[1].framesSoFar, 80 + 53 + 27 + (pause ? 99 : 0) + 41 + 22);
        EXPECT_NEAR(stepped.ends[1].photonX, 10.3, 0.05);
    }
}

// A series ended while held (Escape, "Return") goes no further: no frame after the hold.
TEST(BellStepping, ATrialEndedWhileHeldStopsThere) {
    for (int endAt : {3, 6}) {
        SCOPED_TRACE(endAt);
        BellSceneState scene;
        SteppingStage stage(scene);
        stage.endAt = endAt;
        EXPECT_FALSE(animateTrial(scene, decided(0, 1, 2), stage));
        EXPECT_EQ(static_cast<int>(stage.frames.size()), endAt == 3 ? 160 : 223);
        EXPECT_EQ(scene.step, endAt);
        EXPECT_EQ(stage.ends.size(), endAt == 3 ? 1u : 2u);
    }
}

// ---- The window ----

// One event pass of a series as the scene and the trial stood.
struct Pass {
    Frame frame;
    int setting1, setting2, outcome;
    std::uint32_t state;
    bool operator==(const Pass& o) const {
        return frame == o.frame && setting1 == o.setting1 && setting2 == o.setting2 && outcome == o.outcome &&
               state == o.state;
    }
};

Pass passOf(const BellSceneState& scene, const BellMeasurement& m) {
    return {{scene.step, scene.photonX, scene.photonSpread, scene.shownSetting1, scene.shownSetting2},
            m.setting1,
            m.setting2,
            m.outcome,
            m.randomSource.state()};
}

// The unheld series, from a seed: each trial drawn, acted out frame by frame, then counted
// with one event pass.
std::vector<Pass> unheldSeries(std::uint32_t seed, int firstValue, int trials, bool pause) {
    BellMeasurement m;
    m.randomSource.setState(seed);
    m.randomSource.setValue(firstValue); // the value the series starts from
    m.randomSource.setRange(bell::settingCount);
    BellSceneState scene;
    struct Stage : TrialStage {
        Stage(BellSceneState& s, BellMeasurement& t, bool p) : scene(s), m(t), pause(p) {}
        void frame() override { passes.push_back(passOf(scene, m)); }
        bool runMustEnd() override { return false; }
        bool pauseLit() override { return pause; }
        BellSceneState& scene;
        BellMeasurement& m;
        bool pause;
        std::vector<Pass> passes;
    } stage(scene, m, pause);
    for (int n = 1; n <= trials; ++n) {
        m.runTrial();
        animateTrial(scene, m, stage);
        stage.passes.push_back(passOf(scene, m));
    }
    return stage.passes;
}

class BellStepsWindow : public BellWindowTest {
  protected:
    void SetUp() override {
        BellWindowTest::SetUp();
        for (int i = 0; i < 300 && !scene->context(); ++i)
            Fl::wait(0.01);
        framePacing::setObserver([this] {
            ++frames;
            if (onFrame) onFrame();
        });
    }
    void TearDown() override {
        cancelLater();
        onFrame = nullptr;
        BellWindowTest::TearDown();
    }
    void lightSteps(bool on) { light(window->steps.stepsButton, on); }
    bool held() const { return window->steps.nextButton->active(); }
    // Calls `action` at every hold of the series from the event loop, as a user would; the action lets the
    // series go on or ends it.
    void atEachHold(std::function<void()> action) {
        atHold_ = std::move(action);
        framesAtLastHold_ = -1;
        poll();
    }
    // A hold is the same hold until a frame is drawn: "Next" stays active until the hold sees it pressed.
    void poll() {
        later(0.02, [this] {
            if (held() && frames != framesAtLastHold_) {
                framesAtLastHold_ = frames;
                atHold_();
            }
            poll();
        });
    }
    // What the caption says at this hold, from the window's trial and the hold's place.
    std::string expectedCaption(int trial) const {
        const BellMeasurement& m = window->measurement;
        CaptionValues v =
            values(m.setting1, m.setting2, m.outcome, m.countOf(m.setting1, m.setting2, m.outcome), trial,
                   static_cast<int>(window->trialsInput->value()));
        v.inequality = m.inequality;
        v.visibility = m.visibility;
        for (int k = 0; k < bell::outcomeCount; ++k)
            v.pairCounts[k] = m.countOf(m.setting1, m.setting2, k);
        const TrialHold kind = scene->state.step == 3   ? TrialHold::settingsTaken
                               : scene->state.step == 6 ? TrialHold::resultsShown
                                                  : TrialHold::counted;
        return bell::trialCaption(kind, v);
    }
    int frames = 0;
    std::function<void()> onFrame; // called after each frame is counted

  private:
    std::function<void()> atHold_;
    int framesAtLastHold_ = -1;
};

// With "Steps" out the series draws and shows what the model's unheld series does from the same seed;
// with "Steps" lit and let go on at every hold it is the very same series, "Pause" holding as in the unheld series.
TEST_F(BellStepsWindow, StepsOutOrLetGoOnRunsTheSameDrawsAndFramesAsTheUnheldSeries) {
    for (bool stepping : {false, true}) {
        SCOPED_TRACE(stepping ? "Steps lit" : "Steps out");
        lightSteps(stepping);
        light(window->pauseButton, stepping);
        window->trialsInput->value(2);
        std::vector<Pass> passes;
        onFrame = [&] { passes.push_back(passOf(scene->state, window->measurement)); };
        int holds = 0;
        atEachHold([&] {
            ++holds;
            window->steps.nextButton->do_callback();
        });
        const int firstValue = 0; // seeding leaves nothing of the previous series
        press(window->startButton);
        cancelLater();
        EXPECT_EQ(holds, stepping ? 5 : 0) << "three holds in trial 1, two in the last";
        ASSERT_FALSE(passes.empty());
        // The first pass comes after trial 1's three draws from the seed.
        const std::uint32_t seed = randomSteps::before(randomSteps::before(randomSteps::before(passes.front().state)));
        const std::vector<Pass> expected = unheldSeries(seed, firstValue, 2, stepping);
        ASSERT_EQ(passes.size(), expected.size());
        for (std::size_t i = 0; i < passes.size(); ++i)
            ASSERT_TRUE(passes[i] == expected[i]) << "pass " << i << " of step " << passes[i].frame.step;
        EXPECT_EQ(passes.size(), stepping ? 2u * 450 : 2u * 252);
    }
}

// With "Steps" lit an acted-out trial holds three times (none after the last count): no frame while it
// holds, the keyboard on "Next", the caption telling the hold with this trial's values; Right, Space or
// "Next" goes on.
TEST_F(BellStepsWindow, HeldAtEachHoldUntilNextWithTheTrialsCaption) {
    lightSteps(true);
    EXPECT_TRUE(window->steps.captionGround->visible());
    EXPECT_EQ(window->steps.captionText(), bell::stepsHint());
    window->trialsInput->value(2);
    std::vector<std::string> captions, expected;
    std::vector<int> steps, framesDuringHold;
    int trial = 1;
    atEachHold([&] {
        const int before = frames;
        later(0.2, [&, before] {
            framesDuringHold.push_back(frames - before);
            steps.push_back(scene->state.step);
            captions.push_back(window->steps.captionText());
            expected.push_back(expectedCaption(trial));
            EXPECT_EQ(Fl::focus(), window->steps.nextButton);
            if (scene->state.step == 10) ++trial;
            const int way = captions.size() % 3;
            if (way == 0) pressKey(window, FL_Right);
            if (way == 1) pressKey(window, ' ');
            if (way == 2) window->steps.nextButton->do_callback();
        });
    });
    window->startButton->take_focus();
    press(window->startButton);
    cancelLater();
    EXPECT_EQ(Fl::focus(), window->steps.nextButton) << "a series that held keeps the keyboard on \"Next\"";
    EXPECT_EQ(steps, (std::vector<int>{3, 6, 10, 3, 6}));
    EXPECT_EQ(framesDuringHold, std::vector<int>(5, 0));
    EXPECT_EQ(captions, expected);
    // The last count is told, and the series ends without a hold.
    EXPECT_EQ(window->steps.captionText(), expectedCaption(2));
    EXPECT_NE(window->steps.captionText().find("That was the last trial"), std::string::npos);
    EXPECT_EQ(frames, 2 * 252);
    EXPECT_FALSE(window->steps.nextButton->active());
    EXPECT_TRUE(window->startButton->active());
}

// A stepped series of a CHSH measurement below full visibility tells each trial as a CHSH trial: the
// settings with the pair's predicted correlation at that visibility, the results, and the count with the
// pair's correlation from its four counts in the table.
TEST_F(BellStepsWindow, ACHSHSeriesBelowFullVisibilityIsToldAsCHSHTrials) {
    window->chshButton->value(1);
    window->visibilitySlider->value(80);
    lightSteps(true);
    window->trialsInput->value(2);
    std::vector<std::string> captions, expected;
    int trial = 1;
    atEachHold([&] {
        later(0.05, [&] {
            captions.push_back(window->steps.captionText());
            expected.push_back(expectedCaption(trial));
            if (scene->state.step == 10) {
                const BellMeasurement& m = window->measurement;
                const int(&n)[bell::outcomeCount] = m.counts[m.setting1][m.setting2];
                const std::string table = "(" + std::to_string(n[0]) + " + " + std::to_string(n[3]) + " - " +
                                          std::to_string(n[1]) + " - " + std::to_string(n[2]) + ") / " +
                                          std::to_string(n[0] + n[1] + n[2] + n[3]);
                EXPECT_NE(captions.back().find(table), std::string::npos) << captions.back();
                ++trial;
            }
            window->steps.nextButton->do_callback();
        });
    });
    press(window->startButton);
    cancelLater();
    ASSERT_EQ(captions.size(), 5u);
    EXPECT_EQ(captions, expected);
}

// Putting "Steps" out during a hold lets the rest of the series go on unheld, with the caption band
// gone and the scene whole again; lighting it during a trial holds at that trial's next end of a step.
TEST_F(BellStepsWindow, StepsOutReleasesTheSeriesAndStepsLitHoldsItAtTheNextBoundary) {
    lightSteps(true);
    window->trialsInput->value(2);
    std::vector<std::pair<int, int>> holdsAt; // (frames so far, scene step)
    atEachHold([&] {
        holdsAt.push_back({frames, scene->state.step});
        lightSteps(false);
        EXPECT_FALSE(window->steps.captionGround->visible());
        EXPECT_EQ(scene->y(), 340);
        EXPECT_EQ(scene->h(), 390);
    });
    onFrame = [&] {
        if (frames == 252 + 100) lightSteps(true); // trial 2, step 2
    };
    press(window->startButton);
    cancelLater();
    EXPECT_EQ(holdsAt, (std::vector<std::pair<int, int>>{{160, 3}, {252 + 160, 3}}));
    EXPECT_EQ(frames, 2 * 252);
}

// Counting only, a series never holds, whatever "Steps" says, and the caption says why.
TEST_F(BellStepsWindow, CountingOnlyNeverHolds) {
    lightSteps(true);
    light(window->countButton, true);
    window->trialsInput->value(300);
    int holds = 0;
    atEachHold([&] {
        ++holds;
        window->steps.nextButton->do_callback();
    });
    press(window->startButton);
    cancelLater();
    EXPECT_EQ(holds, 0);
    EXPECT_STREQ(window->performedDisplay->label(), "300");
    EXPECT_EQ(window->steps.captionText(), bell::countingCaption());
}

// A hold ends with the window: "Return", Escape (the window's own callback) or the window hidden; the
// series ends there and draws nothing more.
TEST_F(BellStepsWindow, ReturnEscapeOrAHiddenWindowEndsAHold) {
    const struct {
        const char* way;
        std::function<void(BellWindow*)> end;
    } ways[] = {
        {"Return", [](BellWindow* w) { w->returnButton->do_callback(); }},
        {"Escape", [](BellWindow* w) { pressKey(w, FL_Escape); }},
        {"hidden", [](BellWindow* w) { w->hide(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        if (!window->shown()) {
            openBellDemo(nullptr, nullptr);
            window = windowRegistry::currentBellWindow;
            scene = windowRegistry::currentBellScene;
            showAndWait(window);
            for (int i = 0; i < 300 && !scene->context(); ++i)
                Fl::wait(0.01);
        }
        lightSteps(true);
        window->trialsInput->value(3);
        int holds = 0, framesAtHold = -1;
        frames = 0;
        atEachHold([&] {
            if (holds++ > 0) return;
            framesAtHold = frames;
            way.end(window);
        });
        press(window->startButton);
        cancelLater();
        EXPECT_FALSE(window->shown());
        EXPECT_EQ(framesAtHold, 160);
        EXPECT_EQ(frames, 160) << "the series went on after its window was gone";
        EXPECT_EQ(scene->state.step, 3);
    }
}

// ---- The caption band on the screen ----

// Shown stepping widgets ("Steps", "Next", the caption's ground and lines) whose boxes meet any other shown
// widget (the backdrop behind everything, and the lines on their ground, aside), and widgets that reach
// out of the window.
std::vector<std::string> overlaps(BellWindow& window) {
    std::vector<std::string> faults;
    auto name = [](Fl_Widget* w) {
        return std::string(w->label() && *w->label() ? w->label() : "(unlabelled)") + "@" +
               std::to_string(w->x()) + "," + std::to_string(w->y());
    };
    std::vector<Fl_Widget*> shown;
    for (int i = 0; i < window.children(); ++i) {
        Fl_Widget* c = window.child(i);
        if (c == window.backdrop || !c->visible()) continue;
        shown.push_back(c);
        if (c->x() < 0 || c->y() < 0 || c->x() + c->w() > window.w() || c->y() + c->h() > window.h())
            faults.push_back(name(c) + " reaches out of the window");
    }
    const auto& lines = window.steps.captionLines;
    auto isLine = [&](Fl_Widget* w) { return std::find(lines.begin(), lines.end(), w) != lines.end(); };
    for (std::size_t a = 0; a < shown.size(); ++a)
        for (std::size_t b = a + 1; b < shown.size(); ++b) {
            Fl_Widget *p = shown[a], *q = shown[b];
            auto stepping = [&](Fl_Widget* w) {
                return w == window.steps.stepsButton || w == window.steps.nextButton ||
                       w == window.steps.captionGround || isLine(w);
            };
            if (!stepping(p) && !stepping(q)) continue; // the rest is the window's fixed layout
            if ((p == window.steps.captionGround && isLine(q)) ||
                (q == window.steps.captionGround && isLine(p)))
                continue;
            if (p->x() < q->x() + q->w() && q->x() < p->x() + p->w() && p->y() < q->y() + q->h() &&
                q->y() < p->y() + p->h())
                faults.push_back(name(p) + " meets " + name(q));
        }
    return faults;
}

// At the layout's size and at the smallest window: "Steps" in its place under "Bell-inequality:", with
// its green face and dark letters; with "Steps" lit and a caption shown, every widget inside the window
// and no stepping widget meeting another. (The band itself is checked with the other demonstrations'
// in tests/shell/caption_band_test.cpp.)
TEST_F(BellStepsWindow, StepsInPlaceAndNoSteppingWidgetMeetsAnother) {
    const std::string caption = bell::trialCaption(TrialHold::settingsTaken, values(1, 2, 0));
    for (auto [w, h] : {std::pair<int, int>{1024, 768}, std::pair<int, int>{872, 654}}) {
        SCOPED_TRACE(w);
        resizeAndSettle(*window, w, h);
        const double s = window->placement().scale;
        const int ox = window->placement().offsetX, oy = window->placement().offsetY;
        Fl::focus(nullptr);
        const Pixels before = grabFromScreen(window);
        EXPECT_TRUE(overlaps(*window).empty()) << ::testing::PrintToString(overlaps(*window));

        // "Steps" out: its green face and its dark letters in its box, under "Bell-inequality:".
        const Fl_Light_Button* steps = window->steps.stepsButton;
        EXPECT_EQ(steps->x(), fit::scaled(80, s, ox));
        EXPECT_EQ(steps->y(), fit::scaled(298, s, oy));
        const int face = before.count(steps->x(), steps->y(), steps->w(), steps->h(), {0, 255, 0}, 40);
        EXPECT_GT(face, steps->w() * steps->h() / 3);
        EXPECT_GT(before.count(steps->x(), steps->y(), steps->w(), steps->h(), {0, 0, 0}, 60), 150);

        lightSteps(true);
        window->steps.showCaption(*window, caption);
        EXPECT_TRUE(overlaps(*window).empty()) << ::testing::PrintToString(overlaps(*window));
        lightSteps(false);
    }
}

} // namespace
