/*
 * Tests how animateTrial acts out one decided trial, without a window. A scripted stage stands in
 * for the display: each frame it is asked for copies the scene's step and photon position, then
 * runs a hook that can check the live scene or change the script for what follows. The tests count
 * frames per step, read positions from the copies, and script the pause and the end of the series
 * through the stage's fields.
 */
#include "bell/bell_measurement.h"
#include "bell/bell_scene_state.h"
#include "bell/trial_animation.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// A copy of the values at the moment of drawing, since the scene itself moves on after each frame.
struct Frame {
    int step;
    float photonX;
    float photonSpread;
};

// Records every frame of an acted-out trial; "Pause" and the end of the series are scripted.
class RecordingStage : public TrialStage {
  public:
    explicit RecordingStage(const BellSceneState& scene) : scene_(scene) {}
    void frame() override {
        frames.push_back({scene_.step, scene_.photonX, scene_.photonSpread});
        // The hook runs after the copy is stored, so its changes can't alter this frame's record.
        // It receives the count including this frame, so the first call gets 1.
        if (onFrame) onFrame(static_cast<int>(frames.size()));
    }
    // Equality makes this true only while the count stands at endAtFrame; the default of -1
    // matches no count, so the trial runs to its end.
    bool runMustEnd() override { return static_cast<int>(frames.size()) == endAtFrame; }
    bool pauseLit() override {
        pauseReads.push_back(scene_.step);
        return pause;
    }
    std::map<int, int> framesPerStep() const {
        std::map<int, int> perStep;
        for (const Frame& f : frames)
            ++perStep[f.step];
        return perStep;
    }
    // The position of the last frame of a step, after that frame's advance is the next frame's.
    const Frame& lastFrameOf(int step) const {
        const Frame* last = nullptr;
        for (const Frame& f : frames)
            if (f.step == step) last = &f;
        return *last;
    }

    std::vector<Frame> frames;
    std::vector<int> pauseReads;
    bool pause = false;
    int endAtFrame = -1;
    std::function<void(int)> onFrame;

  private:
    // Held by reference to see the scene as it changes; the scene must outlive the stage.
    const BellSceneState& scene_;
};

BellMeasurement decidedTrial(int setting1, int setting2, int outcome) {
    BellMeasurement trial;
    trial.setting1 = setting1;
    trial.setting2 = setting2;
    trial.outcome = outcome;
    // One decimal digit each: settings 2 and 0 with outcome 3 give 203.
    trial.trialCode = setting1 * 100 + setting2 * 10 + outcome;
    return trial;
}

TEST(TrialAnimation, FramesOfEveryStepWithoutPause) {
    BellSceneState scene;
    RecordingStage stage(scene);
    ASSERT_TRUE(animateTrial(scene, decidedTrial(2, 0, 3), stage));
    const std::map<int, int> expected = {{1, 80}, {2, 53}, {3, 27}, {5, 41}, {6, 22}, {8, 27}, {9, 1}};
    EXPECT_EQ(stage.framesPerStep(), expected);
    // 80 + 53 + 27 + 41 + 22 + 27 + 1 = 251.
    EXPECT_EQ(stage.frames.size(), 251u);
    EXPECT_EQ(scene.step, 10);
    // Steps 4 and 7 draw no frame here, yet each asks for the pause exactly once.
    EXPECT_EQ(stage.pauseReads, (std::vector<int>{4, 7}));
}

TEST(TrialAnimation, PauseHoldsTwiceForNinetyNineFramesWhereThePairStands) {
    BellSceneState scene;
    RecordingStage stage(scene);
    stage.pause = true;
    ASSERT_TRUE(animateTrial(scene, decidedTrial(0, 1, 0), stage));
    const std::map<int, int> expected = {{1, 80}, {2, 53}, {3, 27}, {4, 99}, {5, 41},
                                         {6, 22}, {7, 99}, {8, 27}, {9, 1}};
    EXPECT_EQ(stage.framesPerStep(), expected);
    // The holds stand still: the pair on its way to the detectors, then past them with the results.
    for (const Frame& f : stage.frames) {
        if (f.step == 4) {
            EXPECT_GE(f.photonX, 4.0f);
            EXPECT_LT(f.photonX, 4.1f);
            EXPECT_NEAR(f.photonSpread, 2.02, 0.01);
        }
        if (f.step == 7) {
            EXPECT_GE(f.photonX, 10.3f);
            EXPECT_LT(f.photonX, 10.4f);
            EXPECT_NEAR(f.photonSpread, 2.84, 0.01);
        }
    }
    // The last of step 3's 27 frames has 26 advances behind it: 1.48 + 0.52 = 2.00. The 27th
    // advance gives the 2.02 at which the hold stands.
    EXPECT_NEAR(stage.lastFrameOf(3).photonSpread, 1.48 + 26 * 0.02, 0.01);
    // One advance of 0.028 short of the 1.48 at which step 3 begins.
    EXPECT_NEAR(stage.lastFrameOf(2).photonSpread, 1.48 - 0.028, 0.01);
}

