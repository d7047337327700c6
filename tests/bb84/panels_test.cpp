#include "open_window.h"
#include "protocol_host.h"
#include "view_probe.h"

namespace {

// Text and lines in the key panels' light: each component c shows as 40 + 185 c.
Rgb panelLit(float r, float g, float b) {
    return {int(40 + 185 * r + 0.5f), int(40 + 185 * g + 0.5f), int(40 + 185 * b + 0.5f)};
}
const Rgb white = panelLit(1, 1, 1), orange = panelLit(1, 0.75f, 0);
// Arrow colours of the four states.
const float stateColour[4][3] = {{1, 0.5f, 0}, {1, 1, 0}, {0, 0.9f, 1}, {0, 1, 0}};
Blob findArrow(const Pixels& pixels, Box box, int state) {
    return findHue(pixels, box, stateColour[state][0], stateColour[state][1], stateColour[state][2]);
}

// Table frame offset and the rows' baselines, in the panel's model units.
constexpr double tableX = -5.24, tableY = 5.7;
constexpr double headerY = -1.6, basisY = -4.0, bitY = -6.275, keyY = -10.9;

// The box of the text drawn at a cell (must follow renderView of the panel).
Box textBox(Fl_Gl_Window& panel, double x, double y, int width = 14) {
    PixelPoint p = projectInView(panel, tableX + x, tableY + y, 0.02);
    return {p.x - 1, p.y - 19, width + 2, 22};
}

Box arrowBox(Fl_Gl_Window& panel, int k) {
    return around(projectInView(panel, -5.42 + 0.35 * (k + 1), -2.375, 0), 11, 16);
}

int colourIn(const Pixels& pixels, Box box, Rgb colour) {
    return findColour(pixels, box, colour, 8).count;
}

// Pixels bright enough to be text or an arrow (the grid lines and black text are darker).
int brightIn(const Pixels& pixels, Box box) {
    return pixels.lit(box.x, box.y, box.w, box.h, 150);
}

using PanelView = OpenBb84Window;

TEST_F(PanelView, ShowsNumbersAndNoSymbolsBeforeTheFirstRun) {
    auto check = [](auto& panel) {
        Pixels pixels = renderView(panel);
        for (int k = 0; k < positionCount; ++k) {
            SCOPED_TRACE(k);
            EXPECT_GT(colourIn(pixels, textBox(panel, keyTable::headerX[k], headerY, k < 9 ? 14 : 26), white),
                      15);
            for (double y : {basisY, bitY, keyY}) {
                EXPECT_EQ(brightIn(pixels, textBox(panel, keyTable::columnX[k], y)), 0);
            }
            EXPECT_EQ(brightIn(pixels, arrowBox(panel, k)), 0);
        }
    };
    check(*window->panelA);
    check(*window->panelB);
}

// Arrows for positions 0 to A's current one, in the state's colour and direction.
TEST_F(PanelView, DrawsArrowsUpToTheCurrentPosition) {
    Bb84Model& m = model();
    const Direction linear[4] = {Direction::horizontal, Direction::vertical, Direction::rising,
                                 Direction::falling};
    for (int k = 0; k < positionCount; ++k) {
        m.panelA.sentStates[k] = k % 4;
        m.panelB.measuredStates[k] = (k / 4) % 4;
    }
    m.panelA.currentIndex = 9;
    for (int phase : {5, 8, 11, 12}) {
        SCOPED_TRACE(phase);
        m.scene.phase = phase;
        m.scene.photonArrow.colour.setWhite();
        Pixels a = renderView(*window->panelA);
        std::vector<Box> boxesA, boxesB;
        for (int k = 0; k < positionCount; ++k)
            boxesA.push_back(arrowBox(*window->panelA, k));
        Pixels b = renderView(*window->panelB);
        for (int k = 0; k < positionCount; ++k)
            boxesB.push_back(arrowBox(*window->panelB, k));
        const bool aShows = true, bShows = phase != 8; // a finished run (12) keeps its arrows
        for (int k = 0; k < positionCount; ++k) {
            SCOPED_TRACE(k);
            const bool drawn = k <= 9;
            const Blob arrowA = findArrow(a, boxesA[k], k % 4);
            const Blob arrowB = findArrow(b, boxesB[k], (k / 4) % 4);
            EXPECT_EQ(arrowA.count > 10, aShows && drawn);
            EXPECT_EQ(arrowB.count > 10, bShows && drawn);
            if (aShows && drawn) {
                EXPECT_EQ(directionOf(arrowA), linear[k % 4]);
            }
            if (bShows && drawn) {
                EXPECT_EQ(directionOf(arrowB), linear[(k / 4) % 4]);
            }
            if (!drawn) {
                EXPECT_EQ(brightIn(a, boxesA[k]), 0);
                EXPECT_EQ(brightIn(b, boxesB[k]), 0);
            }
        }
        // The photon takes the colour of the current position's state (9 % 4 = 1: yellow).
        const PresetColour& photon = m.scene.photonArrow.colour;
        EXPECT_EQ(photon.red(), 1.0f);
        EXPECT_EQ(photon.green(), 1.0f);
        EXPECT_EQ(photon.blue(), 0.0f);
    }
    // Before the first photon there are no arrows, and the photon keeps its colour.
    m.scene.phase = 4;
    m.scene.photonArrow.colour.setWhite();
    Pixels a = renderView(*window->panelA);
    for (int k = 0; k < positionCount; ++k)
        EXPECT_EQ(brightIn(a, arrowBox(*window->panelA, k)), 0) << k;
    EXPECT_EQ(m.scene.photonArrow.colour.blue(), 1.0f);
}

// With circular polarization shown, basis-1 arrows are small curved arrows: clockwise (head low) for
// state 2, counter-clockwise (head high) for state 3, in both panels.
TEST_F(PanelView, DrawsCurvedArrowsForCircularPolarization) {
    Bb84Model& m = model();
    m.scene.phase = 5;
    m.scene.secondBasisLinear = false;
    m.panelA.currentIndex = 1;
    m.panelA.sentStates[0] = m.panelB.measuredStates[0] = 2;
    m.panelA.sentStates[1] = m.panelB.measuredStates[1] = 3;
    auto check = [](auto& panel) {
        Pixels pixels = renderView(panel);
        const Blob clockwise = findArrow(pixels, arrowBox(panel, 0), 2);
        const Blob counter = findArrow(pixels, arrowBox(panel, 1), 3);
        EXPECT_GT(clockwise.count, 10);
        EXPECT_GT(counter.count, 10);
        const PixelPoint centre0 = projectInView(panel, -5.42 + 0.35, -2.375, 0);
        const PixelPoint centre1 = projectInView(panel, -5.42 + 0.7, -2.375, 0);
        // A straight arrow is symmetric about its centre; a curved one leans towards its head.
        EXPECT_GT(clockwise.centreY - centre0.y, counter.centreY - centre1.y + 1);
    };
    check(*window->panelA);
    check(*window->panelB);
}

// A struck-through bit: a row of at least `length` pixels of the colour running across its cell, wider
// than any digit of the face (whose widest row is 12 pixels).
bool struckThrough(const Pixels& pixels, Box box, Rgb colour, int length = 18) {
    const Box wide{box.x - 8, box.y, box.w + 16, box.h};
    for (int y = wide.y; y < wide.y + wide.h; ++y) {
        int run = 0;
        for (int x = wide.x; x < wide.x + wide.w; ++x) {
            const Rgb c = pixels.at(x, y);
            const bool on = std::abs(c.r - colour.r) <= 12 && std::abs(c.g - colour.g) <= 12 &&
                            std::abs(c.b - colour.b) <= 12;
            run = on ? run + 1 : 0;
            if (run >= length) return true;
        }
    }
    return false;
}

const Rgb sampleGrey = panelLit(0.7f, 0.7f, 0.7f), errorRed = panelLit(0.8f, 0, 0);

// After a whole run without the station the kept bits split in two: half of them, rounded up, were
// compared in the open and are struck through in light grey in both panels; the rest, the key, is in
// orange, the same in both panels, and nothing else of the key row shows.
TEST_F(PanelView, ShowsTheComparedBitsStruckThroughAndTheSameOrangeKeyInBothPanelsAtTheEnd) {
    Bb84Model& m = model();
    ScriptedHost host(m);
    RandomSource random;
    runSeeded(m, random, host, 2024);
    ASSERT_TRUE(m.check.done);
    Pixels a = renderView(*window->panelA);
    std::vector<Box> keyA, numberA;
    for (int k = 0; k < positionCount; ++k) {
        keyA.push_back(textBox(*window->panelA, keyTable::columnX[k], keyY + m.panelA.keySlide));
        numberA.push_back(textBox(*window->panelA, keyTable::headerX[k], headerY, 26));
    }
    Pixels b = renderView(*window->panelB);
    int kept = 0, struck = 0, key = 0;
    for (int k = 0; k < positionCount; ++k) {
        SCOPED_TRACE(k);
        const Box box = textBox(*window->panelB, keyTable::columnX[k], keyY + m.panelA.keySlide);
        const bool keep = m.panelA.basisRow[k].symbol == m.panelB.basisRow[k].symbol;
        const bool compared = keep && m.check.sampled[k];
        kept += keep;
        struck += compared;
        key += keep && !compared;
        EXPECT_EQ(colourIn(a, keyA[k], orange) > 15, keep && !compared);
        EXPECT_EQ(colourIn(b, box, orange) > 15, keep && !compared);
        EXPECT_EQ(struckThrough(a, keyA[k], sampleGrey), compared);
        EXPECT_EQ(struckThrough(b, box, sampleGrey), compared);
        EXPECT_EQ(colourIn(a, keyA[k], errorRed), 0);
        if (keep) {
            // Same symbol in the same colour at the same place.
            for (int y = 0; y < box.h; ++y)
                for (int x = 0; x < box.w; ++x) {
                    Rgb pa = a.at(keyA[k].x + x, keyA[k].y + y), pb = b.at(box.x + x, box.y + y);
                    ASSERT_TRUE(pa.r == pb.r && pa.g == pb.g && pa.b == pb.b) << x << "," << y;
                }
            EXPECT_GT(colourIn(a, numberA[k], panelLit(1, 0, 0)), 15);
        } else {
            // Discarded bits are as black as the background: not a pixel of them shows.
            EXPECT_EQ(a.lit(keyA[k].x, keyA[k].y, keyA[k].w, keyA[k].h, 0), 0);
            EXPECT_EQ(b.lit(box.x, box.y, box.w, box.h, 0), 0);
        }
    }
    EXPECT_GT(key, 0);
    EXPECT_EQ(struck, (kept + 1) / 2);
    EXPECT_EQ(struck, m.check.compared);
    EXPECT_LT(kept, positionCount);
}

// A second run starts from empty rows: while a photon flies, B's panel shows no arrow at its position
// until B has measured it, whatever the run before measured there.
TEST_F(PanelView, SecondRunShowsNoArrowBeforeBMeasures) {
    Bb84Model& m = model();
    ScriptedHost host(m);
    RandomSource random;
    runSeeded(m, random, host, 11);
    int probed = 0;
    host.onFrame = [&](ScriptedHost& h) {
        const SceneState& s = m.scene;
        const RecordedFrame& f = h.frames.back();
        if (s.phase != 5 || f.views != viewScene || s.analyser.lit || s.currentPosition > 5) return;
        if (s.photonX < -5.0f || probed > static_cast<int>(s.currentPosition)) return; // once a flight
        ++probed;
        Pixels pixels = renderView(*window->panelB);
        for (int k = 0; k < positionCount; ++k) {
            SCOPED_TRACE(testing::Message() << "photon " << s.currentPosition << ", column " << k);
            const bool measured = k < static_cast<int>(s.currentPosition);
            EXPECT_EQ(brightIn(pixels, arrowBox(*window->panelB, k)) > 10, measured);
        }
    };
    runSeeded(m, random, host, 12);
    EXPECT_EQ(probed, 6);
}

void blank(Pixels& pixels, Box box) {
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x)
            for (int ch = 0; ch < 3; ++ch)
                pixels.rgb[3 * (static_cast<std::size_t>(y) * pixels.width + x) + ch] = 0;
}

