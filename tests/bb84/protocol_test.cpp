#include "replayed_draws.h"
#include "support/random_steps.h"
#include "protocol_host.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

bool isRed(const PresetColour& c) {
    return c.red() == 1.0f && c.green() == 0.0f && c.blue() == 0.0f;
}
bool isGrey(const PresetColour& c) {
    return c.red() == 0.4f && c.green() == 0.4f && c.blue() == 0.4f;
}
bool isOrange(const PresetColour& c) {
    return c.red() == 1.0f && c.green() == 0.75f && c.blue() == 0.0f;
}
bool isBlack(const PresetColour& c) {
    return c.red() == 0.0f && c.green() == 0.0f && c.blue() == 0.0f;
}
bool isWhite(const PresetColour& c) {
    return c.red() == 1.0f && c.green() == 1.0f && c.blue() == 1.0f;
}

// Generator steps from one state to another, up to a limit.
int stepsBetween(std::uint32_t from, std::uint32_t to, int limit) {
    for (int n = 0; n <= limit; ++n, from = randomSteps::after(from))
        if (from == to) return n;
    return -1;
}

struct SeededRun : testing::Test {
    Bb84Model model;
    RandomSource random;
    ScriptedHost host{model};
    const PanelAState& a = model.panelA;
    const PanelBState& b = model.panelB;
};

TEST_F(SeededRun, KeepsTheInvariantsOfTheExchangeOverManySeeds) {
    int agreeing = 0, differing = 0;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE(seed);
        model = Bb84Model();
        runSeeded(model, random, host, seed * 2654435761u);
        const std::uint32_t end = random.state();
        ASSERT_EQ(model.scene.phase, 12);

        int differ = 0, kept = 0, redBases = 0;
        for (int i = 0; i < positionCount; ++i) {
            SCOPED_TRACE(i);
            const char basisA = a.basisRow[i].symbol, basisB = b.basisRow[i].symbol;
            ASSERT_TRUE(basisA == '0' || basisA == '1');
            ASSERT_TRUE(basisB == '0' || basisB == '1');
            ASSERT_TRUE(a.bitRow[i].symbol == '0' || a.bitRow[i].symbol == '1');
            ASSERT_TRUE(b.bitRow[i].symbol == '0' || b.bitRow[i].symbol == '1');
            EXPECT_EQ(a.sentStates[i], 2 * digit(basisA) + digit(a.bitRow[i].symbol));
            // B's state always lies in B's basis and matches B's bit.
            EXPECT_EQ(b.measuredStates[i], 2 * digit(basisB) + digit(b.bitRow[i].symbol));
            EXPECT_EQ(a.keyRow[i].symbol, a.bitRow[i].symbol);
            EXPECT_EQ(b.keyRow[i].symbol, b.bitRow[i].symbol);
            EXPECT_TRUE(isGrey(b.basisRow[i].colour));
            redBases += isRed(a.basisRow[i].colour);

            if (basisA == basisB) {
                EXPECT_EQ(b.bitRow[i].symbol, a.bitRow[i].symbol);
                EXPECT_EQ(b.measuredStates[i], a.sentStates[i]);
                EXPECT_TRUE(isRed(a.basisRow[i].colour));
                EXPECT_TRUE(isRed(a.headerRow[i].colour));
                EXPECT_TRUE(isRed(b.headerRow[i].colour));
                EXPECT_TRUE(isOrange(a.keyRow[i].colour));
                EXPECT_TRUE(isOrange(b.keyRow[i].colour));
                ++kept;
            } else {
                EXPECT_TRUE(isGrey(a.basisRow[i].colour));
                EXPECT_TRUE(isGrey(a.headerRow[i].colour));
                EXPECT_TRUE(isGrey(b.headerRow[i].colour));
                EXPECT_TRUE(isBlack(a.keyRow[i].colour));
                EXPECT_TRUE(isBlack(b.keyRow[i].colour));
                ++differ;
            }
        }
        EXPECT_EQ(kept, redBases);
        // The exchange's draws, then one per kept position for the sample.
        EXPECT_EQ(stepsBetween(seed * 2654435761u, end, 200), 33 + 33 + 32 + differ + kept);
        EXPECT_EQ(model.check.kept, kept);
        EXPECT_EQ(model.scene.channelLamp, 0.4f);
        EXPECT_FALSE(model.scene.analyser.lit);
        agreeing += kept;
        differing += differ;
    }
    // Both branches of the measurement were exercised, in roughly equal measure.
    EXPECT_GT(agreeing, 5000);
    EXPECT_GT(differing, 5000);
}

