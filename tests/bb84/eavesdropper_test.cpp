#include "replayed_draws.h"
#include "bb84/verdict.h"
#include "protocol_host.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// A host that only counts frames, for runs by the thousand.
class QuietHost : public RunHost {
  public:
    void frame(unsigned) override { ++frames; }
    void requestRedraw(unsigned) override {}
    bool runMustEnd() override { return false; }
    double speed() override { return 1.0; }
    void waitForMotion() override {}
    long frames = 0;
};

struct Eavesdropping : testing::Test {
    Bb84Model model;
    RandomSource random;
    const PanelAState& a = model.panelA;
    const PanelBState& b = model.panelB;
    const EveState& eve = model.eve;

    void runWith(bool evePresent, std::uint32_t seed, RunHost& host) {
        model = Bb84Model();
        model.eve.present = evePresent;
        runSeeded(model, random, host, seed);
    }
};

// Every decision replayed from the seed: A's and B's bases as without the station, then per photon
// A's bit, the station's basis, the station's result where its basis is not A's, and B's result where
// B's basis is not the station's. The station resends what it found; B reads the resent photon.
TEST_F(Eavesdropping, InterceptsAndResendsByTheRules) {
    QuietHost host;
    int branches[2][2] = {}; // [station in A's basis][B in the station's basis]
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        runWith(true, seed * 2246822519u, host);
        ReplayedDraws replay(seed * 2246822519u);
        ASSERT_NO_FATAL_FAILURE(replay.expectBases(a, b));
        auto draw = [&replay] { return replay.bit(); };
        int kept = 0, compared = 0, differing = 0;
        for (int i = 0; i < positionCount; ++i) {
            SCOPED_TRACE(i);
            const int basisA = digit(a.basisRow[i].symbol), basisB = digit(b.basisRow[i].symbol);
            const int bitA = draw();
            ASSERT_EQ(digit(a.bitRow[i].symbol), bitA);
            ASSERT_EQ(a.sentStates[i], 2 * basisA + bitA);
            const int basisE = draw();
            const int bitE = basisE == basisA ? bitA : draw();
            ASSERT_EQ(eve.resentStates[i], 2 * basisE + bitE);
            const int bitB = basisB == basisE ? bitE : draw();
            ASSERT_EQ(digit(b.bitRow[i].symbol), bitB);
            ASSERT_EQ(b.measuredStates[i], 2 * basisB + bitB);
            ++branches[basisE == basisA][basisB == basisE];
            if (basisA == basisB) {
                ++kept;
                compared += model.check.sampled[i];
                differing += model.check.sampled[i] && bitA != bitB;
                EXPECT_EQ(model.check.differs[i], model.check.sampled[i] && bitA != bitB);
            } else {
                EXPECT_FALSE(model.check.sampled[i]);
                EXPECT_FALSE(model.check.differs[i]);
            }
        }
        for (int k = 0; k < kept; ++k) // the sample: one draw per kept position
            replay.skipFraction();
        EXPECT_EQ(random.state(), replay.state());
        EXPECT_TRUE(model.check.done);
        EXPECT_EQ(model.check.kept, kept);
        EXPECT_EQ(compared, (kept + 1) / 2);
        EXPECT_EQ(model.check.compared, compared);
        EXPECT_EQ(model.check.differing, differing);
        EXPECT_FALSE(eve.analyser.lit);
    }
    for (auto& row : branches)
        for (int n : row)
            EXPECT_GT(n, 1500);
}

