#include "probe_view.h"
#include "support/scene_text_probe.h"
#include "toolkit/projector_scene.h"
#include "toolkit/projector_text.h"
#include "toolkit/shapes.h"
#include "toolkit/text_fit.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>

// The projector face and marks, drawn in a bare unlit view whose model units are pixels (y up).
namespace {

struct InkBox {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

// Where pixels brighter than `threshold` lie.
InkBox inkBox(const Pixels& p, int threshold = 60) {
    InkBox b;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const Rgb c = p.at(x, y);
            if (std::max({c.r, c.g, c.b}) <= threshold) continue;
            b.left = std::min(b.left, x);
            b.right = std::max(b.right, x);
            b.top = std::min(b.top, y);
            b.bottom = std::max(b.bottom, y);
        }
    return b;
}

} // namespace

// What the face measures is what it writes: the letters' ink lies within the box textBoxIn gives,
// and reaches to within a few pixels of the advance textWidth gives, for texts with capitals,
// descenders, accents and wide letters, in the labels' face and the smallest fitting one. Capitals of
// the labels' face are 20 pixels high, of the smallest face 14.
TEST(ProjectorFace, MeasuresWhatItWrites) {
    ProjectorModeOn projector;
    Probe probe(600, 120, 0, 600, 0, 120);
    const TextFace faces[] = {TextFace::times24, TextFace::helvetica18, TextFace::helvetica12};
    const char* texts[] = {"Description", "Wjgy|", "T\xC3\xA9l\xC3\xA9portation \xC3\x89", "A+", "0123"};
    for (TextFace face : faces)
        for (const char* text : texts) {
            PixelBox box;
            int width = 0, height = 0;
            const Pixels p = probe.render([&] {
                const projectorText::Faces faces;
                glColor3f(1, 1, 1);
                box = textBoxIn(face, 20, 40, text);
                width = textWidth(face, text);
                height = textHeight(face);
                drawTextIn(face, 20, 40, text);
            });
            const InkBox ink = inkBox(p);
            const std::string what = std::string(text) + " at " + std::to_string(projectorText::pixelSize(face));
            ASSERT_GE(ink.right, ink.left) << what << ": nothing drawn";
            EXPECT_GE(ink.left, box.left - 1) << what;
            EXPECT_LE(ink.right, box.left + width) << what;
            EXPECT_GE(ink.right, box.left + width - 8) << what;
            EXPECT_GE(ink.top, box.top) << what;
            EXPECT_LE(ink.bottom, box.bottom) << what;
            EXPECT_EQ(height, box.bottom - box.top) << what;
        }
    const int capitals[] = {20, 20, 14};
    for (int f = 0; f < 3; ++f) {
        const Pixels p = probe.render([&] {
            const projectorText::Faces faces;
            drawTextIn(f == 2 ? TextFace::helvetica12 : TextFace::times24, 20, 40, "HEH");
        });
        const InkBox ink = inkBox(p);
        EXPECT_NEAR(ink.bottom - ink.top + 1, capitals[f], 1) << "capitals of face " << f;
    }
}

// On any ground the letters stand out 7:1 from the black plate laid under them, whatever colour they
// are given; a colour that already does is kept as it is.
TEST(ProjectorFace, InkStandsOutSevenToOneOnItsPlate) {
    ProjectorModeOn projector;
    Probe probe(200, 80, 0, 200, 0, 80);
    const float grounds[][3] = {{0, 0, 0}, {0, 0.8f, 0}, {1, 1, 0}, {1, 1, 1}};
    const float inks[][3] = {{1, 0, 0}, {0, 0, 1}, {0, 0, 0}, {0.3f, 0.05f, 0.05f}, {1, 1, 0}};
    for (const auto& ground : grounds)
        for (const auto& ink : inks) {
            const Pixels p = probe.render([&] {
                glColor3fv(ground);
                glRectf(0, 0, 200, 80);
                const projectorText::Faces faces;
                glColor3fv(ink);
                drawTextIn(TextFace::times24, 30, 30, "HEH");
            });
            const std::string what = "ink " + std::to_string(ink[0]) + "," + std::to_string(ink[1]) + "," +
                                     std::to_string(ink[2]) + " on " + std::to_string(ground[0]) + "," +
                                     std::to_string(ground[1]) + "," + std::to_string(ground[2]);
            const int baseline = 80 - 1 - 30;
            const PixelBox letters = capitalRows({30, baseline}, projectorText::width(TextFace::times24, "HEH"));
            const TextOnGround t = textOnGround(p, letters);
            EXPECT_GT(t.inkPixels, 100) << what;
            EXPECT_GE(t.contrast, 7.0) << what;
            const Rgb plate = p.at(letters.left - 2, baseline - 5);
            EXPECT_EQ(plate.r + plate.g + plate.b, 0) << what << ": the plate is black";
        }
    // Yellow stands out from black already: its letters keep it.
    const Pixels yellow = probe.render([] {
        const projectorText::Faces faces;
        glColor3f(1, 1, 0);
        drawTextIn(TextFace::times24, 30, 30, "HEH");
    });
    EXPECT_GT(yellow.countAll({255, 255, 0}, 0), 100);
}