// The draws, replayed by hand: A's bases, one unused draw, B's bases, one unused draw, then per
// photon A's bit and, where the bases differ, B's random result; last one per kept position for the
// sample compared.
TEST_F(SeededRun, DrawsInTheFixedOrder) {
    for (std::uint32_t seed : {0u, 7u, 123456789u, 4000000000u}) {
        SCOPED_TRACE(seed);
        model = Bb84Model();
        runSeeded(model, random, host, seed);
        RandomSource replay;
        replay.setState(seed);
        replay.setRange(2);
        auto draw = [&replay] {
            replay.next();
            return static_cast<char>('0' + replay.value());
        };
        for (int i = 0; i < positionCount; ++i) {
            EXPECT_EQ(a.basisRow[i].symbol, draw());
        }
        draw();
        for (int i = 0; i < positionCount; ++i) {
            EXPECT_EQ(b.basisRow[i].symbol, draw());
        }
        draw();
        for (int i = 0; i < positionCount; ++i) {
            EXPECT_EQ(a.bitRow[i].symbol, draw());
            if (a.basisRow[i].symbol != b.basisRow[i].symbol) {
                EXPECT_EQ(b.bitRow[i].symbol, draw());
            }
        }
        for (int i = 0; i < positionCount; ++i)
            if (a.basisRow[i].symbol == b.basisRow[i].symbol) replay.nextUniform();
        EXPECT_EQ(random.state(), replay.state());
    }
}

TEST_F(SeededRun, DetectorShowsBsBasisAndResult) {
    // (B's basis, B's result) -> preset, diagonal
    struct Case {
        char basis, result;
        int preset;
        bool diagonal;
        int angle;
    };
    const Case cases[] = {
        {'0', '0', 0, false, 0}, {'0', '1', 2, false, 0}, {'1', '0', 1, true, 45}, {'1', '1', 3, true, 45}};
    int seen[4] = {};
    host.onFrame = [&](ScriptedHost& h) {
        const SceneState& s = model.scene;
        if (s.phase != 5 || !s.analyser.lit || h.frames.back().views != viewScene) return;
        const unsigned i = s.currentPosition;
        for (int c = 0; c < 4; ++c)
            if (cases[c].basis == b.basisRow[i].symbol && cases[c].result == b.bitRow[i].symbol) {
                EXPECT_EQ(s.analyser.colour.preset(), cases[c].preset);
                EXPECT_EQ(s.analyser.diagonal, cases[c].diagonal);
                EXPECT_EQ(s.analyser.angle, cases[c].angle);
                ++seen[c];
            }
    };
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        model = Bb84Model();
        runSeeded(model, random, host, seed * 40503u);
    }
    for (int c = 0; c < 4; ++c)
        EXPECT_GT(seen[c], 0) << c;
}

TEST_F(SeededRun, CountsItsFrames) {
    runSeeded(model, random, host, 99);
    // A's and B's bases: one frame per symbol and one after the row.
    EXPECT_EQ(host.count(2, viewPanelA), 33);
    EXPECT_EQ(host.count(4, viewPanelB), 33);

    // The key rows slide from 4.625 down by 0.1 a frame and rest just below 0.
    EXPECT_EQ(host.count(7, viewPanelA | viewPanelB), 47);
    EXPECT_LT(model.panelA.keySlide, -0.07f);
    EXPECT_GT(model.panelA.keySlide, -0.08f);

    // A flight at speed 0.5 takes as many frames as single-precision steps of 0.2 need to pass 7.0.
    int expected = 0;
    for (float x = -10.0f; !(x > 7.0); x += 0.5 * 0.4)
        ++expected;
    EXPECT_TRUE(expected == 85 || expected == 86) << expected;
    for (unsigned i : {0u, 13u, 31u}) {
        int flight = 0;
        for (const RecordedFrame& f : host.frames)
            flight += f.phase == 5 && f.position == i && f.views == viewScene;
        EXPECT_EQ(flight, expected) << i;
    }
    EXPECT_EQ(host.waits, 0);
}

TEST_F(SeededRun, StartsFromBlankPanels) {
    runSeeded(model, random, host, 5);
    bool checked = false;
    host.onFrame = [&](ScriptedHost&) {
        if (checked) return;
        checked = true;
        for (const KeyRows* rows : {static_cast<const KeyRows*>(&a), static_cast<const KeyRows*>(&b)})
            for (int i = 0; i < positionCount; ++i)
                for (const KeyCell* row : {rows->headerRow, rows->bitRow, rows->basisRow, rows->keyRow}) {
                    EXPECT_TRUE(isWhite(row[i].colour));
                    if (row != rows->headerRow) {
                        EXPECT_EQ(row[i].symbol, ' ');
                    }
                }
    };
    runSeeded(model, random, host, 6);
    EXPECT_TRUE(checked);
}

