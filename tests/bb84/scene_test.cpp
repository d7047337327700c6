#include "open_window.h"
#include "protocol_host.h"
#include "support/hover_points.h"
#include "view_probe.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A line or flat colour under the scene's light: each component c shows as 2 + 171 c.
Rgb sceneLine(float r, float g, float b) {
    return {int(2 + 171 * r + 0.5f), int(2 + 171 * g + 0.5f), int(2 + 171 * b + 0.5f)};
}
const Rgb red = sceneLine(1, 0, 0), cyan = sceneLine(0, 1, 1), yellow = sceneLine(1, 1, 0),
          green = sceneLine(0, 1, 0), grey = sceneLine(0.4f, 0.4f, 0.4f);

using SceneView = OpenBb84Window;

Box analyserBox(Bb84Scene& scene) {
    return around(projectInView(scene, 6.4, -1.55, -2), 60, 60);
}

TEST_F(SceneView, IdleAnalyserShowsTheFourDirectionsInTheirStateColours) {
    Pixels pixels = renderView(*window->scene);
    const Box box = analyserBox(*window->scene);
    const struct {
        Rgb colour;
        Direction direction;
    } arrows[] = {{red, Direction::horizontal},
                  {cyan, Direction::rising},
                  {yellow, Direction::vertical},
                  {green, Direction::falling}};
    for (const auto& arrow : arrows) {
        const Blob blob = findColour(pixels, box, arrow.colour);
        SCOPED_TRACE(testing::Message() << arrow.colour.r << "," << arrow.colour.g << "," << arrow.colour.b);
        EXPECT_GT(blob.count, 100);
        EXPECT_EQ(directionOf(blob), arrow.direction)
            << blob.spreadX << " " << blob.spreadY << " " << blob.correlation;
    }
}

} // namespace

