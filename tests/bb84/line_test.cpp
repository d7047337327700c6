// The line of the 32-photon run: the sample of kept bits A and B compare, an eavesdropper on a share of
// the photons, and noise that turns some of them.
#include "replayed_draws.h"
#include "bb84/bb84_captions.h"
#include "bb84/bb84_line.h"
#include "bb84/eavesdropper_odds.h"
#include "bb84/verdict.h"
#include "protocol_host.h"
#include "support/quiet_bb84_host.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

struct Line {
    bool eve;
    double intercept, noise;
};

struct LineRun : testing::Test {
    Bb84Model model;
    RandomSource random;
    QuietBb84Host host;
    const PanelAState& a = model.panelA;
    const PanelBState& b = model.panelB;
    const KeyCheck& check = model.check;

    void runOn(Line line, std::uint32_t seed) {
        model = Bb84Model();
        model.eve.present = line.eve;
        model.eve.intercept = line.intercept;
        model.line.noise = line.noise;
        runSeeded(model, random, host, seed);
    }
    bool kept(int i) const { return a.basisRow[i].symbol == b.basisRow[i].symbol; }
};

// Five standard deviations of a binomial proportion p over n trials.
double bound(double p, double n) {
    return 5 * std::sqrt(p * (1 - p) / n);
}

// After every whole run, with and without the station and the noise: exactly half of the kept bits,
// rounded up, were compared, and only kept bits; the differences counted are those of the compared
// bits; the key left is the kept bits not compared, and the verdict and the odds count the compared bits
// only. Over many runs the sample is the source's: each kept position, whatever its rank among the kept
// ones, is compared as often as any other.
TEST_F(LineRun, ComparesARandomHalfOfTheKeptBitsAndKeepsTheRestAsTheKey) {
    const Line lines[] = {{false, 1, 0}, {true, 1, 0}, {true, 0.5, 0.1}};
    for (const Line& line : lines) {
        SCOPED_TRACE(testing::Message()
                     << "eve " << line.eve << ", intercept " << line.intercept << ", noise " << line.noise);
        long byRank[32] = {}, runsWithRank[32] = {};
        std::set<std::vector<bool>> samplesOfSixteen;
        for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
            runOn(line, seed * 2246822519u);
            ASSERT_TRUE(check.done);
            int keptBits = 0, compared = 0, differing = 0;
            std::vector<bool> sample;
            for (int i = 0; i < positionCount; ++i) {
                if (!kept(i)) {
                    ASSERT_FALSE(check.sampled[i]) << "a dropped bit compared, position " << i;
                    continue;
                }
                ++runsWithRank[keptBits];
                byRank[keptBits] += check.sampled[i];
                ++keptBits;
                sample.push_back(check.sampled[i]);
                compared += check.sampled[i];
                const bool differs = a.keyRow[i].symbol != b.keyRow[i].symbol;
                ASSERT_EQ(check.differs[i], check.sampled[i] && differs) << "position " << i;
                differing += check.sampled[i] && differs;
            }
            ASSERT_EQ(check.kept, keptBits);
            ASSERT_EQ(check.compared, (keptBits + 1) / 2);
            ASSERT_EQ(compared, check.compared);
            ASSERT_EQ(check.differing, differing);
            ASSERT_EQ(check.keyLength(), keptBits / 2);
            if (keptBits == 16) samplesOfSixteen.insert(sample);
            if (keptBits == 0) continue;
            const std::string verdict = verdictText(check);
            const std::string counts =
                std::to_string(check.compared) + " of " + std::to_string(keptBits) + " kept bit";
            EXPECT_EQ(verdict.rfind(counts, 0), 0u) << verdict;
            // The odds count the compared bits too, except where errors on a noisy line take their place.
            if (check.noise > 0 && check.differing > 0) continue;
            const std::string power = ")^" + std::to_string(check.compared) + " = ";
            EXPECT_NE(eavesdropperOddsText(check).find(power), std::string::npos)
                << eavesdropperOddsText(check);
        }
        // A kept position of a given rank is compared with probability ceil(k/2)/k, near 1/2; the rank
        // alone decides nothing.
        for (int r = 0; r < 16; ++r) {
            SCOPED_TRACE(r);
            ASSERT_GT(runsWithRank[r], 1000);
            EXPECT_NEAR(double(byRank[r]) / runsWithRank[r], 0.52, 0.06);
        }
        EXPECT_GT(samplesOfSixteen.size(), 300u) << "the same few samples come back";
    }
}

// The key the caption gives is the kept bits that were not compared, read from A's key row.
TEST_F(LineRun, TheKeyIsTheKeptBitsNotCompared) {
    int accepted = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        runOn({false, 1, 0}, seed * 40503u);
        if (check.kept < 2) continue;
        ++accepted;
        std::string key, compared;
        for (int i = 0; i < positionCount; ++i) {
            if (!kept(i)) continue;
            ASSERT_EQ(a.keyRow[i].symbol, b.keyRow[i].symbol) << "an error without eavesdropper or noise";
            (check.sampled[i] ? compared : key) += a.keyRow[i].symbol;
        }
        ASSERT_EQ(static_cast<int>(key.size()), check.keyLength());
        const std::string caption = bb84Caption({Bb84StepKind::keyChecked, positionCount}, model);
        EXPECT_NE(caption.find(", " + key + "."), std::string::npos) << caption;
    }
    EXPECT_GT(accepted, 190);
}