// Per kept bit the station chose the other basis with probability 1/2, and then B's result is a coin
// toss: errors in 1/4 of the compared bits. Without it the kept bits agree exactly. Either way about
// half of the 32 positions are kept, and half of those, rounded up, are compared. With the station an
// error-free sample (the station unseen) has probability (3/4)^ceil(kept/2), averaged over
// kept ~ Binomial(32, 1/2); comparing every kept bit would give (7/8)^32 instead, 7 times less.
TEST_F(Eavesdropping, ErrorRateOfTheComparedBitsIsAQuarterWithTheStationAndZeroWithout) {
    constexpr int runs = 20000;
    // Five standard deviations of a binomial proportion.
    auto bound = [](double p, double n) { return 5 * std::sqrt(p * (1 - p) / n); };
    double pUnseen = 0, binomial = std::pow(0.5, 32); // C(32, k) / 2^32, from k = 0
    for (int k = 0; k <= 32; ++k) {
        pUnseen += binomial * std::pow(0.75, (k + 1) / 2);
        binomial = binomial * (32 - k) / (k + 1);
    }
    EXPECT_NEAR(pUnseen, 0.1015, 0.0001); // about (3/4)^8
    for (bool present : {true, false}) {
        SCOPED_TRACE(present ? "station present" : "no station");
        QuietHost host;
        long kept = 0, compared = 0, differing = 0, unseen = 0;
        for (std::uint32_t n = 1; n <= runs; ++n) {
            runWith(present, n * 2654435761u, host);
            kept += model.check.kept;
            compared += model.check.compared;
            differing += model.check.differing;
            unseen += model.check.differing == 0;
        }
        const double meanKept = double(kept) / runs;
        EXPECT_NEAR(meanKept, 16.0, 5 * std::sqrt(8.0 / runs)); // Binomial(32, 1/2): variance 8
        // E[ceil(K/2)] = E[K]/2 + P(K odd)/2 = 8.25.
        EXPECT_NEAR(double(compared) / runs, 8.25, 5 * std::sqrt(2.25 / runs));
        if (present) {
            EXPECT_NEAR(double(differing) / compared, 0.25, bound(0.25, compared));
            EXPECT_NEAR(double(unseen) / runs, pUnseen, bound(pUnseen, runs));
        } else {
            EXPECT_EQ(differing, 0);
            EXPECT_EQ(unseen, runs);
        }
    }
}

// The frames of the protocol run without a station, derived from the exchange's bases: what a run
// must draw, frame by frame, at a given speed.
struct FlightPlan {
    double step;
    std::vector<RecordedFrame> frames;
    void add(int phase, unsigned views, unsigned position) { frames.push_back({phase, views, position}); }
};

std::vector<RecordedFrame> framesOfTheRun(const Bb84Model& m, int resetPhase, unsigned resetPosition, double speed) {
    FlightPlan plan{speed * 0.4, {}};
    const unsigned after = positionCount;
    plan.add(resetPhase, viewPanelA | viewPanelB, resetPosition); // the blank panels
    for (int k = 0; k <= positionCount; ++k)
        plan.add(2, viewPanelA, resetPosition);
    for (int k = 0; k <= positionCount; ++k)
        plan.add(4, viewPanelB, resetPosition);
    auto kept = [&m](unsigned i) { return m.panelA.basisRow[i].symbol == m.panelB.basisRow[i].symbol; };
    for (unsigned i = 0; i < after; ++i) {
        plan.add(5, viewPanelA, i); // A's bit
        plan.add(5, viewPanelA, i); // the sent state
        bool measured = false;
        for (float x = -10.0f; !(x > 7.0); x += plan.step) {
            plan.add(5, viewScene, i);
            if (x >= 4.3 && !measured) {
                measured = true;
                if (!kept(i)) plan.add(5, viewNone, i); // B's random result
            }
        }
        plan.add(5, viewScene | viewPanelB, i);
    }
    float x = 2.9f;
    for (unsigned i = 0; i < after; ++i) {
        for (; !(x < -8.7); x -= plan.step)
            plan.add(6, viewScene, i);
        x = 2.7f;
        plan.add(6, viewPanelA, i);
    }
    plan.add(7, viewPanelA, after);
    plan.add(7, viewPanelB, after);
    for (float slide = 4.625f; !(slide < 0.0); slide -= 0.1)
        plan.add(7, viewPanelA | viewPanelB, after);
    for (unsigned i = 0; i < after; ++i)
        plan.add(8, viewPanelA | viewScene, i);
    x = -8.7f;
    for (unsigned i = 0; i < after; ++i) {
        if (!kept(i)) {
            plan.add(9, viewPanelA | viewPanelB, i);
            continue;
        }
        for (; !(x > 2.7); x += plan.step)
            plan.add(9, viewScene, i);
        x = -8.7f;
        plan.add(9, viewPanelB, i);
    }
    for (unsigned i = 0; i < after; ++i)
        plan.add(10, viewPanelB | viewScene, i);
    for (unsigned i = 0; i < after; ++i)
        if (!kept(i)) plan.add(11, viewPanelA | viewPanelB, i);
    return plan.frames;
}