// After a run, a repaint of a panel (the window covered and uncovered) gives back the picture its last
// frame drew, arrows included, whether the run went to its end or "Return" cut it short.
TEST_F(PanelView, FinishedPictureSurvivesRepaints) {
    const struct {
        const char* name;
        int cutAtPosition; // -1: a whole run
        int arrows;        // columns with an arrow in panel A afterwards
    } cases[] = {{"whole run", -1, positionCount}, {"cut short in the flight of photon 5", 4, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bb84Model& m = model();
        m = Bb84Model();
        ScriptedHost host(m);
        RandomSource random;
        Pixels lastA, lastB;
        host.onFrame = [&](ScriptedHost& h) {
            const RecordedFrame& f = h.frames.back();
            if (c.cutAtPosition >= 0 && f.phase == 5 && f.position == unsigned(c.cutAtPosition) &&
                m.scene.photonX > -8.0f)
                h.returnHeld = true;
            if (f.phase < 10 && !h.returnHeld) return; // only the last frames matter
            if (f.views & viewPanelA) lastA = renderView(*window->panelA);
            if (f.views & viewPanelB) lastB = renderView(*window->panelB);
        };
        runSeeded(m, random, host, 808);
        ASSERT_EQ(m.scene.phase, 12);
        ASSERT_GT(lastA.width, 0);
        ASSERT_GT(lastB.width, 0);
        // A whole run's check marks the compared cells after its last frame, asking both panels to
        // redraw: those cells change, nothing else.
        Pixels againA = renderView(*window->panelA);
        int arrows = 0;
        for (int k = 0; k < positionCount; ++k)
            arrows += findArrow(againA, arrowBox(*window->panelA, k), m.panelA.sentStates[k] & 3).count > 10;
        EXPECT_EQ(arrows, c.arrows);
        int marked = 0;
        for (int k = 0; k < positionCount; ++k)
            if (m.check.sampled[k]) {
                ++marked;
                const Box cell = textBox(*window->panelA, keyTable::columnX[k], keyY + m.panelA.keySlide);
                for (Pixels* p : {&lastA, &againA})
                    blank(*p, {cell.x - 8, cell.y, cell.w + 16, cell.h});
            }
        Pixels againB = renderView(*window->panelB);
        for (int k = 0; k < positionCount; ++k)
            if (m.check.sampled[k]) {
                const Box cell = textBox(*window->panelB, keyTable::columnX[k], keyY + m.panelA.keySlide);
                for (Pixels* p : {&lastB, &againB})
                    blank(*p, {cell.x - 8, cell.y, cell.w + 16, cell.h});
            }
        EXPECT_EQ(marked, c.cutAtPosition < 0 ? m.check.compared : 0);
        EXPECT_EQ(againA.differingFrom(lastA), 0);
        EXPECT_EQ(againB.differingFrom(lastB), 0);
    }
}

// After a run with the station, every compared bit that differs between A and B is marked in both
// panels: its key cell filled in dark red with the bit in white on it, struck through in white. Compared
// bits that agree are struck through in light grey; a kept bit that was not compared is never marked,
// even where it differs. A run without the station marks no error.
TEST_F(PanelView, MarksTheDifferingComparedBitsInBothPanels) {
    for (bool present : {true, false}) {
        SCOPED_TRACE(present ? "station present" : "no station");
        Bb84Model& m = model();
        // With the station, the first seed from 4711 on whose run has compared bits that differ, compared
        // bits that agree, and an error left among the bits not compared.
        auto uncomparedErrors = [&m] {
            int n = 0;
            for (int k = 0; k < positionCount; ++k)
                n += m.panelA.headerRow[k].colour.red() == 1.0f && !m.check.sampled[k] &&
                     m.panelA.keyRow[k].symbol != m.panelB.keyRow[k].symbol;
            return n;
        };
        for (std::uint32_t seed = 4711; seed < 4711 + 200; ++seed) {
            m = Bb84Model();
            m.eve.present = present;
            ScriptedHost host(m);
            RandomSource random;
            runSeeded(m, random, host, seed);
            if (!present || (m.check.differing > 0 && m.check.differing < m.check.compared && uncomparedErrors() > 0))
                break;
        }
        ASSERT_TRUE(m.check.done);
        if (present) {
            ASSERT_GT(m.check.differing, 0);
            ASSERT_LT(m.check.differing, m.check.compared);
            ASSERT_GT(uncomparedErrors(), 0);
        }
        int marked = 0;
        auto check = [&](auto& panel) {
            const Pixels pixels = renderView(panel);
            for (int k = 0; k < positionCount; ++k) {
                SCOPED_TRACE(k);
                const Box box = textBox(panel, keyTable::columnX[k], keyY + m.panelA.keySlide);
                const bool kept = m.panelA.basisRow[k].symbol == m.panelB.basisRow[k].symbol;
                const bool compared = kept && m.check.sampled[k];
                const bool differs = compared && m.panelA.keyRow[k].symbol != m.panelB.keyRow[k].symbol;
                EXPECT_EQ(differs, m.check.differs[k]);
                if (differs) {
                    ++marked;
                    EXPECT_GT(colourIn(pixels, box, errorRed), 150);
                    EXPECT_GT(colourIn(pixels, box, white), 15); // the bit, on the mark
                    EXPECT_TRUE(struckThrough(pixels, {box.x + 4, box.y, box.w - 8, box.h}, white, 20));
                    EXPECT_EQ(colourIn(pixels, box, orange), 0);
                } else {
                    EXPECT_EQ(colourIn(pixels, box, errorRed), 0);
                    EXPECT_EQ(colourIn(pixels, box, orange) > 15, kept && !compared);
                    EXPECT_EQ(struckThrough(pixels, box, sampleGrey), compared);
                }
            }
        };
        check(*window->panelA);
        check(*window->panelB);
        EXPECT_EQ(marked, present ? 2 * m.check.differing : 0);
    }
}

} // namespace