// An eavesdropper on a share f of the photons measures about f of them and lets the rest go by;
// each photon she measures spoils its kept bit with probability 1/4, so the compared bits differ at
// f/4. Noise p turns about p of the photons, and without her a kept bit differs exactly where its
// photon was turned. With both, e = q (1 - p) + (1 - q) p for q = f/4.
TEST_F(LineRun, InterceptAndNoiseSpoilTheKeptBitsAtTheirRates) {
    const struct {
        Line line;
        double errorRate;
    } cases[] = {
        {{true, 0.5, 0}, 0.125}, {{true, 0.2, 0}, 0.05},
        {{false, 1, 0.1}, 0.1},  {{true, 0.6, 0.1}, 0.15 * 0.9 + 0.85 * 0.1},
        {{true, 0, 0}, 0},
    };
    constexpr int runs = 4000;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "eve " << c.line.eve << ", intercept " << c.line.intercept
                                        << ", noise " << c.line.noise);
        long photons = 0, intercepted = 0, passed = 0, turned = 0, keptBits = 0, keptErrors = 0;
        for (std::uint32_t seed = 1; seed <= runs; ++seed) {
            runOn(c.line, seed * 2654435761u);
            for (int i = 0; i < positionCount; ++i) {
                ++photons;
                const bool measured = model.eve.resentStates[i] >= 0;
                intercepted += measured;
                passed += model.eve.passed[i];
                ASSERT_EQ(model.eve.passed[i], c.line.eve && !measured)
                    << "each photon passes or is measured";
                turned += model.line.turned[i];
                if (!kept(i)) continue;
                ++keptBits;
                const bool error = a.bitRow[i].symbol != b.bitRow[i].symbol;
                keptErrors += error;
                if (!measured) {
                    ASSERT_EQ(error, model.line.turned[i]) << "an error not made by the noise";
                }
            }
        }
        const double f = c.line.eve ? c.line.intercept : 0;
        EXPECT_NEAR(double(intercepted) / photons, f, bound(f, photons));
        EXPECT_EQ(intercepted + passed, c.line.eve ? photons : 0);
        EXPECT_NEAR(double(turned) / photons, c.line.noise, bound(c.line.noise, photons));
        EXPECT_NEAR(double(keptErrors) / keptBits, c.errorRate, bound(c.errorRate, keptBits));
    }
}

// Every draw in its documented place, replayed by hand for an eavesdropper on part of the line and
// noise: per photon A's bit, whether she measures it, her basis and result, whether the noise turns
// it, B's result; then one draw per kept position for the sample.
TEST_F(LineRun, DrawsInTheFixedOrderWithAShareInterceptedAndNoise) {
    const double f = 0.5, p = 0.2;
    int passedSeen = 0, turnedSeen = 0;
    for (std::uint32_t seed : {5u, 99u, 123456u, 3000000000u}) {
        SCOPED_TRACE(seed);
        runOn({true, f, p}, seed);
        ReplayedDraws replay(seed);
        ASSERT_NO_FATAL_FAILURE(replay.expectBases(a, b));
        auto draw = [&replay] { return replay.bit(); };
        auto chance = [&replay](double q) { return replay.chance(q); };
        for (int i = 0; i < positionCount; ++i) {
            SCOPED_TRACE(i);
            const int basisA = digit(a.basisRow[i].symbol), bitA = draw();
            ASSERT_EQ(digit(a.bitRow[i].symbol), bitA);
            int state = 2 * basisA + bitA;
            if (chance(f)) {
                const int basisE = draw();
                if (basisE != basisA) state = 2 * basisE + draw();
                ASSERT_EQ(model.eve.resentStates[i], state);
            } else {
                ASSERT_TRUE(model.eve.passed[i]);
                ++passedSeen;
            }
            const bool turn = chance(p);
            ASSERT_EQ(model.line.turned[i], turn);
            turnedSeen += turn;
            if (turn) state ^= 1;
            const int basisB = digit(b.basisRow[i].symbol);
            const int bitB = basisB == state / 2 ? state % 2 : draw();
            ASSERT_EQ(digit(b.bitRow[i].symbol), bitB);
            ASSERT_EQ(b.measuredStates[i], 2 * basisB + bitB);
        }
        for (int i = 0; i < positionCount; ++i)
            if (kept(i)) replay.skipFraction();
        EXPECT_EQ(random.state(), replay.state());
    }
    EXPECT_GT(passedSeen, 20);
    EXPECT_GT(turnedSeen, 5);
}

// The sample picker takes exactly the number wanted, each set of that size equally often.
TEST(SamplePicker, TakesExactlyTheNumberWantedUniformly) {
    RandomSource random;
    random.setState(7);
    int counts[1 << 5] = {};
    constexpr int picks = 100000;
    for (int n = 0; n < picks; ++n) {
        long wanted = sampleSize(5);
        int set = 0;
        for (long remaining = 5; remaining > 0; --remaining)
            if (takeIntoSample(remaining, wanted, random)) {
                --wanted;
                set |= 1 << (5 - remaining);
            }
        ASSERT_EQ(wanted, 0);
        ++counts[set];
    }
    int sets = 0;
    for (int set = 0; set < 32; ++set) {
        if (counts[set] == 0) continue;
        ++sets;
        EXPECT_EQ(__builtin_popcount(set), 3);
        EXPECT_NEAR(counts[set] / double(picks), 0.1, bound(0.1, picks)); // C(5, 3) = 10 sets
    }
    EXPECT_EQ(sets, 10);
    EXPECT_EQ(sampleSize(0), 0);
    EXPECT_EQ(sampleSize(1), 1);
    EXPECT_EQ(sampleSize(16), 8);
    EXPECT_EQ(sampleSize(17), 9);
}

} // namespace