// Every arrow a frame could draw belongs to this run: a state is written with the bits it stands for,
// and B has none before its measurement, whatever the previous run left.
TEST_F(SeededRun, SecondRunDrawsNoStateOfTheFirst) {
    const struct {
        const char* name;
        bool firstCutShort;
    } cases[] = {{"after a whole run", false}, {"after a run cut short in its flights", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model = Bb84Model();
        host.onFrame = [&](ScriptedHost& h) {
            if (c.firstCutShort && model.scene.phase == 5 && model.scene.currentPosition == 20) h.returnHeld = true;
        };
        runSeeded(model, random, host, 31);
        host.returnHeld = false;
        int checkedFrames = 0;
        host.onFrame = [&](ScriptedHost&) {
            if (HasFailure()) return; // the first faulty frame says enough
            ++checkedFrames;
            for (int k = 0; k < positionCount; ++k) {
                SCOPED_TRACE(k);
                if (k > a.currentIndex) {
                    ASSERT_EQ(a.sentStates[k], -1);
                    ASSERT_EQ(b.measuredStates[k], -1);
                }
                if (a.sentStates[k] != -1) {
                    ASSERT_NE(a.bitRow[k].symbol, ' ');
                    ASSERT_EQ(a.sentStates[k], 2 * digit(a.basisRow[k].symbol) + digit(a.bitRow[k].symbol));
                }
                if (b.measuredStates[k] != -1) {
                    ASSERT_NE(b.bitRow[k].symbol, ' ');
                    ASSERT_EQ(b.measuredStates[k], 2 * digit(b.basisRow[k].symbol) + digit(b.bitRow[k].symbol));
                }
            }
        };
        runSeeded(model, random, host, 32);
        EXPECT_GT(checkedFrames, 2000);
        EXPECT_EQ(model.scene.phase, 12);
    }
}

// At speed 0 every flight frame is followed by a wait for events, never by another frame straight away.
TEST_F(SeededRun, WaitsAtSpeedZeroAndGoesOnWhenTheSliderMoves) {
    int flightFrames = 0;
    float stoppedAt = 0;
    host.onFrame = [&](ScriptedHost& h) {
        const RecordedFrame& f = h.frames.back();
        if (f.phase == 5 && f.position == 3 && f.views == viewScene && ++flightFrames == 10) {
            h.speedValue = 0;
            stoppedAt = model.scene.photonX;
        }
    };
    host.onWait = [&](ScriptedHost& h) {
        EXPECT_EQ(model.scene.photonX, stoppedAt);
        if (h.waits == 3) h.speedValue = 0.5; // the slider moves after three event passes
    };
    runSeeded(model, random, host, 42);
    EXPECT_EQ(host.waits, 3);
    EXPECT_EQ(model.scene.phase, 12);
    int expected = 0;
    for (float x = -10.0f; !(x > 7.0); x += 0.5 * 0.4)
        ++expected;
    // The three frames drawn at speed 0 moved nothing.
    EXPECT_EQ(flightFrames, expected + 3);
    EXPECT_EQ(model.panelA.currentIndex, 31);
}

TEST_F(SeededRun, ReturnHeldInPhaseFiveWindsTheRunDown) {
    std::size_t heldAt = 0;
    int flightFrames = 0;
    host.onFrame = [&](ScriptedHost& h) {
        const RecordedFrame& f = h.frames.back();
        if (f.phase == 5 && f.position == 4 && f.views == viewScene && ++flightFrames == 10) {
            h.returnHeld = true;
            heldAt = h.frames.size();
        }
    };
    runSeeded(model, random, host, 77);
    ASSERT_GT(heldAt, 0u);
    EXPECT_EQ(model.scene.phase, 12);

    // The flight ends at its next test; then one closing frame of the position, and the two copies
    // that phase 7 makes before its slide loop sees Return.
    ASSERT_EQ(host.frames.size(), heldAt + 3);
    const RecordedFrame& closing = host.frames[heldAt];
    EXPECT_EQ(closing.phase, 5);
    EXPECT_EQ(closing.views, unsigned(viewScene | viewPanelB));
    EXPECT_EQ(host.frames[heldAt + 1].phase, 7);
    EXPECT_EQ(host.frames[heldAt + 1].views, unsigned(viewPanelA));
    EXPECT_EQ(host.frames[heldAt + 2].phase, 7);
    EXPECT_EQ(host.frames[heldAt + 2].views, unsigned(viewPanelB));

    EXPECT_EQ(model.panelA.keySlide, 4.625f);
    EXPECT_EQ(model.panelA.currentIndex, 4);
    for (int i = 0; i < positionCount; ++i) {
        EXPECT_EQ(a.keyRow[i].symbol, a.bitRow[i].symbol);
        EXPECT_EQ(b.keyRow[i].symbol, b.bitRow[i].symbol);
        EXPECT_TRUE(isWhite(a.basisRow[i].colour)); // phase 6 compared nothing
        EXPECT_TRUE(isWhite(a.keyRow[i].colour));
        if (i > 4) {
            EXPECT_EQ(a.bitRow[i].symbol, ' ');
        }
    }
    EXPECT_EQ(model.scene.channelLamp, 0.4f);
}

} // namespace

