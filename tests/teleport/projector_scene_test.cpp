#include "teleport_fixture.h"

#include "support/colour_vision.h"
#include "support/layer_check.h"
#include "support/scene_text_probe.h"
#include "support/widget_layout.h"
#include "teleport/station_frames.h"
#include "toolkit/projector_text.h"

#include <FL/Fl_Button.H>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// The teleportation scene in projector mode: labels 28 pixels high at every window size, each
// standing out 7:1 from what lies behind it, lines at least 3 pixels wide, a ring around each lit lamp
// that shows in grey and to colour-blind eyes, and the cached picture following the mode.
namespace {

class TeleportProjectorScene : public OpenTeleportWindow {
  protected:
    void SetUp() override {
        OpenTeleportWindow::SetUp();
        Fl::e_x_root = Fl::e_y_root = -10000; // the pointer far from the heading
    }
    // Photon 2 alone with its number, on the black ground below Alice's station.
    void showPhoton2() {
        TeleportModel& m = scene->model;
        m.step = 2;
        m.pumpX = -0.2f;
        m.pumpZ = 9.0f;
        m.photon2X = -5.0f;
        m.photon2Z = 7.0f;
        m.photon3X = 2.0f;
        m.photon3Z = -6.0f;
        m.helixLength = 0;
    }
    ViewPoint photon2Number() {
        const TeleportModel& m = scene->model;
        return pointInView(*scene, [&m] {
            glTranslatef(m.photon2X, -0.5f, m.photon2Z);
            glTranslatef(-0.05f, 0.3f, 0);
        }, 0, 0);
    }
};

PixelBox letters(ViewPoint at, TextFace face, const char* text) {
    return capitalRows(at, projectorText::width(face, text));
}

} // namespace

// The photon numbers are the scene's smallest labels (Helvetica 18 in the design): in projector mode
// their digits are 20 pixels high at 1024 x 768 and stay so maximized on a 1920 x 1080 screen; the
// heading's capitals too. The design's digits, read the same way, are 13 pixels high.
TEST_F(TeleportProjectorScene, LabelsAreTwentyPixelCapitalsAtEveryWindowSize) {
    showPhoton2();
    auto numberHeight = [this](const Pixels& p) {
        const ViewPoint at = photon2Number();
        const int width = projectorMode::on() ? projectorText::width(TextFace::helvetica18, "2")
                                              : textWidth(TextFace::helvetica18, "2");
        return inkHeight(p, at.x, at.x + width - 1, at.y - 30, at.y + 2);
    };
    const Pixels designPicture = renderView(*scene);
    const int design = numberHeight(designPicture);
    if (design >= 16) savePpm(designPicture, "/tmp/teleport-number-design.ppm");
    EXPECT_GT(design, 10);
    EXPECT_LT(design, 16);
    ProjectorModeOn projector;
    const int sizes[2][2] = {{1024, 768}, {1920, 1061}};
    int heights[2][2] = {};
    for (int s = 0; s < 2; ++s) {
        resizeAndSettle(*window, sizes[s][0], sizes[s][1]);
        const Pixels p = renderView(*scene);
        heights[s][0] = numberHeight(p);
        const PixelBox& h = scene->headingBox;
        heights[s][1] = inkHeight(p, h.left, h.left + projectorText::width(TextFace::times24, "D") - 1, h.top - 12,
                                  h.bottom + 12);
        for (int k = 0; k < 2; ++k) {
            EXPECT_GE(heights[s][k], 19) << (k ? "heading" : "photon number") << " at " << sizes[s][0];
            EXPECT_LE(heights[s][k], 22) << (k ? "heading" : "photon number") << " at " << sizes[s][0];
        }
    }
    EXPECT_EQ(heights[0][0], heights[1][0]) << "the photon number does not grow with the window";
    EXPECT_EQ(heights[0][1], heights[1][1]) << "the heading does not grow with the window";
}

// Every kind of label against what lies directly behind it, where the design's colours stand out
// least: Alice's grey digits on her green station, Bob's black digits on his yellow unit, the yellow
// message, a photon's number and the red heading.
TEST_F(TeleportProjectorScene, EveryLabelStandsOutSevenToOne) {
    ProjectorModeOn projector;
    TeleportModel& m = scene->model;
    window->startButton->deactivate();
    m.step = 8;
    m.message = "01";
    m.messageX = 0.2f;
    m.messageY = 5.4f;
    m.messageZ = 0.84f;
    m.photon3X = 2.0f;
    m.photon3Z = -6.0f;
    const Pixels atStep8 = renderView(*scene);
    showPhoton2();
    const Pixels atStep2 = renderView(*scene);
    struct Case {
        std::string name;
        const Pixels& picture;
        PixelBox box;
    };
    std::vector<Case> cases;
    for (int i = 0; i < outcomeDigitCount; ++i) {
        const ViewPoint alice = pointInView(*scene, aliceStation::sceneToDigits, aliceStation::digits.x[i],
                                            aliceStation::digits.y[i]);
        cases.push_back({std::string("Alice's digit ") + outcomeDigits[i], atStep2,
                         letters(alice, TextFace::times24, outcomeDigits[i])});
        const ViewPoint bob = pointInView(*scene, operationUnit::sceneToDigits, operationUnit::digits.x[i],
                                          operationUnit::digits.y[i]);
        cases.push_back({std::string("Bob's digit ") + outcomeDigits[i], atStep2,
                         letters(bob, TextFace::times24, outcomeDigits[i])});
    }
    const ViewPoint message = pointInView(*scene, [&m] { glTranslatef(m.messageX, m.messageY, m.messageZ); }, 0, 0);
    cases.push_back({"message", atStep8, letters(message, TextFace::times24, "01")});
    cases.push_back({"photon 2's number", atStep2, letters(photon2Number(), TextFace::helvetica18, "2")});
    cases.push_back({"heading", atStep2, scene->headingBox});
    for (const Case& c : cases) {
        const TextOnGround t = textOnGround(c.picture, c.box);
        EXPECT_GT(t.inkPixels, 30) << c.name << ": the label is written";
        EXPECT_GE(t.contrast, 7.0) << c.name;
    }
}