namespace {

// Phase 5 with the photon hidden in A's source and a lit detector.
void measureShown(SceneState& s, int preset, bool diagonal, int angle) {
    s.phase = 5;
    s.photonX = -10;
    s.photonState = 0;
    s.analyser.lit = true;
    s.analyser.diagonal = diagonal;
    s.analyser.angle = angle;
    s.analyser.colour.setPreset(preset);
}

// One detector lit in its colour and lying in its direction, the other grey across it, no other state
// colour; then, with `litFlag` cleared, both grey.
void expectOneDetectorLit(Bb84Scene& scene, Box (*boxOf)(Bb84Scene&), Rgb lit, Direction litDirection,
                          Direction greyDirection, int least, bool& litFlag) {
    Pixels pixels = renderView(scene);
    const Box box = boxOf(scene);
    const Blob shown = findColour(pixels, box, lit);
    const Blob dark = findColour(pixels, box, grey);
    EXPECT_GT(shown.count, least);
    EXPECT_GT(dark.count, least);
    EXPECT_EQ(directionOf(shown), litDirection);
    EXPECT_EQ(directionOf(dark), greyDirection);
    for (Rgb other : {red, yellow, cyan, green}) {
        if (other.r != lit.r || other.g != lit.g || other.b != lit.b) {
            EXPECT_LT(findColour(pixels, box, other).count, shown.count / 10);
        }
    }
    litFlag = false;
    pixels = renderView(scene);
    EXPECT_LT(findColour(pixels, box, lit).count, shown.count / 10);
    EXPECT_GT(findColour(pixels, box, grey).count, dark.count * 3 / 2);
}

// Detector 0 lies along the analyser, detector 2 across it; B's result lights one of them.
TEST_F(SceneView, LightsTheDetectorOfBsResult) {
    const struct {
        const char* name;
        int preset;
        bool diagonal;
        int angle;
        Rgb lit;
        Direction litDirection, greyDirection;
    } cases[] = {
        {"basis 0, result 0", 0, false, 0, red, Direction::horizontal, Direction::vertical},
        {"basis 0, result 1", 2, false, 0, yellow, Direction::vertical, Direction::horizontal},
        {"basis 1, result 0", 1, true, 45, cyan, Direction::rising, Direction::falling},
        {"basis 1, result 1", 3, true, 45, green, Direction::falling, Direction::rising},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        measureShown(model().scene, c.preset, c.diagonal, c.angle);
        // Before the photon reaches B both stay grey.
        expectOneDetectorLit(*window->scene, analyserBox, c.lit, c.litDirection, c.greyDirection, 100,
                             model().scene.analyser.lit);
    }
}

// With circular polarization shown, B's second basis is a grey circle, and the result a circular
// arrow whose head sits at the clockwise end for '0' and at the counter-clockwise end for '1'.
TEST_F(SceneView, ShowsCircularResultsInTheSecondBasis) {
    SceneState& s = model().scene;
    s.secondBasisLinear = false;
    s.currentPosition = 7;
    Blob result[2];
    for (int bit = 0; bit < 2; ++bit) {
        SCOPED_TRACE(bit);
        measureShown(s, bit ? 3 : 1, true, 45);
        model().panelB.bitRow[7].symbol = bit ? '1' : '0';
        Pixels pixels = renderView(*window->scene);
        const Box box = analyserBox(*window->scene);
        result[bit] = findColour(pixels, box, bit ? green : cyan);
        const Blob circle = findColour(pixels, box, grey);
        EXPECT_GT(result[bit].count, 150);
        EXPECT_GT(circle.count, 150);
        EXPECT_EQ(directionOf(circle), Direction::none); // round, not a line
        EXPECT_GT(circle.spreadX, 10);
        EXPECT_GT(circle.spreadY, 10);
        EXPECT_EQ(directionOf(result[bit]), Direction::none);

        s.analyser.lit = false;
        pixels = renderView(*window->scene);
        EXPECT_LT(findColour(pixels, box, bit ? green : cyan).count, result[bit].count / 10);
    }
    // The arc is the same; with the analyser turned by 45 degrees the head pulls '0' down and '1' up.
    EXPECT_GT(result[0].centreY, result[1].centreY + 2);
}

} // namespace

namespace {

// Text with the labels' normal: each component c shows as 1 + 165 c.
const Rgb descriptionText = {1, 166, 1}, labelHovered = {50, 166, 50}, labelPlain = {166, 1, 1};

bool plainLabel(Rgb c) {
    return std::abs(c.r - labelPlain.r) <= 4 && std::abs(c.g - labelPlain.g) <= 4 &&
           std::abs(c.b - labelPlain.b) <= 4;
}

// The description opens while the pointer is on the "Description" label's letters as drawn, wherever
// the window lies on the screen.
TEST_F(SceneView, ShowsTheDescriptionWhileThePointerIsOnTheLabel) {
    model().scene.phase = 12; // nothing else in the scene is green
    for (PixelPoint corner : {PixelPoint{0, 0}, PixelPoint{130, 90}}) {
        window->position(corner.x, corner.y);
        Fl::check();
        Fl::e_x_root = Fl::e_y_root = -5000;
        // In the lower-left corner, left of A's red ring.
        const InkBounds label = inkBoundsWhere(renderView(*window->scene), 0, 160, 140, 50, plainLabel);
        ASSERT_GT(label.count, 300) << "the red label";
        for (const HoverPoint& point : hoverPointsAround(label)) {
            SCOPED_TRACE(testing::Message()
                         << "window at " << corner.x << "," << corner.y << ", " << point.where);
            Fl::e_x_root = window->scene->x_root() + point.x;
            Fl::e_y_root = window->scene->y_root() + point.y;
            Pixels pixels = renderView(*window->scene);
            EXPECT_EQ(window->scene->descriptionHover, point.opens);
            EXPECT_EQ(window->pointerX, Fl::e_x_root);
            EXPECT_EQ(window->pointerY, Fl::e_y_root);
            if (point.opens) {
                EXPECT_GT(pixels.countAll(descriptionText, 4), 5000);
                EXPECT_GT(pixels.countAll(labelHovered, 4), 300);
            } else {
                EXPECT_EQ(pixels.countAll(descriptionText, 4), 0);
                EXPECT_GT(pixels.countAll(labelPlain, 4), 300);
            }
        }
    }
}

// Moving the pointer over the scene repaints it, so the description follows the pointer.
TEST_F(SceneView, RepaintsWhenThePointerMoves) {
    Fl::check();
    window->scene->clear_damage();
    Fl::e_x_root = window->x_root() + 300;
    Fl::e_y_root = window->y_root() + 500;
    Fl::e_x = 300 - window->scene->x();
    Fl::e_y = 500 - window->scene->y();
    EXPECT_EQ(window->scene->handle(FL_MOVE), 1);
    EXPECT_NE(window->scene->damage(), 0);
}

} // namespace

