// Stepping through a teleportation: the captions built from the run's values, where the run holds,
// that a run with "Steps" out is the unheld run, and the window's "Steps", "Next", keys and
// caption band, read back from the screen.
#include "shell/window_registry.h"
#include "support/caption_facts.h"
#include "support/gl_probe.h"
#include "support/synthetic_keys.h"
#include "support/teleport_run_values.h"
#include "teleport/teleport_captions.h"
#include "teleport/teleport_sequence.h"
#include "teleport_fixture.h"
#include "toolkit/frame_clock.h"
#include "toolkit/label_ink.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(TeleportCaptions, EachStepSaysWhatHappenedWithTheRunsValuesAndWhatComesNext) {
    const struct {
        int step, angle, outcome;
        const char* text;
    } rows[] = {
        {1, 120, 2,
         "A pump pulse from the laser has reached the nonlinear crystal. Next: in the crystal it creates photons 2 "
         "and 3, an entangled pair."},
        {4, 0, 0,
         "Photons 1 and 4 are born; photon 4 only tells that photon 1 is on its way. Photon 3 flies towards Bob. "
         "Next: photon 1 turns towards the polarizer."},
        {7, 120, 2,
         "Photon 1 left the polarizer at 120 degrees: this is the state to teleport. Photons 1 and 2 meet at "
         "Alice's beam splitter. Next: Alice's Bell measurement."},
        {7, 0, 3,
         "Photon 1 left the polarizer at 0 degrees: this is the state to teleport. Photons 1 and 2 meet at "
         "Alice's beam splitter. Next: Alice's Bell measurement."},
        {8, 150, 2,
         "Alice's Bell measurement gives outcome 2: lamp 2 lights, and she sends the two bits \"10\" to Bob over "
         "the classical channel. Next: the message reaches Bob."},
        {8, 150, 1,
         "Alice's Bell measurement gives outcome 1: lamp 1 lights, and she sends the two bits \"01\" to Bob over "
         "the classical channel. Next: the message reaches Bob."},
        {9, 30, 0,
         "Bob receives \"00\". Photon 3 is already polarized as photon 1 was, at 30 degrees. Next: Bob sets his "
         "dial to operation 0, which leaves it as it is."},
        {9, 30, 1,
         "Bob receives \"01\". Photon 3 is polarized at 150 degrees: photon 1's polarization mirrored about the "
         "horizontal. Next: Bob sets his dial to operation 1, which mirrors it back."},
        {9, 30, 2,
         "Bob receives \"10\". Photon 3 is polarized at 60 degrees: photon 1's polarization mirrored about the "
         "45-degree line. Next: Bob sets his dial to operation 2, which mirrors it back."},
        {9, 30, 3,
         "Bob receives \"11\". Photon 3 is polarized at 120 degrees: photon 1's polarization turned by 90 "
         "degrees. Next: Bob sets his dial to operation 3, which turns it back."},
        {10, 60, 0,
         "Bob applied operation 0: photon 3 leaves with polarization 60 degrees, photon 1's state, which Alice's "
         "measurement destroyed. The teleportation is complete."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.step);
        expectCaption(teleportCaption(row.step, drawnRun(row.angle, row.outcome)), row.text);
    }
    // Every step has its own caption, each one says what comes next but the last, and none tells the
    // angle before photon 1 has passed the polarizer (step 7).
    std::vector<std::string> seen;
    for (int step = 1; step <= TeleportSequence::lastStep; ++step) {
        SCOPED_TRACE(step);
        const std::string text = teleportCaption(step, drawnRun(150, 1));
        EXPECT_FALSE(text.empty());
        if (textsAreEnglish()) {
            EXPECT_EQ(text.find("Next:") != std::string::npos, step < TeleportSequence::lastStep);
        }
        if (step < 7) {
            EXPECT_EQ(text.find("150"), std::string::npos);
        }
        for (const std::string& other : seen)
            EXPECT_NE(text, other);
        seen.push_back(text);
    }
    EXPECT_EQ(teleportCaption(0, drawnRun(0, 0)), "");
    EXPECT_EQ(teleportCaption(11, drawnRun(0, 0)), "");
}