// What a frame shows of the scene and where the source stands, beyond its phase, views and position.
// The detector's colour counts while it is lit in a frame that draws the scene (B's random result is
// recorded in a frame of its own, before the detector takes its colour), the photon once this run has
// sent one.
struct FrameDetail {
    float photonX;
    bool lit;
    int preset;
    bool stateSet;
    int photonState;
    std::uint32_t randomState;
    bool operator==(const FrameDetail& o) const {
        return lit == o.lit && (!lit || preset == o.preset) && stateSet == o.stateSet &&
               (!stateSet || (photonState == o.photonState && photonX == o.photonX)) && randomState == o.randomState;
    }
};

bool sameRows(const KeyRows& x, const KeyRows& y) {
    for (int k = 0; k < positionCount; ++k)
        for (auto row : {&KeyRows::headerRow, &KeyRows::bitRow, &KeyRows::basisRow, &KeyRows::keyRow}) {
            const KeyCell &p = (x.*row)[k], &q = (y.*row)[k];
            if (p.symbol != q.symbol || p.colour.red() != q.colour.red() || p.colour.green() != q.colour.green() ||
                p.colour.blue() != q.colour.blue())
                return false;
        }
    return true;
}

// With the station switched off the run is the exchange without it: the frames the protocol asks for,
// in order, and the same draws, frames and rows whether or not a run with the station came before.
TEST_F(Eavesdropping, SwitchedOffTheRunIsTheExchangeWithoutIt) {
    for (std::uint32_t seed : {3u, 1000u, 77777u}) {
        SCOPED_TRACE(seed);
        struct Recorded {
            Bb84Model model;
            std::vector<RecordedFrame> frames;
            std::vector<FrameDetail> details;
            std::uint32_t end;
        } runs[2];
        for (int r = 0; r < 2; ++r) {
            Bb84Model& m = runs[r].model;
            ScriptedHost host(m);
            if (r == 1) { // a run with the station first, then the switch off
                m.eve.present = true;
                runSeeded(m, random, host, seed + 1);
                m.eve.present = false;
                host.frames.clear();
            }
            const int resetPhase = m.scene.phase;
            const unsigned resetPosition = m.scene.currentPosition;
            host.onFrame = [&](ScriptedHost& h) {
                const SceneState& s = m.scene;
                const bool stateSet =
                    s.phase > 5 || (s.phase == 5 && m.panelA.sentStates[s.currentPosition % positionCount] != -1);
                const bool lit = s.analyser.lit && (h.frames.back().views & viewScene);
                runs[r].details.push_back(
                    {s.photonX, lit, s.analyser.colour.preset(), stateSet, s.photonState, random.state()});
            };
            runSeeded(m, random, host, seed);
            runs[r].frames = host.frames;
            runs[r].end = random.state();

            const std::vector<RecordedFrame> expected = framesOfTheRun(m, resetPhase, resetPosition, 0.5);
            ASSERT_EQ(host.frames.size(), expected.size());
            for (std::size_t f = 0; f < expected.size(); ++f) {
                SCOPED_TRACE(f);
                ASSERT_EQ(host.frames[f].phase, expected[f].phase);
                ASSERT_EQ(host.frames[f].views, expected[f].views);
                ASSERT_EQ(host.frames[f].position, expected[f].position);
            }
            for (int k = 0; k < positionCount; ++k)
                EXPECT_EQ(m.eve.resentStates[k], -1);
            EXPECT_TRUE(m.check.done);
            EXPECT_EQ(m.check.differing, 0);
        }
        // From the frame after the blank panels on (before it, the source and the photon stand where
        // the previous run left them).
        ASSERT_EQ(runs[0].details.size(), runs[1].details.size());
        for (std::size_t f = 1; f < runs[0].details.size(); ++f)
            ASSERT_TRUE(runs[0].details[f] == runs[1].details[f]) << "frame " << f;
        EXPECT_EQ(runs[0].end, runs[1].end);
        EXPECT_TRUE(sameRows(runs[0].model.panelA, runs[1].model.panelA));
        EXPECT_TRUE(sameRows(runs[0].model.panelB, runs[1].model.panelB));
        for (int k = 0; k < positionCount; ++k) {
            EXPECT_EQ(runs[0].model.panelA.sentStates[k], runs[1].model.panelA.sentStates[k]);
            EXPECT_EQ(runs[0].model.panelB.measuredStates[k], runs[1].model.panelB.measuredStates[k]);
        }
    }
}