namespace {

// The station's box and the place of its analyser.
Box stationBox(Bb84Scene& scene) {
    return around(projectInView(scene, eveStationX + 1.2, -1.8, -4), 70, 70);
}
Box stationAnalyserBox(Bb84Scene& scene) {
    return around(projectInView(scene, eveStationX + 1.6, -1.55, -2.2), 45, 45);
}
Blob stationBody(const Pixels& pixels, Box box) {
    return findHue(pixels, box, 0.35f, 0.35f, 0.8f);
}

// The station stands on the line exactly while "Eve" is lit; switched off, nothing it holds shows.
TEST_F(SceneView, ShowsTheStationOnlyWhileEveIsLit) {
    SceneState& s = model().scene;
    EveState& eve = model().eve;
    for (int phase : {0, 5, 9, 12}) {
        SCOPED_TRACE(phase);
        s.phase = phase;
        s.photonX = -10; // hidden in A's source
        s.photonState = 1;
        s.currentPosition = 3;
        eve = EveState();
        const Pixels plain = renderView(*window->scene);
        const Box box = stationBox(*window->scene);
        EXPECT_EQ(stationBody(plain, box).count, 0);

        // What a run with the station leaves behind, with the switch off again.
        eve.resentStates[3] = 2;
        eve.resent = true;
        eve.analyser.lit = true;
        eve.analyser.colour.setPreset(1);
        EXPECT_TRUE(renderView(*window->scene) == plain);

        eve.present = true;
        const Pixels withStation = renderView(*window->scene);
        EXPECT_GT(stationBody(withStation, box).count, 3000);
        // Its label, in the labels' yellow, above the box.
        const PixelPoint label = projectInView(*window->scene, eveStationX + 0.2, 0.6, -2.2);
        EXPECT_GT(findHue(withStation, {label.x - 4, label.y - 22, 56, 28}, 1, 1, 0).count, 30);
        EXPECT_EQ(findHue(plain, {label.x - 4, label.y - 22, 56, 28}, 1, 1, 0).count, 0);
    }
}

// The station's analyser lights like B's: the detector of its result, in the state's colour, turned by
// 45 degrees in the second basis; at rest both detectors are grey.
TEST_F(SceneView, LightsTheStationsDetectorForItsResult) {
    const struct {
        int state;
        Rgb lit;
        Direction litDirection, greyDirection;
    } cases[] = {
        {0, red, Direction::horizontal, Direction::vertical},
        {1, yellow, Direction::vertical, Direction::horizontal},
        {2, cyan, Direction::rising, Direction::falling},
        {3, green, Direction::falling, Direction::rising},
    };
    SceneState& s = model().scene;
    EveState& eve = model().eve;
    eve.present = true;
    s.currentPosition = 5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        measureShown(s, 0, false, 0);
        s.analyser.lit = false; // B's detector stays grey, away from the station
        eve.resentStates[5] = c.state;
        eve.analyser.lit = true;
        eve.analyser.angle = c.state >= 2 ? 45 : 0;
        eve.analyser.diagonal = c.state >= 2;
        eve.analyser.colour.setPreset(statePreset(c.state));
        expectOneDetectorLit(*window->scene, stationAnalyserBox, c.lit, c.litDirection, c.greyDirection, 40,
                             eve.analyser.lit);
    }
}