TEST(TrialAnimation, PauseIsReadWhenAHoldIsEntered) {
    BellSceneState scene;
    RecordingStage stage(scene);
    // Lit during the first frame of step 5 and put out during the second hold: only that hold happens,
    // and in full.
    stage.onFrame = [&](int) {
        if (scene.step == 5) stage.pause = true;
        // Runs from the hold's first frame on, so a pause read again during the hold would cut the
        // 99 frames short.
        if (scene.step == 7) stage.pause = false;
    };
    ASSERT_TRUE(animateTrial(scene, decidedTrial(1, 1, 1), stage));
    EXPECT_EQ(stage.framesPerStep().count(4), 0u);
    EXPECT_EQ(stage.framesPerStep().at(7), 99);
}

TEST(TrialAnimation, DetectorsResultsAndRestFollowTheTrial) {
    BellSceneState scene;
    RecordingStage stage(scene);
    // C at detector 1, A at detector 2, "-  -": both arrows turned a further 90 degrees.
    stage.onFrame = [&](int) {
        if (scene.step == 3 || scene.step == 5) {
            EXPECT_EQ(scene.shownSetting1, 2);
            EXPECT_EQ(scene.shownSetting2, 0);
            EXPECT_STREQ(scene.settingLabel1, "C");
            EXPECT_STREQ(scene.settingLabel2, "A");
        }
        if (scene.step == 6) {
            EXPECT_EQ(scene.resultAngle1, 90);
            EXPECT_EQ(scene.resultAngle2, 90);
            EXPECT_FLOAT_EQ(scene.lamps[2].green(), 1.0f); // "C-" of dial 1 yellow
            EXPECT_FLOAT_EQ(scene.lamps[2].blue(), 0.0f);
            EXPECT_FLOAT_EQ(scene.lamps[6].red(), 0.0f); // "A-" of dial 2 blue
            EXPECT_FLOAT_EQ(scene.photonColour1.blue(), 0.0f);
            EXPECT_FLOAT_EQ(scene.photonColour2.red(), 0.0f);
        }
        if (scene.step == 9) {
            // Detector 1 stood at 2 in steps 3 and 5, so 0 shows that it was turned back.
            EXPECT_EQ(scene.shownSetting1, 0);
            EXPECT_EQ(scene.shownSetting2, 0);
            for (const PresetColour& lamp : scene.lamps)
                EXPECT_FLOAT_EQ(lamp.blue(), 1.0f);
        }
    };
    scene.clearLamps();
    ASSERT_TRUE(animateTrial(scene, decidedTrial(2, 0, 3), stage));

    // "+ -": only photon 2 is turned.
    RecordingStage second(scene);
    second.onFrame = [&](int) {
        if (scene.step == 6) {
            EXPECT_EQ(scene.resultAngle1, 0);
            EXPECT_EQ(scene.resultAngle2, 90);
        }
    };
    ASSERT_TRUE(animateTrial(scene, decidedTrial(1, 2, 1), second));
    // The scene is reused after a full trial, so these values show that a new trial puts the pair
    // back at its start.
    EXPECT_FLOAT_EQ(second.frames.front().photonX, -12.0f);
    EXPECT_FLOAT_EQ(second.frames.front().photonSpread, 0.0f);
}

TEST(TrialAnimation, StopsAtTheFrameThatEndsTheSeries) {
    BellSceneState scene;
    RecordingStage stage(scene);
    stage.endAtFrame = 100;
    EXPECT_FALSE(animateTrial(scene, decidedTrial(0, 0, 1), stage));
    EXPECT_EQ(stage.frames.size(), 100u);
    // Step 1 takes 80 frames, so frame 100 is the 20th of step 2, and the scene stays there.
    EXPECT_EQ(scene.step, 2);
}

} // namespace