// No verdict for a run cut short: its key is not whole.
TEST_F(Eavesdropping, ChecksOnlyAWholeRun) {
    for (int cutPhase : {5, 8, 11}) {
        SCOPED_TRACE(cutPhase);
        model = Bb84Model();
        model.eve.present = true;
        ScriptedHost host(model);
        host.onFrame = [&](ScriptedHost& h) {
            if (model.scene.phase == cutPhase) h.returnHeld = true;
        };
        runSeeded(model, random, host, 4242);
        EXPECT_EQ(model.scene.phase, 12);
        EXPECT_FALSE(model.check.done);
        EXPECT_EQ(verdictText(model.check), "");
    }
}

// The verdict counts the compared bits, and names an eavesdropper only on a line without noise.
TEST(Verdict, SaysWhatTheComparisonFound) {
    const struct {
        int kept, compared, differing;
        double noise;
        int percent;
        const char* text;
    } cases[] = {
        {16, 8, 0, 0, 0, "8 of 16 kept bits compared, 0 differ (error rate 0 %): no errors: key accepted, 8 bits left"},
        {15, 8, 2, 0, 25,
         "8 of 15 kept bits compared, 2 differ (error rate 25 %): eavesdropper detected, key discarded"},
        {13, 7, 1, 0, 14,
         "7 of 13 kept bits compared, 1 differs (error rate 14 %): eavesdropper detected, key discarded"},
        {3, 2, 0, 0, 0, "2 of 3 kept bits compared, 0 differ (error rate 0 %): no errors: key accepted, 1 bit left"},
        {1, 1, 0, 0, 0, "1 of 1 kept bit compared, 0 differ (error rate 0 %): no errors, but no bit is left for the key"},
        {16, 8, 1, 0, 13, // 12.5 rounds up
         "8 of 16 kept bits compared, 1 differs (error rate 13 %): eavesdropper detected, key discarded"},
        {16, 8, 1, 0.05, 13,
         "8 of 16 kept bits compared, 1 differs (error rate 13 %): errors on the line, key discarded"},
        {12, 6, 0, 0.05, 0, "6 of 12 kept bits compared, 0 differ (error rate 0 %): no errors: key accepted, 6 bits left"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        KeyCheck check;
        check.done = true;
        check.kept = c.kept;
        check.compared = c.compared;
        check.differing = c.differing;
        check.noise = c.noise;
        EXPECT_EQ(errorPercent(check), c.percent);
        EXPECT_EQ(verdictText(check), c.text);
        check.eavesdropper = true; // A and B do not know whether she is there: the same words
        EXPECT_EQ(verdictText(check), c.text);
    }
    KeyCheck none;
    EXPECT_EQ(verdictText(none), "");
    none.done = true;
    EXPECT_EQ(verdictText(none), "No bases agreed: no kept bits to compare, no key");
}

} // namespace
