#include "open_window.h"
#include "support/layer_check.h"
#include "toolkit/projector_mode.h"

#include <string>
#include <vector>

namespace {

class Bb84Layers : public OpenBb84Window {
  protected:
    void TearDown() override {
        StaticLayer::setEnabled(true);
        projectorMode::setForThisRun(false);
        OpenBb84Window::TearDown();
    }

    void pointer(bool overDescription) {
        const int x = overDescription ? 60 : 5, y = overDescription ? 625 : 5; // on "Description"
        Fl::e_x_root = window->x_root() + x;
        Fl::e_y_root = window->y_root() + y;
    }

    // Fills the panels as the run leaves them after `filled` positions, with colours that vary
    // from cell to cell; `sifted` colours the numbers and key cells as phases 8 to 11 do.
    void fillPanels(int filled, bool sifted) {
        Bb84Model& m = model();
        for (int k = 0; k < positionCount; ++k) {
            const bool in = k < filled;
            const char basisA = "0110"[k % 4], basisB = "0101"[k % 4], bit = "0111"[k % 4];
            for (KeyRows* rows : {static_cast<KeyRows*>(&m.panelA), static_cast<KeyRows*>(&m.panelB)}) {
                const bool a = rows == &m.panelA;
                rows->basisRow[k].symbol = in ? (a ? basisA : basisB) : ' ';
                rows->bitRow[k].symbol = in ? bit : ' ';
                rows->keyRow[k].symbol = in ? bit : ' ';
                rows->basisRow[k].colour.setWhite();
                rows->bitRow[k].colour.setWhite();
                rows->keyRow[k].colour.setWhite();
                rows->headerRow[k].colour.setWhite();
                if (in && sifted) {
                    const bool kept = basisA == basisB;
                    if (kept) {
                        rows->headerRow[k].colour.setRed();
                        rows->keyRow[k].colour.setOrange();
                    } else {
                        rows->headerRow[k].colour.setGrey();
                        rows->keyRow[k].colour.setBlack();
                    }
                    rows->basisRow[k].colour.setPreset(kept ? 0 : 9);
                }
            }
            m.panelA.sentStates[k] = in ? 2 * (basisA - '0') + (bit - '0') : -1;
            m.panelB.measuredStates[k] = in ? 2 * (basisB - '0') + (bit - '0') : -1;
        }
        m.panelA.currentIndex = filled - 1;
    }

    struct PanelFrame {
        int phase;
        int filled;
        bool sifted;
        float keySlide;
        bool linear;
    };
    ViewState panelState(const PanelFrame& f) {
        std::string name = "phase " + std::to_string(f.phase) + " filled " + std::to_string(f.filled) +
                           (f.sifted ? " sifted" : "") + " slide " + std::to_string(f.keySlide) +
                           (f.linear ? "" : " circular");
        return {name, [this, f] {
                    model().scene.phase = f.phase;
                    model().scene.secondBasisLinear = f.linear;
                    fillPanels(f.filled, f.sifted);
                    model().panelA.keySlide = f.keySlide;
                }};
    }

    struct SceneFrame {
        int phase;
        float photonX;
        int photonState;
        bool linear;
        float spin;
        bool lit;
        float channelLamp;
        bool hover;
    };
    ViewState sceneState(const SceneFrame& f) {
        std::string name = "phase " + std::to_string(f.phase) + " x " + std::to_string(f.photonX) + " state " +
                           std::to_string(f.photonState) + (f.linear ? "" : " circular") +
                           (f.lit ? " lit" : "") + " lamp " + std::to_string(f.channelLamp) +
                           (f.hover ? " hover" : "");
        return {name, [this, f] {
                    SceneState& s = model().scene;
                    fillPanels(20, false);
                    s.phase = f.phase;
                    s.photonX = f.photonX;
                    s.photonState = f.photonState;
                    s.secondBasisLinear = f.linear;
                    s.spinAngle = f.spin;
                    s.currentPosition = 19;
                    s.channelLamp = f.channelLamp;
                    s.photonArrow.colour.setPreset(f.photonState == 2 ? 1 : 3);
                    s.analyser.lit = f.lit;
                    s.analyser.diagonal = f.photonState >= 2;
                    s.analyser.angle = f.photonState >= 2 ? 45 : 0;
                    s.analyser.colour.setPreset(f.photonState == 2 ? 1 : 3);
                    pointer(f.hover);
                }};
    }

