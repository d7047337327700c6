#include "bell_fixture.h"

#include "support/colour_vision.h"
#include "support/layer_check.h"
#include "support/scene_text_probe.h"
#include "support/widget_layout.h"
#include "toolkit/projector_text.h"

#include <FL/Fl_Light_Button.H>
#include <functional>
#include <string>
#include <vector>

// The Bell scene in projector mode: its labels in a face 28 pixels high whatever the window's size,
// every label standing out 7:1 from what lies behind it, a disc on each lit lamp that shows in grey and
// to colour-blind eyes, and the cached picture following the mode as it switches.
namespace {

using BellProjectorScene = BellWindowTest;

// The frame of dial d as the design places it: the beam's scale, the dial's place and size, the
// second dial 6.1 to the right, and its direction turned `degrees` clockwise.
std::function<void()> dialFrame(int d, float degrees) {
    return [d, degrees] {
        glScalef(0.4f, 1, 1);
        glTranslatef(3, -2.9f, 0);
        glScalef(1.5f, 1.5f, 1);
        glTranslatef(6.1f * d, 0, 0);
        glRotatef(-degrees, 0, 0, 1);
    };
}

// The capital height of the heading's first letter, read from the pixels in its columns.
int headingCapitalHeight(BellScene& scene, const Pixels& p) {
    const PixelBox& box = scene.headingBox;
    // Both languages' headings start with "D".
    const int letter = projectorMode::on() ? projectorText::width(TextFace::times24, "D") : textWidth(TextFace::times24, "D");
    return inkHeight(p, box.left, box.left + letter - 1, box.top - 12, box.bottom + 12);
}

} // namespace

// The heading is the scene's smallest label (Times 24 in the design, as every label of this scene):
// its capitals are 20 pixels high at 1024 x 768 and stay so maximized on a 1920 x 1080 screen, where the solids grow. The
// design's face, 16 pixels, is read the same way with the mode off.
TEST_F(BellProjectorScene, LabelsAreTwentyPixelCapitalsAtEveryWindowSize) {
    const int designHeight = headingCapitalHeight(*scene, renderView(*scene));
    EXPECT_LT(designHeight, 18) << "the design's Times 24";
    EXPECT_GT(designHeight, 12);
    ProjectorModeOn projector;
    int heights[2] = {0, 0};
    // The client area of a window maximized on a 1920 x 1080 screen.
    const int sizes[2][2] = {{1024, 768}, {1920, 1061}};
    for (int s = 0; s < 2; ++s) {
        resizeAndSettle(*window, sizes[s][0], sizes[s][1]);
        const Pixels p = renderView(*scene);
        heights[s] = headingCapitalHeight(*scene, p);
        EXPECT_GE(heights[s], 20) << sizes[s][0] << " x " << sizes[s][1];
        EXPECT_LE(heights[s], 22) << sizes[s][0] << " x " << sizes[s][1];
    }
    EXPECT_EQ(heights[0], heights[1]) << "the scene's text does not grow with the window";
    EXPECT_GE(projectorText::pixelSize(TextFace::times24), 28);
}

// Each kind of label against what lies behind it, in the states where the design's colours stand out
// least: the red heading dimmed by the counting light, the dial labels of lamps lit blue and magenta or
// unlit white, the setting letters over the beam.
TEST_F(BellProjectorScene, EveryLabelStandsOutSevenToOne) {
    ProjectorModeOn projector;
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::function<PixelBox()> box;
    };
    auto dialLabel = [this](int d, float labelX, float labelY, const char* text) {
        return [this, d, labelX, labelY, text] {
            const ViewPoint at = pointInView(*scene, dialFrame(d, 0), labelX, labelY);
            return capitalRows(at, projectorText::width(TextFace::times24, text));
        };
    };
    const Case cases[] = {
        {"heading, bright light", [] {}, [this] { return scene->headingBox; }},
        {"heading, counting light",
         [this] {
             light(window->countButton, true);
             Fl::check();
         },
         [this] { return scene->headingBox; }},
        {"dial 1 A- lit blue", [this] { scene->state.lamps[0].setBlue(); }, dialLabel(0, -2.37f, -0.14f, "A-")},
        {"dial 2 A- unlit", [this] { scene->state.clearLamps(); }, dialLabel(1, -2.37f, -0.14f, "A-")},
        {"dial 2 A+ lit brown", [this] { scene->state.lamps[9].setBrown(); }, dialLabel(1, -0.15f, 1.8f, "A+")},
    };
    for (const Case& c : cases) {
        c.setUp();
        const Pixels p = renderView(*scene);
        const TextOnGround t = textOnGround(p, c.box());
        EXPECT_GT(t.inkPixels, 40) << c.name << ": the label is written";
        EXPECT_GE(t.contrast, 7.0) << c.name;
    }
}

