#include "bell_fixture.h"
#include "support/layer_check.h"

#include <string>
#include <vector>

namespace {

// Everything the scene shows, set absolutely so that a state can be applied again.
struct SceneFrame {
    int step;
    float photonX;
    float spread;
    int setting1, setting2; // detector settings and the letters above them
    bool hover;
    bool bright;
    int unlitFrom; // lamps from this index on are white (unlit); 12: all lit
};

class BellSceneLayer : public BellWindowTest {
  protected:
    void SetUp() override {
        BellWindowTest::SetUp();
        for (int i = 0; i < 12; ++i)
            resultLamps[i] = scene->state.lamps[i];
    }
    void TearDown() override {
        StaticLayer::setEnabled(true);
        BellWindowTest::TearDown();
    }

    ViewState state(const SceneFrame& f) {
        std::string name = "step " + std::to_string(f.step) + " x " + std::to_string(f.photonX) +
                           (f.hover ? " hover" : "") + (f.bright ? "" : " dim") + " unlit from " +
                           std::to_string(f.unlitFrom) + " settings " + std::to_string(f.setting1) +
                           std::to_string(f.setting2);
        return {name, [this, f] {
                    BellSceneState& s = scene->state;
                    s.step = f.step;
                    s.photonX = f.photonX;
                    s.photonSpread = f.spread;
                    s.shownSetting1 = f.setting1;
                    s.shownSetting2 = f.setting2;
                    s.settingLabel1[0] = "ABC"[f.setting1];
                    s.settingLabel2[0] = "ABC"[f.setting2];
                    s.photonColour1.setYellow();
                    s.photonColour2.setBlue();
                    s.resultAngle1 = 90;
                    s.resultAngle2 = 0;
                    s.brightLighting = f.bright;
                    s.applyLighting();
                    for (int i = 0; i < 12; ++i) {
                        s.lamps[i] = resultLamps[i];
                        if (i >= f.unlitFrom) s.lamps[i].setWhite();
                    }
                    if (f.hover)
                        movePointer(window->x_root() + 100, window->y_root() + 545); // on the heading
                    else
                        movePointer(-10000, -10000);
                }};
    }

    PresetColour resultLamps[12];
};

// One trial's flight: only the photons and the letters move, so the apparatus is rendered once.
TEST_F(BellSceneLayer, PhotonFramesOfATrialMatchTheFullDraw) {
    std::vector<ViewState> states;
    const SceneFrame frames[] = {
        {0, 0, 0, 2, 0, false, true, 12},       {1, -12, 0, 2, 0, false, true, 12},
        {1, -5, 0, 2, 0, false, true, 12},      {2, -2, 0.8f, 2, 0, false, true, 12},
        {3, 2, 1.4f, 2, 0, false, true, 12},    {4, 4, 1.5f, 2, 0, false, true, 12},
        {5, 7.9f, 1.5f, 2, 0, false, true, 12}, {6, 8.5f, 1.6f, 2, 0, false, true, 12},
        {7, 10.3f, 1.6f, 2, 0, false, true, 12}, {8, 12.9f, 1.6f, 2, 0, false, true, 12},
        {10, 12.9f, 1.6f, 2, 0, false, true, 12},
    };
    for (const SceneFrame& f : frames)
        states.push_back(state(f));
    expectCachedFramesMatchFullDraws(*scene, states, 1);
}

// Hover, the "Count" lighting, the lamps and the detector settings each change the apparatus: one
// render per change, and every frame as in the full draw (the letters take the heading's colour).
TEST_F(BellSceneLayer, EachChangeOfTheApparatusRendersItAgain) {
    std::vector<ViewState> states;
    const SceneFrame frames[] = {
        {6, 9, 1.6f, 2, 0, false, true, 12}, // warm-up state
        {6, 9, 1.6f, 2, 0, true, true, 12},  // hover: the description unfolds
        {6, 9.5f, 1.6f, 2, 0, true, true, 12},
        {6, 9.5f, 1.6f, 2, 0, false, true, 12}, // hover ends
        {6, 9.5f, 1.6f, 2, 0, false, false, 12}, // dim counting light
        {6, 9.5f, 1.6f, 2, 0, false, true, 12},  // bright again
        {6, 9.5f, 1.6f, 2, 0, false, true, 3},   // lamps 3-11 unlit
        {6, 9.5f, 1.6f, 2, 0, false, true, 0},   // all unlit
        {3, 2, 1.4f, 1, 2, false, true, 0},      // new settings turn the detectors
        {3, 2.1f, 1.4f, 1, 2, false, true, 0},
    };
    for (const SceneFrame& f : frames)
        states.push_back(state(f));
    expectCachedFramesMatchFullDraws(*scene, states, 8);
}

// Through the window's own redraw path: hiding and showing the window gives the scene a new context.
TEST_F(BellSceneLayer, ANewContextAfterHideAndShowRendersTheApparatusAgain) {
    state({0, 0, 0, 0, 0, false, true, 12}).apply();
    renderView(*scene);
    const int before = scene->staticLayer.staticDraws();
    window->hide();
    Fl::check();
    showAndWait(window);
    Pixels cached = renderView(*scene);
    EXPECT_GT(scene->staticLayer.staticDraws(), before);
    EXPECT_TRUE(scene->staticLayer.lastFrameCached());
    StaticLayer::setEnabled(false);
    renderView(*scene);
    EXPECT_EQ(differingPixels(renderView(*scene), cached), 0);
}

} // namespace