    std::vector<ViewState> sceneStates(std::initializer_list<SceneFrame> frames) {
        std::vector<ViewState> states;
        for (const SceneFrame& f : frames)
            states.push_back(sceneState(f));
        return states;
    }
    std::vector<ViewState> panelStates(std::initializer_list<PanelFrame> frames) {
        std::vector<ViewState> states;
        for (const PanelFrame& f : frames)
            states.push_back(panelState(f));
        return states;
    }
};

// The photon's flight, the analyser and the messages move over devices rendered once per lamp level.
TEST_F(Bb84Layers, SceneFramesMatchTheFullDraw) {
    auto states = sceneStates(
        {
            {0, -10, 0, true, 0, false, 0.4f, false},  {3, -10, 0, true, 0, false, 0.4f, false},
            {5, -8, 0, true, 0, false, 0.4f, false},   {5, -2, 1, true, 0, false, 0.4f, false},
            {5, 2, 2, true, 0, false, 0.4f, false},    {5, 4.4f, 3, true, 0, true, 0.4f, false},
            {5, -3, 2, false, 40, false, 0.4f, false}, {5, 4.5f, 3, false, 75, true, 0.4f, false},
            {7, 0, 3, true, 0, false, 0.4f, false},    {12, 0, 3, true, 0, false, 0.4f, false},
        });
    expectCachedFramesMatchFullDraws(*window->scene, states, 1);
}

// The lamps' grey and the hover change the devices and labels: one render per change.
TEST_F(Bb84Layers, SceneLampsAndHoverRenderTheDevicesAgain) {
    auto states = sceneStates(
        {
            {6, 4, 3, true, 0, false, 1.0f, false},  // warm-up: B's basis digit under lit lamps
            {6, 0, 3, true, 0, false, 1.0f, false},  {7, 0, 3, true, 0, false, 0.4f, false}, // lamps dim
            {9, -5, 3, true, 0, false, 1.0f, false}, // lamps lit, position number
            {9, -4, 3, true, 0, false, 1.0f, true},  // hover
            {9, -3, 3, true, 0, false, 1.0f, true},  {10, 0, 3, true, 0, false, 0.4f, false},
        });
    expectCachedFramesMatchFullDraws(*window->scene, states, 5);
}

// Panel frames: the arrows and the table are rendered again for every change of the cells or of the
// arrows shown, never while only the key row slides.
TEST_F(Bb84Layers, PanelFramesMatchTheFullDrawAndRenderTheTableOncePerChange) {
    const std::initializer_list<PanelFrame> frames = {
        {0, 0, false, 0, true},       // warm-up: empty table
        {5, 1, false, 0, true},       {5, 2, false, 0, true},   {5, 12, false, 0, true},
        {5, 12, false, 0, false},     // circular arrows
        {7, 32, false, 4.625f, true}, {7, 32, false, 2.5f, true}, {7, 32, false, -0.07f, true},
        {8, 32, true, -0.07f, true},  // sifted; panel B leaves its arrows out
        {11, 32, true, -0.07f, true}, {12, 32, true, -0.07f, false}, // arrows gone
    };
    expectCachedFramesMatchFullDraws(*window->panelA, panelStates(frames), 8);
    expectCachedFramesMatchFullDraws(*window->panelB, panelStates(frames), 9);
}

// Projector mode marks the kept and dropped numbers: switching it renders the table again, once per
// switch, in both panels.
TEST_F(Bb84Layers, PanelsRenderTheTableAgainWhenProjectorModeSwitches) {
    auto states = [this] {
        std::vector<ViewState> result;
        for (bool on : {false, true, true, false}) {
            ViewState s = panelState({11, 32, true, -0.07f, true});
            s.name += on ? ", projector mode" : "";
            s.apply = [fill = s.apply, on] {
                fill();
                projectorMode::setForThisRun(on);
            };
            result.push_back(s);
        }
        return result;
    };
    expectCachedFramesMatchFullDraws(*window->panelA, states(), 3);
    expectCachedFramesMatchFullDraws(*window->panelB, states(), 3);
}

// Panel A's draw gives the scene's photon the current state's colour, cached or not.
TEST_F(Bb84Layers, PanelAStillColoursThePhotonOnEveryFrame) {
    StaticLayer::setEnabled(true);
    model().scene.phase = 5;
    fillPanels(3, false); // the third position is in state 3: green
    renderView(*window->panelA);
    model().scene.photonArrow.colour.setWhite();
    renderView(*window->panelA);
    ASSERT_TRUE(window->panelA->staticLayer.lastFrameCached());
    EXPECT_EQ(model().scene.photonArrow.colour.green(), 1.0f);
    EXPECT_EQ(model().scene.photonArrow.colour.red(), 0.0f);
}

} // namespace