// The classical channel, 2 pixels wide in the design, is 3 wide in projector mode: read across it,
// halfway from Alice to Bob, where it runs more across the view than down it.
TEST_F(TeleportProjectorScene, TheChannelLineIsThreePixelsWide) {
    auto thickness = [this](const Pixels& p) {
        const auto scene0 = [] {};
        const ViewPoint a = pointInView(*scene, scene0, -1.8f, 2, -2), b = pointInView(*scene, scene0, 2.4f, 1.4f, -9.5f);
        EXPECT_GT(std::abs(b.x - a.x), std::abs(b.y - a.y)) << "the line runs more across than down";
        const int x = (a.x + b.x) / 2, y = (a.y + b.y) / 2;
        int run = 0;
        for (int row = y - 8; row <= y + 8; ++row) {
            const Rgb c = p.at(x, row);
            run += std::max({c.r, c.g, c.b}) > 40;
        }
        return run;
    };
    EXPECT_EQ(thickness(renderView(*scene)), 2) << "the design's line";
    ProjectorModeOn projector;
    EXPECT_GE(thickness(renderView(*scene)), 3);
}

// Alice's lamp for outcome 1 lit amber and Bob's lamp lit white carry a white ring; Alice's three
// grey lamps none. The rings read in grey and as a deuteranope and a protanope see the scene; with the
// mode off no lamp carries one.
TEST_F(TeleportProjectorScene, LitLampsCarryARingThatReadsInGreyAndForColourBlindEyes) {
    TeleportModel& m = scene->model;
    m.showBellOutcome(1);
    m.bobLamp.setWhite();
    // Where each lamp lies in the view as laid out in the mode in force: the mode gives the scene another box.
    auto lampsInView = [this] {
        std::vector<ViewPoint> lamps;
        for (int i = 0; i < outcomeDigitCount; ++i)
            lamps.push_back(pointInView(*scene, [i] {
                aliceStation::toBlock();
                aliceStation::toFirstLamp();
                for (int k = 0; k < i; ++k)
                    aliceStation::toNextLamp();
            }, 0, 0));
        lamps.push_back(pointInView(*scene, [] {
            glTranslatef(3.02f, 1.5f, -10);
            glScalef(2.3f, 1, 2.3f);
            glScalef(0.5f, 1, 1);
            glTranslatef(-0.54f, 0, 0);
        }, 0, 0));
        return lamps;
    };
    const bool lit[5] = {false, true, false, false, true};
    const char* names[5] = {"Alice's lamp 0", "Alice's lamp 1", "Alice's lamp 2", "Alice's lamp 3", "Bob's lamp"};
    // White pixels on the ring's circle, 13 to 14 pixels from the lamp's centre.
    auto ringPixels = [](const GreyPicture& g, const std::vector<ViewPoint>& lamps, int lamp) {
        int white = 0;
        for (int dy = -15; dy <= 15; ++dy)
            for (int dx = -15; dx <= 15; ++dx) {
                const double r = std::hypot(dx, dy);
                if (r >= 12.5 && r <= 14) white += g.at(lamps[lamp].x + dx, lamps[lamp].y + dy) > 235;
            }
        return white;
    };
    const auto drawn = drawInBothModes(*scene, lampsInView);
    const std::vector<ViewPoint>& onLamps = drawn.onFound;
    const std::vector<ViewPoint>& offLamps = drawn.offFound;
    for (const Eye& eye : eyes) {
        const GreyPicture gOn = seenAs(drawn.on, eye.matrix), gOff = seenAs(drawn.off, eye.matrix);
        for (int lamp = 0; lamp < 5; ++lamp) {
            if (lit[lamp])
                EXPECT_GT(ringPixels(gOn, onLamps, lamp), 50) << eye.name << ", " << names[lamp];
            else
                EXPECT_LT(ringPixels(gOn, onLamps, lamp), 10) << eye.name << ", " << names[lamp];
            EXPECT_LT(ringPixels(gOff, offLamps, lamp), 10) << eye.name << ", " << names[lamp] << ", mode off";
        }
    }
}

// The mode is part of every piece's key: switching it with the scene cached draws what a full draw
// draws, one way and back, and the key check finds no stale piece.
TEST_F(TeleportProjectorScene, SwitchingTheModeRedrawsTheCachedScene) {
    scene->model.showBellOutcome(2);
    expectCachedFramesMatchFullDraws(*scene,
                                     {{"mode off", [] { projectorMode::setForThisRun(false); }},
                                      {"mode on", [] { projectorMode::setForThisRun(true); }},
                                      {"mode off again", [] { projectorMode::setForThisRun(false); }}},
                                     3);
    projectorMode::setForThisRun(false);
}
