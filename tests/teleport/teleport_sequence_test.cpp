#include "support/random_steps.h"
#include "teleport/teleport_sequence.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const int fullRunFrames[] = {124, 9, 24, 26, 13, 32, 37, 102, 13, 129};

// Stands in for the window: counts frames per step, records the angle box, and reports the end of
// the run ("Return" held) once a given number of frames has been drawn.
struct RecordingSurface : TeleportRunSurface {
    explicit RecordingSurface(TeleportModel& m) : model(m) {}

    bool runMustEnd() override {
        ++endTests;
        return endAfterFrames >= 0 && frames >= endAfterFrames;
    }
    void drawFrame() override {
        ++frames;
        ++framesInStep[model.step];
        if (frames == 1) firstFrame = model;
    }
    void showAngle(const char* text) override { angles.push_back({model.step, text}); }

    struct Angle {
        int step;
        std::string text;
    };
    TeleportModel& model;
    int endAfterFrames = -1;
    int frames = 0;
    int endTests = 0;
    int framesInStep[12] = {};
    std::vector<Angle> angles;
    TeleportModel firstFrame;
};

// A generator state whose next draw in range 4 gives m.
std::uint32_t stateDrawing(int m) {
    std::uint32_t s = 1;
    while (static_cast<int>((randomSteps::after(s) >> 16) % 4) != m)
        ++s;
    return s;
}

class TeleportSequenceTest : public testing::Test {
  protected:
    void play() { TeleportSequence(model, polarization, bellOutcome, surface).play(); }

    TeleportModel model;
    RandomSource polarization;
    RandomSource bellOutcome;
    RecordingSurface surface{model};
};

TEST_F(TeleportSequenceTest, CompleteRunDrawsEachStepsFramesAndEndsInStep11) {
    play();
    for (int step = 1; step <= 10; ++step)
        EXPECT_EQ(surface.framesInStep[step], fullRunFrames[step - 1]) << "step " << step;
    EXPECT_EQ(surface.frames, 509);
    EXPECT_EQ(model.step, 11);
}

TEST_F(TeleportSequenceTest, CompleteRunLeavesObjectsWhereTheyArrive) {
    play();
    const float near = 0.006f;
    EXPECT_NEAR(model.pumpZ, 1.96, near);
    EXPECT_NEAR(model.photon4X, 0.97, near);
    EXPECT_NEAR(model.photon4Z, 4.3, near);
    EXPECT_NEAR(model.photon1X, -3.44, near);
    EXPECT_NEAR(model.photon1Z, 0.98, near);
    EXPECT_NEAR(model.photon2X, -3.28, near);
    EXPECT_NEAR(model.photon2Z, 0.84, near);
    EXPECT_NEAR(model.photon3X, 3.42, near);
    EXPECT_NEAR(model.photon3Z, -11.26, near);
    EXPECT_NEAR(model.messageX, 2.11, near);
    EXPECT_NEAR(model.messageY, 6.44, near);
    EXPECT_NEAR(model.messageZ, 0.53, near);
    EXPECT_NEAR(model.helixLength, 2.75, near);
    EXPECT_NEAR(model.helixTilt, 32.88, near);
    EXPECT_NEAR(model.outputZ, -1.97, near);
}

TEST_F(TeleportSequenceTest, AngleBoxIsClearedInStep1AndShowsTheAngleFromStep7) {
    play();
    ASSERT_EQ(surface.angles.size(), 2u);
    EXPECT_EQ(surface.angles[0].step, 1);
    EXPECT_EQ(surface.angles[0].text, "");
    EXPECT_EQ(surface.angles[1].step, 7);
    int k = polarization.value();
    ASSERT_GE(k, 0);
    ASSERT_LE(k, 5);
    EXPECT_EQ(surface.angles[1].text, std::to_string(k * 30));
}

TEST_F(TeleportSequenceTest, OutcomeLightsItsLampSendsItsMessageAndTurnsBobsDial) {
    struct Case {
        int m;
        const char* message;
        int dial;
    };
    const Case cases[] = {{0, "00", 24}, {1, "01", 6}, {2, "10", -13}, {3, "11", -30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m);
        TeleportModel fresh;
        model = fresh;
        surface.frames = 0;
        std::uint32_t before = stateDrawing(c.m);
        bellOutcome.setState(before);
        play();
        EXPECT_EQ(bellOutcome.value(), c.m);
        EXPECT_STREQ(model.message, c.message);
        EXPECT_EQ(model.bobDialTarget, c.dial);
        EXPECT_EQ(model.bobDialAngle, c.dial);
        for (int lamp = 0; lamp < 4; ++lamp)
            EXPECT_EQ(model.aliceLamps[lamp].green(), lamp == c.m ? 0.75f : 0.4f) << "lamp " << lamp;
        // One draw per run from where the window's generator stood: it is never reseeded.
        EXPECT_EQ(bellOutcome.state(), randomSteps::after(before));
    }
}