// Records every frame's model and each end of a step; holds (reports a hold) at the steps in `holdAt`,
// and can report the run's end from a given hold on.
struct SteppingSurface : TeleportRunSurface {
    explicit SteppingSurface(TeleportModel& m, RandomSource& outcome) : model(m), bellOutcome(outcome) {}
    bool runMustEnd() override { return ended; }
    void drawFrame() override { frames.push_back(model); }
    void showAngle(const char*) override {}
    bool stepFinished(const int& step) override {
        finished.push_back({step, model.step, static_cast<int>(frames.size()), bellOutcome.state()});
        if (!holding) return false;
        if (step == endAtHold) ended = true;
        return true;
    }
    struct End {
        int step, modelStep, framesSoFar;
        std::uint32_t outcomeState;
    };
    TeleportModel& model;
    RandomSource& bellOutcome;
    bool holding = false;
    int endAtHold = -1;
    bool ended = false;
    std::vector<TeleportModel> frames;
    std::vector<End> finished;
};

bool sameModel(const TeleportModel& a, const TeleportModel& b) {
    return a.step == b.step && a.pumpZ == b.pumpZ && a.photon1X == b.photon1X && a.photon1Z == b.photon1Z &&
           a.photon2X == b.photon2X && a.photon2Z == b.photon2Z && a.photon3X == b.photon3X &&
           a.photon3Z == b.photon3Z && a.photon4Z == b.photon4Z && a.helixLength == b.helixLength &&
           a.helixTilt == b.helixTilt && a.messageX == b.messageX && a.outputZ == b.outputZ &&
           a.bobDialAngle == b.bobDialAngle && std::strcmp(a.message, b.message) == 0;
}

struct SequenceRun {
    TeleportModel model;
    RandomSource polarization, bellOutcome;
    SteppingSurface surface{model, bellOutcome};
    explicit SequenceRun(bool holding, std::uint32_t seed) {
        bellOutcome.setState(seed);
        surface.holding = holding;
    }
    void play() { TeleportSequence(model, polarization, bellOutcome, surface).play(); }
};

// A run that holds at every step draws the same frames, with the same values, and draws the same
// random outcome as the run that never holds; each step ends once, in order, before the next step's
// entry actions (the outcome is drawn on entering step 8, after the end of step 7).
TEST(TeleportStepping, AHeldRunIsTheUnheldRunWithStopsBetweenItsSteps) {
    for (std::uint32_t seed : {1u, 77u, 123456789u}) {
        SCOPED_TRACE(seed);
        SequenceRun plain(false, seed), stepped(true, seed);
        plain.play();
        stepped.play();
        ASSERT_EQ(stepped.surface.frames.size(), 509u);
        ASSERT_EQ(plain.surface.frames.size(), stepped.surface.frames.size());
        for (std::size_t i = 0; i < plain.surface.frames.size(); ++i)
            ASSERT_TRUE(sameModel(plain.surface.frames[i], stepped.surface.frames[i])) << "frame " << i;
        EXPECT_EQ(plain.bellOutcome.state(), stepped.bellOutcome.state());
        EXPECT_EQ(plain.bellOutcome.value(), stepped.bellOutcome.value());
        EXPECT_EQ(stepped.model.step, 11);

        const int framesAtEnd[] = {124, 133, 157, 183, 196, 228, 265, 367, 380, 509};
        ASSERT_EQ(stepped.surface.finished.size(), 10u);
        for (int k = 0; k < 10; ++k) {
            SCOPED_TRACE(k + 1);
            const auto& end = stepped.surface.finished[k];
            EXPECT_EQ(end.step, k + 1);
            EXPECT_EQ(end.modelStep, k + 1) << "the model holds the step that ended";
            EXPECT_EQ(end.framesSoFar, framesAtEnd[k]);
            EXPECT_EQ(end.outcomeState, k + 1 <= 7 ? seed : stepped.bellOutcome.state());
        }
    }
}

// A run ended during a hold (Escape, "Return") goes no further: no frame and no later entry action,
// and the step it ended in stays the model's.
TEST(TeleportStepping, ARunEndedWhileHeldStopsThere) {
    SequenceRun run(true, 5);
    run.surface.endAtHold = 7;
    run.play();
    EXPECT_EQ(run.surface.frames.size(), 265u);
    EXPECT_EQ(run.surface.finished.size(), 7u);
    EXPECT_EQ(run.bellOutcome.state(), 5u) << "the outcome was drawn after the end";
    EXPECT_STREQ(run.model.message, "");
    EXPECT_EQ(run.model.step, 7);
}

class TeleportStepsWindow : public OpenTeleportWindow {
  protected:
    void SetUp() override {
        OpenTeleportWindow::SetUp();
        for (int i = 0; i < 300 && !scene->context(); ++i)
            Fl::wait(0.01);
        framePacing::setObserver([this] { ++frames; });
    }
    void TearDown() override {
        framePacing::setObserver(nullptr);
        cancelLater();
        OpenTeleportWindow::TearDown();
    }
    void lightSteps(bool on) {
        window->steps.stepsButton->value(on);
        window->steps.stepsButton->do_callback();
    }
    int frames = 0;
};