// Past the station the photon is the one it sent on: its arrow and colour are those of the state the
// station found, whatever A sent.
TEST_F(SceneView, PhotonLeavesTheStationInTheStateItFound) {
    SceneState& s = model().scene;
    EveState& eve = model().eve;
    s.phase = 5;
    s.photonX = 1.5f;
    s.photonArrow.colour.setRed(); // A sent state 0
    const struct {
        bool resent;
        int state;
        float r, g, b;
    } cases[] = {{false, 0, 1, 0, 0}, {true, 3, 0, 1, 0}, {true, 1, 1, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        eve = EveState();
        eve.present = true;
        eve.resent = c.resent;
        s.photonState = c.state;
        const Pixels pixels = renderView(*window->scene);
        const Box box = around(projectInView(*window->scene, s.photonX, -1.8, -4), 50, 60);
        EXPECT_GT(findHue(pixels, box, c.r, c.g, c.b).count, 40);
        for (const float* other : {(const float[]){1, 0, 0}, (const float[]){0, 1, 0}, (const float[]){1, 1, 0}}) {
            if (other[0] != c.r || other[1] != c.g || other[2] != c.b) {
                EXPECT_EQ(findHue(pixels, box, other[0], other[1], other[2]).count, 0);
            }
        }
    }
}

// In a run with the station, the photon is drawn in the colour of A's state up to the station and in
// that of the state the station sent on after it; the two differ wherever the station found another
// state. Panel A draws whenever the run asks, as in the program, and gives the photon A's colour.
TEST_F(SceneView, PhotonOfARunTakesTheColourOfTheStateTheStationResent) {
    const float stateHue[4][3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 1}, {0, 1, 0}}; // red, yellow, cyan, green
    struct Probe {
        const char* where;
        float photonX; // the first flight frame from here on is looked at
        bool pastStation;
        int probed = 0;
    } probes[] = {{"before the station", -6.0f, false}, {"past the station", 1.5f, true}};
    Bb84Model& m = model();
    m.eve.present = true;
    ScriptedHost host(m);
    RandomSource random;
    int resentOtherColour = 0;
    host.onFrame = [&](ScriptedHost& h) {
        const SceneState& s = m.scene;
        const RecordedFrame& f = h.frames.back();
        if (f.views & viewPanelA) renderView(*window->panelA);
        if (s.phase != 5 || f.views != viewScene) return;
        for (Probe& probe : probes) {
            if (s.photonX < probe.photonX || probe.probed > static_cast<int>(s.currentPosition)) continue;
            ++probe.probed;
            const int sent = m.panelA.sentStates[s.currentPosition];
            const int shown = probe.pastStation ? m.eve.resentStates[s.currentPosition] : sent;
            SCOPED_TRACE(testing::Message() << "photon " << s.currentPosition << " " << probe.where << ", A sent "
                                            << sent << ", the station " << m.eve.resentStates[s.currentPosition]);
            const Pixels pixels = renderView(*window->scene);
            const Box box = around(projectInView(*window->scene, s.photonX, -1.8, -4), 50, 60);
            const float* hue = stateHue[shown];
            EXPECT_GT(findHue(pixels, box, hue[0], hue[1], hue[2]).count, 40);
            for (const float* other : stateHue) {
                if (other != hue) {
                    EXPECT_EQ(findHue(pixels, box, other[0], other[1], other[2]).count, 0);
                }
            }
            resentOtherColour += probe.pastStation && shown != sent;
        }
    };
    runSeeded(m, random, host, 2718);
    for (const Probe& probe : probes)
        EXPECT_EQ(probe.probed, positionCount) << probe.where;
    EXPECT_GE(resentOtherColour, 4);
}