// A view that holds no Faces writes the design's face in projector mode too, pixel for pixel.
TEST(ProjectorFace, AViewThatDoesNotTakeItKeepsTheDesignFace) {
    Probe probe(300, 60, 0, 300, 0, 60);
    auto draw = [] {
        drawText24(10, 20, "Description");
        drawText18(150, 20, "0123");
    };
    const Pixels off = probe.render(draw);
    ProjectorModeOn projector;
    EXPECT_EQ(probe.render(draw).differingFrom(off), 0);
    EXPECT_NE(probe.render([&] {
                  const projectorText::Faces faces;
                  draw();
              }).differingFrom(off),
              0);
}

// Lines the design draws thinner than 3 pixels are 3 wide in projector mode; wider ones keep their
// width: a table's half-pixel rules and its 2.6-pixel frame, and arrows 1 and 5 pixels wide.
TEST(ProjectorLines, LinesThinnerThanThreePixelsAreThreeWide) {
    Probe probe(200, 200, -10, 10, -10, 10);
    // Pixels lit along a row across a vertical line at x = 0 or 5 (`column` 100 or 150), in a view of 10
    // pixels a unit.
    auto across = [](const Pixels& p, int row, int column) {
        int n = 0;
        for (int x = column - 10; x <= column + 10; ++x)
            n += p.lit(x, row, 1, 1) ? 1 : 0;
        return n;
    };
    struct Case {
        const char* name;
        std::function<void()> draw;
        int row, column;
        int design, projector;
    };
    PolarizationArrow arrow;
    TableGrid grid;
    const Case cases[] = {
        {"arrow 1 wide", [&] { arrow.drawStraight(5, 1, 0.01f); }, 100, 100, 1, 3},
        {"arrow 5 wide", [&] { arrow.drawStraight(5, 5, 0.01f); }, 100, 100, 5, 5},
        // The rule between the table's first and second columns (half a pixel wide) runs down from
        // y = 5 at x = 5.
        {"table rule", [&] {
             glTranslatef(0, 5, 0);
             grid.draw(2, 4, 200, false);
         }, 110, 150, 1, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(across(probe.render(c.draw), c.row, c.column), c.design) << c.name << ", design";
        ProjectorModeOn projector;
        EXPECT_EQ(across(probe.render(c.draw), c.row, c.column), c.projector) << c.name << ", projector mode";
    }
}

// The marks are drawn in the view's pixels around their point: a disc 16 pixels across, a ring 30
// across with a hole, in the colour given, lightened until it stands out 4.5:1 from black.
TEST(ProjectorLampMarks, DiscAndRingAreTheirSizeAroundTheirPoint) {
    Probe probe(100, 100, 0, 100, 0, 100);
    const float blue[3] = {0, 0, 1};
    const Pixels disc = probe.render([&] { projectorScene::drawMark(projectorScene::Mark::disc, 50, 50, 0, blue); });
    const InkBox d = inkBox(disc, 20);
    EXPECT_EQ(d.right - d.left + 1, projectorScene::discDiameter);
    EXPECT_EQ(d.bottom - d.top + 1, projectorScene::discDiameter);
    EXPECT_NEAR((d.left + d.right) / 2.0, 49.5, 1);
    EXPECT_NEAR((d.top + d.bottom) / 2.0, 49.5, 1);
    EXPECT_GE(contrastOf(disc.at(50, 50), {0, 0, 0}), 4.5);
    EXPECT_GT(disc.at(50, 50).b, disc.at(50, 50).r) << "still blue";
    const float white[3] = {1, 1, 1};
    const Pixels ring = probe.render([&] { projectorScene::drawMark(projectorScene::Mark::ring, 50, 50, 0, white); });
    const InkBox r = inkBox(ring, 20);
    EXPECT_EQ(r.right - r.left + 1, projectorScene::ringDiameter);
    EXPECT_EQ(r.bottom - r.top + 1, projectorScene::ringDiameter);
    EXPECT_EQ(ring.lit(45, 45, 10, 10), 0) << "the ring's hole";
}