// The model keeps what the run drew, for the scene and the captions: photon 1's direction from
// step 1, Alice's outcome from step 8 (not before: an abandoned run tells no outcome it never reached).
TEST_F(TeleportSequenceTest, TheModelRecordsTheDirectionAndOutcomeAsTheRunDrawsThem) {
    for (int m = 0; m < 4; ++m) {
        SCOPED_TRACE(m);
        model.polarization = -1;
        model.bellOutcome = -1;
        bellOutcome.setState(stateDrawing(m));
        RecordingSurface seen(model);
        seen.endAfterFrames = 0;
        TeleportSequence(model, polarization, bellOutcome, seen).play();
        EXPECT_EQ(model.polarization, polarization.value()) << "from step 1";
        EXPECT_EQ(model.bellOutcome, -1) << "no outcome before step 8";
        play();
        EXPECT_EQ(model.polarization, polarization.value());
        EXPECT_EQ(model.bellOutcome, m);
        EXPECT_EQ(model.angle(), polarization.value() * 30);
    }
}

TEST_F(TeleportSequenceTest, OutputArrowTakesTheColourOfPhoton1sDirection) {
    play();
    EXPECT_EQ(model.outputArrow.colour.preset(), polarization.value());
}

TEST_F(TeleportSequenceTest, SecondRunStartsAgainFromTheLaser) {
    play();
    ASSERT_EQ(model.step, 11);
    surface.frames = 0;
    surface.angles.clear();
    play();
    const TeleportModel& first = surface.firstFrame;
    EXPECT_EQ(first.step, 1);
    EXPECT_EQ(first.bobDialAngle, 48);
    EXPECT_FLOAT_EQ(first.pumpZ, 9.3f);
    EXPECT_EQ(first.helixLength, 0);
    EXPECT_EQ(first.helixTilt, 0);
    for (const PresetColour& lamp : first.aliceLamps)
        EXPECT_EQ(lamp.red(), 0.4f);
    ASSERT_FALSE(surface.angles.empty());
    EXPECT_EQ(surface.angles[0].text, "");
    EXPECT_EQ(surface.frames, 509);
}

// "Return" held after n frames: the run ends in the step it was in and draws nothing more. Nothing of
// a later step happens either: the picture shows no angle, outcome, dial turn or output arrow that
// the run did not reach.
TEST_F(TeleportSequenceTest, EndedRunKeepsItsStepAndShowsNothingOfLaterSteps) {
    struct Case {
        int framesBeforeEnd;
        int step;
    };
    const Case cases[] = {{0, 1}, {1, 1}, {130, 2}, {200, 6}, {250, 7}, {300, 8}, {505, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framesBeforeEnd);
        TeleportModel fresh;
        model = fresh;
        model.outputZ = 5.0f; // where an earlier run might have left it
        bellOutcome.setState(stateDrawing(2));
        bellOutcome.setValue(0);
        surface.frames = 0;
        surface.endTests = 0;
        surface.angles.clear();
        surface.endAfterFrames = c.framesBeforeEnd;
        play();
        EXPECT_EQ(surface.frames, c.framesBeforeEnd);
        EXPECT_EQ(model.step, c.step);
        EXPECT_EQ(surface.angles.size(), c.step >= 7 ? 2u : 1u) << "the angle is shown from step 7 on";
        const bool measured = c.step >= 8;
        EXPECT_EQ(bellOutcome.value(), measured ? 2 : 0) << "the outcome is drawn in step 8";
        for (int m = 0; m < 4; ++m)
            EXPECT_EQ(model.aliceLamps[m].green(), measured && m == 2 ? 0.75f : 0.4f) << "lamp " << m;
        EXPECT_EQ(model.bobDialAngle, c.step == 10 ? teleportOutcomes[2].dialTarget : 48);
        if (c.step == 10)
            EXPECT_GT(model.outputZ, -11.0f) << "the output arrow is on its way";
        else
            EXPECT_EQ(model.outputZ, 5.0f) << "the output arrow is not placed";
        EXPECT_EQ(model.channelColour.red(), c.step == 8 ? 1.0f : 0.4f);
    }
}

TEST_F(TeleportSequenceTest, StepsEndOnTheStoredFloatAgainstTheDoubleLimit) {
    // 1.9f lies just below 1.9: stored there, the pump has reached step 1's end but not step 3's.
    TeleportSequence sequence(model, polarization, bellOutcome, surface);
    model.pumpZ = 1.9f;
    EXPECT_TRUE(sequence.stepEnded(1));
    EXPECT_FALSE(sequence.stepEnded(3));
    model.pumpZ = std::nextafter(1.9f, 2.0f);
    EXPECT_TRUE(sequence.stepEnded(3));
    model.outputZ = -2.0f;
    EXPECT_TRUE(sequence.stepEnded(10));
}

} // namespace
