#include "open_window.h"
#include "protocol_host.h"
#include "underline_reading.h"
#include "view_probe.h"

#include "support/colour_vision.h"

#include "toolkit/projector_mode.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A cross over a filled cell: along both diagonals, away from the middle where the bit is, pixels much
// darker than the fill, which still shows along the cell's left and right edges.
bool crossedOut(const GreyPicture& g, Box cell) {
    double fill = 255;
    for (int y : {cell.y + cell.h / 4, cell.y + 3 * cell.h / 4}) // clear of the strike, across the middle
        fill = std::min({fill, g.at(cell.x + 2, y), g.at(cell.x + cell.w - 3, y)});
    if (fill < 30) return false;
    int dark = 0, probes = 0;
    for (int diagonal = 0; diagonal < 2; ++diagonal)
        for (double t : {0.12, 0.2, 0.8, 0.88}) {
            ++probes;
            const int x = cell.x + static_cast<int>(t * (cell.w - 1));
            const int yDown = cell.y + static_cast<int>(t * (cell.h - 1));
            const int y = diagonal ? cell.y + cell.h - 1 - (yDown - cell.y) : yDown;
            double darkest = 255;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    darkest = std::min(darkest, g.at(x + dx, y + dy));
            dark += darkest < fill / 3;
        }
    return dark == probes;
}

// Pixels of the box bright in `before` and not in `after`: what something drawn between them hid.
int hiddenIn(const GreyPicture& after, const GreyPicture& before, Box box) {
    int n = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x)
            n += before.at(x, y) > 200 && after.at(x, y) <= 200;
    return n;
}

// Pixels of the box bright in `after` and not in `before`, away from the rows `allowed` (top and
// bottom included).
int addedOutside(const GreyPicture& after, const GreyPicture& before, Box box, int allowedTop, int allowedBottom) {
    int n = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x)
            n += after.at(x, y) > 200 && before.at(x, y) <= 200 && (y < allowedTop || y > allowedBottom);
    return n;
}

// Table frame offset in the panel's model units, and the rows' baselines.
constexpr double tableX = -5.24, tableY = 5.7, headerY = -1.6, keyY = -10.9;

// Where the marks of a panel's cells lie on the screen (right after the panel's render).
struct CellPlaces {
    Box numberMark, keyMark, keyCell;
    int strikeRow; // where a compared bit's strike runs
};
CellPlaces placesOf(Fl_Gl_Window& panel, int k, float keySlide) {
    auto at = [&panel](double x, double y) { return projectInView(panel, tableX + x, tableY + y, 0.02); };
    auto zone = [&](double left, double right, double baseline) {
        const PixelPoint a = at(left, baseline - 0.2), b = at(right, baseline - 0.5);
        return Box{a.x - 1, a.y, b.x - a.x + 3, b.y - a.y};
    };
    const double number = keyTable::headerX[k], bit = keyTable::columnX[k];
    const double key = keyY + keySlide;
    const PixelPoint cellTop = at(0.35 * k + 0.03, -9.3 + keySlide),
                     cellBottom = at(0.35 * (k + 1) - 0.03, -11.5 + keySlide);
    return {zone(number - 0.03, number + (k < 9 ? 0.21 : 0.3), headerY),
            zone(bit - 0.03, bit + 0.21, key),
            {cellTop.x + 1, cellTop.y + 1, cellBottom.x - cellTop.x - 2, cellBottom.y - cellTop.y - 2},
            at(bit, -10.45 + keySlide).y};
}

struct ProjectorMarks : OpenBb84Window {
    void TearDown() override {
        projectorMode::setForThisRun(false);
        OpenBb84Window::TearDown();
    }

    // A whole run with the station on the line in which some compared bits differ and some agree.
    void runWithDifferingBits() {
        Bb84Model& m = model();
        for (std::uint32_t seed = 4711; seed < 4711 + 200; ++seed) {
            m = Bb84Model();
            m.eve.present = true;
            ScriptedHost host(m);
            RandomSource random;
            runSeeded(m, random, host, seed);
            if (m.check.differing > 0 && m.check.differing < m.check.compared) break;
        }
    }
};

// After a run with the station, in projector mode, each kept position's number has a solid bar under
// it and each dropped one a dashed bar; each key bit left has a solid bar, and each compared bit that
// differs a dark cross over its red cell, the bit whole on top. The marks read in grey, and as a
// deuteranope and a protanope see the panels. With the mode off (before and after), no mark shows and
// the picture is the same; switching the mode asks the panels to draw again.
TEST_F(ProjectorMarks, EachKindOfCellCarriesItsMarkInGreyAndForColourBlindEyes) {
    runWithDifferingBits();
    const Bb84Model& m = model();
    ASSERT_TRUE(m.check.done);
    ASSERT_GT(m.check.differing, 0);
    ASSERT_LT(m.check.differing, m.check.compared);
    auto check = [&](auto& panel, const char* name) {
        SCOPED_TRACE(name);
        Fl::check();
        const Pixels off = renderView(panel);
        projectorMode::setForThisRun(true);
        EXPECT_TRUE(panel.damage()) << "the panel is not drawn again as the mode switches";
        const Pixels on = renderView(panel);
        std::vector<CellPlaces> places;
        for (int k = 0; k < positionCount; ++k)
            places.push_back(placesOf(panel, k, m.panelA.keySlide));
        projectorMode::setForThisRun(false);
        EXPECT_EQ(renderView(panel).differingFrom(off), 0) << "the mode off is not as before";

        int kept = 0, dropped = 0, differing = 0;
        for (const auto& eye : eyes) {
            SCOPED_TRACE(eye.name);
            const GreyPicture g = seenAs(on, eye.matrix), gOff = seenAs(off, eye.matrix);
            for (int k = 0; k < positionCount; ++k) {
                SCOPED_TRACE(testing::Message() << "position " << k + 1);
                const bool keep = m.panelA.basisRow[k].symbol == m.panelB.basisRow[k].symbol;
                const bool compared = keep && m.check.sampled[k];
                const bool differs = compared && m.check.differs[k];
                kept += keep;
                dropped += !keep;
                differing += differs;
                const CellPlaces& c = places[k];
                EXPECT_STREQ(nameOf(underlineIn(g, c.numberMark)),
                             nameOf(keep ? Underline::solid : Underline::dashed));
                if (!differs) { // a differing bit's cell is filled, under the bit too
                    EXPECT_STREQ(nameOf(underlineIn(g, c.keyMark)),
                                 nameOf(keep && !compared ? Underline::solid : Underline::none));
                    EXPECT_STREQ(nameOf(underlineIn(gOff, c.keyMark)), "none");
                }
                EXPECT_EQ(crossedOut(g, c.keyCell), differs);
                // The mark hides no pixel of the bit nor of its strike.
                EXPECT_EQ(hiddenIn(g, gOff, c.keyCell), 0);
                // The strike is a pixel thicker in the mode; nothing else bright is added.
                EXPECT_EQ(addedOutside(g, gOff, c.keyCell, c.strikeRow - 2, c.strikeRow + 2), 0);
                EXPECT_STREQ(nameOf(underlineIn(gOff, c.numberMark)), "none");
                EXPECT_FALSE(crossedOut(gOff, c.keyCell));
            }
        }
        EXPECT_GT(kept, 0);
        EXPECT_GT(dropped, 0);
        EXPECT_EQ(differing, 3 * m.check.differing);
    };
    check(*window->panelA, "panel A");
    check(*window->panelB, "panel B");
}

} // namespace
