#include "probe_view.h"
#include "toolkit/shapes.h"

#include <FL/Fl_Window.H>
#include <GL/glut.h>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr double degree = 0.01745329252;

TEST(Helix, StoresItsParametersWithTheTruncatedVertexCount) {
    Probe probe(100, 100, -2, 2, -2, 2);
    struct Case {
        float lengthFactor;
        unsigned vertexCount;
    };
    // 0.29f lies just below 0.29, so a hundred times it truncates to 28.
    const Case cases[] = {{0.29f, 28}, {0.6f, 60}, {0.5f, 50}, {0.0f, 0}, {0.009f, 0}, {-0.3f, 0}};
    for (const Case& c : cases) {
        Helix helix;
        probe.view->lineStripOf([&] { helix.draw(9, 0.5f, c.lengthFactor, 1.5f); });
        EXPECT_EQ(helix.vertexCount, c.vertexCount) << "length factor " << c.lengthFactor;
        EXPECT_EQ(helix.pointsPerTurn, 9u);
        EXPECT_FLOAT_EQ(helix.radius, 0.5f);
        EXPECT_FLOAT_EQ(helix.pitch, 1.5f);
    }
}

// Seven points per turn step 360 / 7 = 51 whole degrees, so the strip does not close its turns.
TEST(Helix, DrawsFromTheAxisInWholeDegreeSteps) {
    Probe probe(200, 200, -2, 2, -2, 2);
    Helix helix;
    const auto strip = probe.view->lineStripOf([&] { helix.draw(7, 1.5f, 0.29f, 1.0f); });
    ASSERT_EQ(strip.size(), 29u); // the axis point and 28 on the helix
    EXPECT_NEAR(strip[0].x, 0, 1e-3);
    EXPECT_NEAR(strip[0].y, 0, 1e-3);
    EXPECT_NEAR(strip[0].z, 0, 1e-3);
    for (int i = 1; i <= 28; ++i) {
        EXPECT_NEAR(strip[i].x, 1.5 * std::cos(51 * i * degree), 2e-3) << "vertex " << i;
        EXPECT_NEAR(strip[i].y, 1.5 * std::sin(51 * i * degree), 2e-3) << "vertex " << i;
        EXPECT_NEAR(strip[i].z, i / 7.0, 2e-3) << "vertex " << i;
    }
    // After seven steps the angle is 357 degrees, not a full turn.
    EXPECT_LT(strip[7].y, -0.05);
}

TEST(Helix, TwentyPointsPerTurnMakeThreeTurnsOverFourPointEight) {
    Probe probe(200, 200, -2, 2, -2, 2);
    Helix helix;
    const auto strip = probe.view->lineStripOf([&] { helix.draw(20, 1.0f, 0.6f, 1.6f); });
    ASSERT_EQ(strip.size(), 61u);
    EXPECT_NEAR(strip[1].x, std::cos(18 * degree), 2e-3);
    EXPECT_NEAR(strip[1].y, std::sin(18 * degree), 2e-3);
    EXPECT_NEAR(strip[60].x, 1, 2e-3);
    EXPECT_NEAR(strip[60].y, 0, 2e-3);
    EXPECT_NEAR(strip[60].z, 4.8, 2e-3);
}

TEST(Helix, ZeroLengthDrawsOnlyTheAxisPoint) {
    Probe probe(100, 100, -2, 2, -2, 2);
    Helix helix;
    EXPECT_TRUE(probe.view->lineStripOf([&] { helix.draw(20, 1.0f, 0.0f, 1.0f); }).empty());
    EXPECT_EQ(helix.vertexCount, 0u);
}

// A straight arrow: shaft from -1 to 1 along y, cone heads reaching 0.7 beyond each end, drawn in
// the caller's colour.
TEST(PolarizationArrow, StraightArrowHasHeadsBeyondBothEnds) {
    Probe probe(200, 200, -2, 2, -2, 2);
    PolarizationArrow arrow;
    const Pixels pixels = probe.render([&] {
        glColor3f(1, 0, 0);
        arrow.drawStraight(1.0f, 3, 1.0f);
    });
    EXPECT_FLOAT_EQ(arrow.halfLength, 1.0f);
    EXPECT_FLOAT_EQ(arrow.lineWidth, 3.0f);
    const Rgb red{255, 0, 0};
    ProbeView& v = *probe.view;
    auto redNear = [&](double x, double y) { return pixels.count(v.column(x) - 1, v.row(y) - 1, 3, 3, red); };

    EXPECT_GT(redNear(0, 0), 0);     // the shaft
    EXPECT_GT(redNear(0, 1.6), 0);   // upper head, near its tip
    EXPECT_GT(redNear(0, -1.6), 0);  // lower head
    EXPECT_GT(redNear(0.1, 1.1), 0); // the heads are wider than the shaft
    EXPECT_GT(redNear(0.1, -1.1), 0);
    EXPECT_EQ(redNear(0.1, 0.5), 0);
    EXPECT_EQ(pixels.lit(0, 0, 200, v.row(1.75)), 0); // nothing beyond the tips
    EXPECT_EQ(pixels.lit(0, v.row(-1.75), 200, 200), 0);
    EXPECT_EQ(pixels.lit(0, 0, 200, 200), pixels.countAll(red)); // only the caller's colour
}