// A seeded run on a line with noise, the station measuring half of the photons: a photon the station
// lets pass leaves its detectors grey, one it measures lights the detector of what it found; a photon
// the noise turned carries the white mark over its path from the turn on, and no other photon does.
TEST_F(SceneView, RunShowsThePhotonsTheStationPassedAndTheNoiseTurned) {
    const Rgb white = sceneLine(1, 1, 1);
    const Rgb stateColour[4] = {red, yellow, cyan, green};
    Bb84Model& m = model();
    m.eve.present = true;
    m.eve.intercept = 0.5;
    m.line.noise = 0.2;
    ScriptedHost host(m);
    RandomSource random;
    int stationProbed = 0, beforeTurnProbed = 0, afterTurnProbed = 0, passedSeen = 0, turnedSeen = 0;
    auto markBox = [&] {
        const PixelPoint a = projectInView(*window->scene, Bb84Scene::turnMarkX - 0.7, 1.0, -4);
        const PixelPoint b = projectInView(*window->scene, Bb84Scene::turnMarkX + 0.7, -1.0, -4);
        return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    };
    host.onFrame = [&](ScriptedHost& h) {
        const SceneState& s = m.scene;
        const unsigned i = s.currentPosition;
        const unsigned views = h.frames.back().views;
        if (views & viewPanelA) renderView(*window->panelA); // gives the photon A's colour, as in the program
        if (s.phase != 5 || views != viewScene) return;
        if (s.photonX >= 1.5f && stationProbed <= static_cast<int>(i)) {
            ++stationProbed;
            SCOPED_TRACE(testing::Message() << "photon " << i << " past the station");
            const Pixels pixels = renderView(*window->scene);
            const Box box = stationAnalyserBox(*window->scene);
            EXPECT_GT(findColour(pixels, box, grey).count, 40);
            if (m.eve.passed[i]) {
                ++passedSeen;
                EXPECT_EQ(m.eve.resentStates[i], -1);
                for (Rgb c : stateColour)
                    EXPECT_EQ(findColour(pixels, box, c).count, 0);
            } else {
                ASSERT_GE(m.eve.resentStates[i], 0);
                EXPECT_GT(findColour(pixels, box, stateColour[m.eve.resentStates[i]]).count, 40);
            }
        }
        const bool afterTurn = s.analyser.lit;
        int& probed = afterTurn ? afterTurnProbed : beforeTurnProbed;
        if (s.photonX >= 2.0f && probed <= static_cast<int>(i)) {
            ++probed;
            SCOPED_TRACE(testing::Message() << "photon " << i << (afterTurn ? " after" : " before") << " the turn");
            const Pixels px = renderView(*window->scene);
            const int marked = findColour(px, markBox(), white).count;
            if (afterTurn && m.line.turned[i]) {
                ++turnedSeen;
                EXPECT_GT(marked, 40);
            } else {
                EXPECT_EQ(marked, 0);
            }
        }
    };
    runSeeded(m, random, host, 2718);
    EXPECT_EQ(stationProbed, positionCount);
    EXPECT_EQ(beforeTurnProbed, positionCount);
    EXPECT_EQ(afterTurnProbed, positionCount);
    // The seed's draws: some photons of each kind, so that every branch above was looked at.
    int passed = 0, turned = 0;
    for (int i = 0; i < positionCount; ++i) {
        passed += m.eve.passed[i];
        turned += m.line.turned[i];
    }
    EXPECT_EQ(passedSeen, passed);
    EXPECT_EQ(turnedSeen, turned);
    EXPECT_GE(passed, 5);
    EXPECT_LE(passed, positionCount - 5);
    EXPECT_GE(turned, 2);
}

} // namespace