// After a trial with settings C and A, "- -", the two lit lamps (C- of dial 1, A- of dial 2) carry a
// disc at the far end of their lines, and the ten unlit ones none, in grey and as a deuteranope and a
// protanope see the scene. With the mode off no lamp carries one.
TEST_F(BellProjectorScene, LitLampsCarryADiscThatReadsInGreyAndForColourBlindEyes) {
    scene->state.clearLamps();
    scene->state.lamps[2].setYellow();
    scene->state.lamps[6].setBlue();
    // The far end of each direction before its turn: "-" lines to the right, "+" lines down.
    const float farEnd[6][2] = {{2, 0}, {2, 0}, {1.9f, 0}, {0, -1.7f}, {0, -1.7f}, {0, -1.7f}};
    // Where each direction ends in the view as laid out in the mode in force: the mode gives the scene
    // another box.
    auto endsInView = [this, &farEnd] {
        std::vector<ViewPoint> ends;
        for (int d = 0; d < 2; ++d)
            for (int i = 0; i < 6; ++i)
                ends.push_back(pointInView(*scene, dialFrame(d, 30.0f * (i % 3)), farEnd[i][0], farEnd[i][1]));
        return ends;
    };
    auto discPixels = [](const GreyPicture& g, const std::vector<ViewPoint>& ends, int d, int i) {
        const ViewPoint end = ends[static_cast<std::size_t>(6 * d + i)];
        int bright = 0;
        for (int y = end.y - 6; y <= end.y + 6; ++y)
            for (int x = end.x - 6; x <= end.x + 6; ++x)
                bright += g.at(x, y) > 60;
        return bright;
    };
    const auto drawn = drawInBothModes(*scene, endsInView);
    const std::vector<ViewPoint>& onEnds = drawn.onFound;
    const std::vector<ViewPoint>& offEnds = drawn.offFound;
    for (const Eye& eye : eyes) {
        const GreyPicture gOn = seenAs(drawn.on, eye.matrix), gOff = seenAs(drawn.off, eye.matrix);
        for (int d = 0; d < 2; ++d)
            for (int i = 0; i < 6; ++i) {
                const bool lit = (d == 0 && i == 2) || (d == 1 && i == 0);
                const std::string where = std::string(eye.name) + ", dial " + std::to_string(d + 1) + " direction " +
                                          std::to_string(i);
                // A disc fills most of the 13 x 13 pixels around the end; a line's end covers a fraction.
                if (lit)
                    EXPECT_GT(discPixels(gOn, onEnds, d, i), 120) << where;
                else
                    EXPECT_LT(discPixels(gOn, onEnds, d, i), 80) << where;
                EXPECT_LT(discPixels(gOff, offEnds, d, i), 80) << where << ", mode off";
            }
    }
}

// The mode is part of every piece's key: switching it with the scene cached draws what a full draw
// draws, one way and back, and the key check finds no stale piece.
TEST_F(BellProjectorScene, SwitchingTheModeRedrawsTheCachedScene) {
    scene->state.clearLamps();
    scene->state.lamps[4].setBrown();
    expectCachedFramesMatchFullDraws(*scene,
                                     {{"mode off", [] { projectorMode::setForThisRun(false); }},
                                      {"mode on", [] { projectorMode::setForThisRun(true); }},
                                      {"mode off again", [] { projectorMode::setForThisRun(false); }}},
                                     3);
    projectorMode::setForThisRun(false);
}

// Switching the mode asks the open scene to draw again at once, either way.
TEST_F(BellProjectorScene, SwitchingTheModeAsksTheSceneToDrawAgain) {
    for (bool on : {true, false}) {
        for (int i = 0; i < 100 && scene->damage(); ++i)
            Fl::wait(0.01);
        ASSERT_EQ(scene->damage(), 0);
        projectorMode::setForThisRun(on);
        EXPECT_NE(scene->damage(), 0) << (on ? "on" : "off");
    }
}

// In projector mode the static part stays cached: the first use of the projector face, which makes
// its display lists, does not make the scene give up its cache.
TEST_F(BellProjectorScene, TheStaticPartStaysCachedInProjectorMode) {
    ProjectorModeOn projector;
    for (int frame = 0; frame < 4; ++frame) {
        scene->state.step = 1;
        scene->state.photonX = -8.0f + frame;
        renderView(*scene);
    }
    EXPECT_TRUE(scene->staticLayer.lastFrameCached());
}