// The curved arrow is squeezed into a tall ellipse (0.35 x 2.2 for radius 1); its head points
// along -x, at the top of the arc when counter-clockwise, near the arc's start otherwise.
TEST(PolarizationArrow, CurvedArrowPutsItsHeadByTheSense) {
    Probe probe(200, 300, -1, 1, -3, 3);
    ProbeView& v = *probe.view;
    const Rgb green{0, 255, 0};
    for (bool counterClockwise : {true, false}) {
        PolarizationArrow arrow;
        const Pixels pixels = probe.render([&] {
            glColor3f(0, 1, 0);
            arrow.drawCurved(1.0f, 2, 1.0f, counterClockwise);
        });
        EXPECT_EQ(arrow.counterClockwise, counterClockwise);
        auto greenNear = [&](double x, double y) {
            return pixels.count(v.column(x) - 2, v.row(y) - 2, 5, 5, green);
        };
        EXPECT_GT(greenNear(0.35, 0), 0);  // the arc at 0 degrees
        EXPECT_EQ(greenNear(-0.35, 0), 0); // the gap of the arc at 180 degrees
        // Head at (-0.08, 1.0) or (-0.38, -0.9) before the squeeze; its tip 0.4 further along -x.
        const double topHead = greenNear(-0.12, 2.2), bottomHead = greenNear(-0.23, -1.98);
        if (counterClockwise) {
            EXPECT_GT(topHead, 0);
            EXPECT_EQ(bottomHead, 0);
        } else {
            EXPECT_EQ(topHead, 0);
            EXPECT_GT(bottomHead, 0);
        }
    }
}

TEST(TableGrid, StoresRowsColumnsAndTheUnit) {
    Probe probe(100, 100, -1, 3, -8.5, 0.5);
    TableGrid grid;
    probe.render([&] { grid.draw(4, 8, 12, false); });
    EXPECT_EQ(grid.rows, 4u);
    EXPECT_EQ(grid.columns, 8u);
    EXPECT_FLOAT_EQ(grid.unit, 0.6f); // size / 20, not the size
}

// draw(4, 8, 12): cells 0.3 wide and 1.98 high, W = 2.4, H = -7.92. Thin dark-green rules inside,
// a thick frame around the label column (from -0.7) and the cells, and a thick line under row 1.
TEST(TableGrid, DrawsRulesAndFrameInTheirColours) {
    Probe probe(300, 300, -1, 3, -8.5, 0.5);
    ProbeView& v = *probe.view;
    const Rgb darkGreen{0, 102, 0}, magenta{255, 0, 255}, orangeBrown{204, 102, 0};
    struct Case {
        bool highlighted;
        Rgb frame;
    };
    for (const Case& c : {Case{false, magenta}, Case{true, orangeBrown}}) {
        TableGrid grid;
        const Pixels pixels = probe.render([&] {
            glPushMatrix();
            grid.draw(4, 8, 12, c.highlighted);
            glPopMatrix();
        });
        auto near = [&](double x, double y, Rgb colour) {
            return pixels.count(v.column(x) - 1, v.row(y) - 1, 3, 3, colour);
        };
        EXPECT_GT(near(-0.7, -4, c.frame), 0);  // left edge of the label column
        EXPECT_GT(near(-0.01, -4, c.frame), 0); // between labels and cells
        EXPECT_GT(near(2.4, -4, c.frame), 0);   // right edge
        EXPECT_GT(near(1.1, 0, c.frame), 0);    // top
        EXPECT_GT(near(1.1, -7.92, c.frame), 0);
        EXPECT_GT(near(1.1, -1.98, c.frame), 0); // under the first row
        EXPECT_GT(near(-0.35, -1.98, c.frame), 0);
        EXPECT_GT(near(1.1, -3.96, darkGreen), 0); // row rules run across the label column too
        EXPECT_GT(near(-0.35, -5.94, darkGreen), 0);
        EXPECT_GT(near(0.9, -5, darkGreen), 0);                            // column rule at 3 x 0.3
        EXPECT_EQ(near(0.75, -5, darkGreen) + near(0.75, -5, c.frame), 0); // inside a cell
        EXPECT_EQ(pixels.lit(v.column(2.5), 0, 300, 300), 0);              // nothing right of W
        EXPECT_EQ(pixels.lit(0, 0, v.column(-0.8), 300), 0);               // nor left of the labels
    }
}

TEST(TableGrid, OneRowHasNoRulesButTheThickLineOnItsBottom) {
    Probe probe(300, 300, -1, 3, -8.5, 0.5);
    ProbeView& v = *probe.view;
    const Pixels pixels = probe.render([] {
        TableGrid grid;
        grid.draw(1, 8, 12, false);
    });
    const Rgb darkGreen{0, 102, 0}, magenta{255, 0, 255};
    EXPECT_GT(pixels.count(v.column(1.1) - 1, v.row(-1.98) - 1, 3, 3, magenta), 0);
    EXPECT_EQ(pixels.count(0, 0, v.column(-0.05), 300, darkGreen), 0); // no rule across the labels
    EXPECT_EQ(pixels.lit(0, v.row(-2.2), 300, 300), 0);
}

} // namespace
