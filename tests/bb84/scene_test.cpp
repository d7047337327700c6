#include "open_window.h"
#include "support/hover_points.h"
#include "view_probe.h"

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
        Pixels pixels = renderView(*window->scene);
        const Box box = analyserBox(*window->scene);
        const Blob lit = findColour(pixels, box, c.lit);
        const Blob dark = findColour(pixels, box, grey);
        EXPECT_GT(lit.count, 100);
        EXPECT_GT(dark.count, 100);
        EXPECT_EQ(directionOf(lit), c.litDirection);
        EXPECT_EQ(directionOf(dark), c.greyDirection);
        for (Rgb other : {red, yellow, cyan, green}) {
            if (other.r != c.lit.r || other.g != c.lit.g || other.b != c.lit.b) {
                EXPECT_LT(findColour(pixels, box, other).count, lit.count / 10);
            }
        }

        model().scene.analyser.lit = false; // before the photon reaches B both stay grey
        pixels = renderView(*window->scene);
        EXPECT_LT(findColour(pixels, box, c.lit).count, lit.count / 10);
        EXPECT_GT(findColour(pixels, box, grey).count, dark.count * 3 / 2);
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