// With "Steps" lit a run holds after each of steps 1 to 9: no frame is drawn while it holds, the caption
// tells the step with this run's values, and Right, Space or "Next" lets it go on. After step 10 the
// run ends with its caption shown and the keyboard still on "Next".
TEST_F(TeleportStepsWindow, HeldAtEveryStepUntilNextWithTheStepsCaption) {
    lightSteps(true);
    EXPECT_TRUE(window->steps.captionGround->visible());
    EXPECT_EQ(window->steps.captionText(), teleportStepsHint());
    std::vector<std::string> captions;
    std::vector<int> framesDuringHold;
    int holds = 0;
    std::function<void()> check, settled;
    check = [&] {
        if (!window->steps.nextButton->active()) {
            later(0.05, check);
            return;
        }
        // Held: frames stand still for a while, then one of the three ways goes on.
        const int before = frames;
        later(0.25, [&, before] {
            framesDuringHold.push_back(frames - before);
            captions.push_back(window->steps.captionText());
            EXPECT_EQ(Fl::focus(), window->steps.nextButton) << "hold " << holds;
            const int way = holds++ % 3;
            if (way == 0) pressKey(window, FL_Right);
            if (way == 1) pressKey(window, ' ');
            if (way == 2) window->steps.nextButton->do_callback();
            later(0.05, settled);
        });
    };
    // A timeout added in a late one counts from when that one was due, and may be due at once: the run
    // is seen to leave the hold before the next one is looked for.
    settled = [&] { later(0.02, window->steps.nextButton->active() ? settled : check); };
    later(0.05, check);
    window->startButton->take_focus();
    pressKey(window, ' '); // "Start", from the keyboard
    cancelLater();

    EXPECT_EQ(frames, 509);
    EXPECT_EQ(scene->model.step, 11);
    ASSERT_EQ(holds, 9);
    // The captions tell what the window's random sources drew.
    const TeleportModel drawn = drawnRun(window->polarization.value() * 30, window->bellOutcome.value());
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(framesDuringHold[k], 0);
        EXPECT_EQ(captions[k], teleportCaption(k + 1, drawn));
    }
    EXPECT_EQ(window->steps.captionText(), teleportCaption(10, drawn));
    EXPECT_FALSE(window->steps.nextButton->active());
    EXPECT_TRUE(window->startButton->active());
    EXPECT_EQ(Fl::focus(), window->steps.nextButton)
        << "the keyboard is left on " << (Fl::focus() ? Fl::focus()->label() : "nothing");
}

// Putting "Steps" out during a hold lets the rest of the run go on unheld; lighting it again during
// the run holds it at the next end of a step.
TEST_F(TeleportStepsWindow, StepsOutReleasesTheRunAndStepsLitHoldsItAgain) {
    lightSteps(true);
    int stepAtRelease = 0, stepAtSecondHold = 0, framesAtRelight = -1;
    // Runs the action at the run's next hold.
    std::function<void(std::function<void()>)> whenHeld = [&](std::function<void()> action) {
        if (window->steps.nextButton->active())
            action();
        else
            later(0.02, [&, action] { whenHeld(action); });
    };
    whenHeld([&] {
        stepAtRelease = scene->model.step;
        lightSteps(false);
        EXPECT_FALSE(window->steps.captionGround->visible());
    });
    framePacing::setObserver([&] {
        ++frames;
        if (frames == 300 && framesAtRelight < 0) {
            framesAtRelight = frames;
            lightSteps(true);
            whenHeld([&] {
                stepAtSecondHold = scene->model.step;
                lightSteps(false);
            });
        }
    });
    window->startButton->do_callback();
    EXPECT_EQ(stepAtRelease, 1) << "the first hold is at the end of step 1";
    EXPECT_EQ(stepAtSecondHold, 8) << "frame 300 is in step 8, whose end is at frame 367";
    EXPECT_EQ(frames, 509);
    EXPECT_EQ(scene->model.step, 11);
}

// Pictures of the scene taken from the screen while a run holds, and the repaints a user causes
// meanwhile: part of the scene covered by another window and uncovered, the window made smaller and
// then its size again, and the pointer on the description's heading and off it.
class HeldPicture {
  public:
    HeldPicture(TeleportWindow& window, TeleportScene& scene) : window_(window), scene_(scene) {}