namespace {

// What a key panel shows of the model, as its draw reads it: every cell, the arrows, the key row's
// offset and the marks of the compared and the differing bits.
std::vector<int> panelPicture(const Bb84Model& m, bool panelB) {
    const KeyRows& rows = panelB ? static_cast<const KeyRows&>(m.panelB) : m.panelA;
    const int* states = panelB ? m.panelB.measuredStates : m.panelA.sentStates;
    const int phase = m.scene.phase;
    const bool arrows = phase >= 5 && phase <= 12 && !(panelB && phase == 8);
    std::vector<int> picture;
    picture.reserve(positionCount * 18 + 2);
    const auto cell = [&picture](const KeyCell& c) {
        picture.insert(picture.end(), {c.symbol, static_cast<int>(c.colour.red() * 1000),
                                       static_cast<int>(c.colour.green() * 1000),
                                       static_cast<int>(c.colour.blue() * 1000)});
    };
    for (int k = 0; k < positionCount; ++k) {
        cell(rows.headerRow[k]);
        cell(rows.bitRow[k]);
        cell(rows.basisRow[k]);
        cell(rows.keyRow[k]);
        picture.push_back(arrows && k <= m.panelA.currentIndex ? states[k] : -1);
        picture.push_back(m.check.done && m.check.differs[k]);
        picture.push_back(m.check.done && m.check.sampled[k]);
    }
    // Blank key cells show nothing wherever they lie.
    const bool keyShown = std::any_of(rows.keyRow, rows.keyRow + positionCount, [](const KeyCell& c) { return c.symbol != ' '; });
    picture.push_back(keyShown ? static_cast<int>(m.panelA.keySlide * 1000) : 0);
    picture.push_back(m.scene.secondBasisLinear);
    return picture;
}

// A host that follows what each panel shows: a panel is drawn at a frame that names it or after a
// redraw was asked of it. At every other frame, where "Stop" may hold the run, a repaint of the panel
// (the window uncovered) would draw the model as it is then.
class RepaintWatcher : public RunHost {
  public:
    explicit RepaintWatcher(const Bb84Model& model) : model_(model) {}

    void frame(unsigned views) override {
        const unsigned drawn = views | pending_;
        pending_ = 0;
        for (int p = 0; p < 2; ++p) {
            const unsigned bit = p ? viewPanelB : viewPanelA;
            const std::vector<int> now = panelPicture(model_, p == 1);
            if (drawn & bit)
                shown_[p] = now;
            else if (now != shown_[p] && faults.size() < 10)
                faults.push_back(std::string(p ? "B" : "A") + " in phase " + std::to_string(model_.scene.phase) +
                                 " at position " + std::to_string(model_.scene.currentPosition));
        }
    }
    void requestRedraw(unsigned views) override { pending_ |= views; }
    bool runMustEnd() override { return false; }
    double speed() override { return 0.5; }
    void waitForMotion() override {}

    std::vector<std::string> faults;

  private:
    const Bb84Model& model_;
    unsigned pending_ = viewPanelA | viewPanelB;
    std::vector<int> shown_[2];
};

// A held run shows in each panel exactly what a repaint would draw: nothing the run has recorded
// waits for a later redraw.
TEST(HeldPicture, EachPanelShowsWhatTheRunRecordedAtEveryFrame) {
    for (const bool eve : {false, true})
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(std::string(eve ? "with" : "without") + " the station, seed " + std::to_string(seed));
            Bb84Model model;
            model.eve.present = eve;
            RandomSource random;
            RepaintWatcher host(model);
            runSeeded(model, random, host, seed * 2654435761u);
            for (const std::string& fault : host.faults)
                ADD_FAILURE() << "panel " << fault << " is behind the model";
        }
}

} // namespace