    Pixels grab() { return grabFromScreen(&window_); }
    void coverAndUncover() {
        Fl_Window cover(scene_.x_root() + scene_.w() / 3, scene_.y_root() + scene_.h() / 3, 240, 160);
        cover.end();
        showAndWait(&cover);
        cover.hide();
    }
    void resizeAwayAndBack() {
        const int w = window_.w(), h = window_.h();
        window_.size(fit::minimumWidth, fit::minimumHeight);
        settle();
        window_.size(w, h);
        settle();
    }
    // The pointer at a point of the scene, in view pixels, as the toolkit reports a motion there.
    void pointAt(int x, int y) {
        Fl::e_x_root = scene_.x_root() + x;
        Fl::e_y_root = scene_.y_root() + y;
        Fl::e_x = x;
        Fl::e_y = y;
        scene_.handle(FL_MOVE);
    }
    void pointAtHeading() {
        const PixelBox& heading = scene_.headingBox;
        pointAt((heading.left + heading.right) / 2, (heading.top + heading.bottom) / 2);
    }
    void pointAway() { pointAt(5, 5); }
    // Pixels that differ outside the description's block: from the heading's left and top edges to the
    // scene's right and lower edges, in window coordinates.
    int differingBesideDescription(const Pixels& a, const Pixels& b) const {
        const int left = scene_.x() + scene_.headingBox.left - 4, top = scene_.y() + scene_.headingBox.top - 4;
        int differing = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                if (x >= left && y >= top && x < scene_.x() + scene_.w() && y < scene_.y() + scene_.h()) continue;
                const Rgb p = a.at(x, y), q = b.at(x, y);
                differing += p.r != q.r || p.g != q.g || p.b != q.b;
            }
        return differing;
    }

  private:
    static void settle() {
        for (int i = 0; i < 20; ++i)
            Fl::wait(0.02);
    }
    TeleportWindow& window_;
    TeleportScene& scene_;
};

// At every hold of a stepped run the scene shows the step as it ends, and any repaint shows it again
// exactly: a partial expose, a resize away and back, and a hover on the description's heading (which
// opens the description and changes nothing else) and off it.
TEST_F(TeleportStepsWindow, AHeldPictureSurvivesEveryRepaint) {
    window->bellOutcome.setState(5);
    framePacing::setEnabled(false);
    lightSteps(true);
    HeldPicture picture(*window, *scene);
    picture.pointAway();
    struct Hold {
        int step, modelStep;
        int afterCover, afterResize, besideDescription, afterHover;
        bool hovered;
    };
    std::vector<Hold> holds;
    std::function<void()> check, settled;
    check = [&] {
        if (!window->steps.nextButton->active()) {
            later(0.02, check);
            return;
        }
        Hold hold{static_cast<int>(holds.size()) + 1, scene->model.step, 0, 0, 0, 0, false};
        const Pixels held = picture.grab();
        picture.coverAndUncover();
        hold.afterCover = picture.grab().differingFrom(held);
        picture.resizeAwayAndBack();
        hold.afterResize = picture.grab().differingFrom(held);
        picture.pointAtHeading();
        const Pixels hovering = picture.grab();
        hold.hovered = scene->descriptionHover;
        hold.besideDescription = picture.differingBesideDescription(hovering, held);
        picture.pointAway();
        hold.afterHover = picture.grab().differingFrom(held);
        if (hold.afterCover || hold.afterResize || hold.besideDescription || hold.afterHover)
            savePpm(held, ("held-" + std::to_string(hold.step) + ".ppm").c_str());
        holds.push_back(hold);
        window->steps.nextButton->do_callback();
        later(0.02, settled);
    };
    // Waits for the run to leave the hold before looking for the next one, as above.
    settled = [&] {
        later(0.02, window->steps.nextButton->active() ? settled : check);
    };
    later(0.02, check);
    window->startButton->do_callback();
    cancelLater();
    framePacing::setEnabled(true);

    ASSERT_EQ(holds.size(), 9u);
    for (const Hold& hold : holds) {
        SCOPED_TRACE(testing::Message() << "hold " << hold.step);
        EXPECT_EQ(hold.modelStep, hold.step) << "the scene draws the step that ended";
        EXPECT_EQ(hold.afterCover, 0) << "covered and uncovered";
        EXPECT_EQ(hold.afterResize, 0) << "resized and back";
        EXPECT_TRUE(hold.hovered);
        EXPECT_EQ(hold.besideDescription, 0) << "while the description is open";
        EXPECT_EQ(hold.afterHover, 0) << "the pointer on the heading and off it";
    }
    EXPECT_EQ(scene->model.step, 11);
}

} // namespace
