#include "support/random_steps.h"
#include "bell/bell_measurement.h"
#include "quantum_statistics.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numeric>

namespace {

struct IntervalCase {
    const char* name;
    double r;
    int angleDifference;
    int outcome;
};

// s = sin^2 and c = cos^2 of the angle: 30 degrees gives s = 1/4, c = 3/4; 60 degrees s = 3/4, c = 1/4.
// The program's degree factor moves the edges by a few ulps, so the cases lie just off them.
const IntervalCase intervalCases[] = {
    {"equal settings, low fraction: + -", 0.0, 0, 1},
    {"equal settings, just below 1/2: + -", 0.4999, 0, 1},
    {"equal settings, 1/2: - +", 0.5, 0, 2},
    {"equal settings, just below 1: - +", 0.9999, 0, 2},
    {"30 degrees, 0: + +", 0.0, 30, 0},
    {"30 degrees, below 1/8: + +", 0.1249, 30, 0},
    {"30 degrees, above 1/8: - -", 0.1251, 30, 3},
    {"30 degrees, above 1/4: + -", 0.2501, -30, 1},
    {"30 degrees, below 5/8: + -", 0.6249, 30, 1},
    {"30 degrees, above 5/8: - +", 0.6251, 30, 2},
    {"60 degrees, below 3/8: + +", 0.3749, 60, 0},
    {"60 degrees, above 3/8: - -", 0.3751, -60, 3},
    {"60 degrees, above 3/4: + -", 0.7501, 60, 1},
    {"60 degrees, above 7/8: - +", 0.8751, 60, 2},
    // The source's fraction reaches 1 and a little above: the last interval takes it.
    {"equal settings, fraction 1: - +", 1.0, 0, 2},
    {"60 degrees, above 1: - +", 1.00003, 60, 2},
    {"30 degrees, at s + c: - +", 1.0, 30, 2},
    {"-60 degrees, largest fraction: - +", 4294967295.0 / 4294836224.0, -60, 2},
};

TEST(DecideOutcome, FourIntervalsCoverEveryFraction) {
    for (const IntervalCase& c : intervalCases)
        EXPECT_EQ(bell::decideOutcome(c.r, c.angleDifference), c.outcome) << c.name;
}

TEST(DecideOutcome, UsesTheProgramsDegreeFactor) {
    // With the correctly rounded pi/180, sin^2(30 degrees) / 2 lies a few ulps away; the interval edge
    // between "+ +" and "-  -" follows the program's own factor.
    const double s = std::pow(std::sin(30 * bell::degreeFactor), 2);
    EXPECT_EQ(bell::decideOutcome(std::nextafter(s / 2, 0.0), 30), 0);
    EXPECT_EQ(bell::decideOutcome(s / 2, 30), 3);
}

TEST(InequalityIndex, OnlyThePlusPlusCellsOfTheFormula) {
    EXPECT_EQ(bell::inequalityIndex(0, 2, 0), 0); // N(A+,C+)
    EXPECT_EQ(bell::inequalityIndex(1, 2, 0), 1); // N(B+,C+)
    EXPECT_EQ(bell::inequalityIndex(0, 1, 0), 2); // N(A+,B+)
    EXPECT_EQ(bell::inequalityIndex(2, 0, 0), -1);
    EXPECT_EQ(bell::inequalityIndex(0, 2, 1), -1);
    EXPECT_EQ(bell::inequalityIndex(1, 1, 0), -1);
}

TEST(BellMeasurement, DrawsFractionThenTheTwoSettingsInOrder) {
    BellMeasurement m;
    m.randomSource.setRange(3);
    m.randomSource.setState(20240611u);
    RandomSource replay;
    replay.setRange(3);
    replay.setState(20240611u);
    int previousValue = 0; // a new source's value
    for (int trial = 0; trial < 50; ++trial) {
        m.runTrial();
        replay.nextFraction();
        replay.next();
        const int second = replay.value();
        replay.next();
        EXPECT_EQ(m.setting1, previousValue) << "trial " << trial;
        EXPECT_EQ(m.setting2, second) << "trial " << trial;
        EXPECT_EQ(m.angleDifference, (m.setting1 - m.setting2) * 30);
        EXPECT_EQ(m.trialCode, m.setting1 * 100 + m.setting2 * 10 + m.outcome);
        previousValue = replay.value();
    }
    EXPECT_EQ(m.randomSource.state(), replay.state()) << "three draws per trial";
}

TEST(BellMeasurement, FirstTrialOfANewMeasurementHasSettingA) {
    for (int round = 0; round < 5; ++round) {
        BellMeasurement m;
        m.startSeries();
        m.randomSource.setState(777u * round + 1);
        m.runTrial();
        EXPECT_EQ(m.setting1, 0);
    }
}

// The largest generator states give a fraction above 1; such a trial still lands in one cell.
TEST(BellMeasurement, AFractionAboveOneIsCountedInOneCell) {
    for (std::uint32_t target : {std::numeric_limits<std::uint32_t>::max(), 4294836224u, 4294967000u}) {
        BellMeasurement m;
        m.randomSource.setRange(3);
        m.randomSource.setState(99u);
        m.runTrial();
        int before[3][3][4];
        std::copy(&m.counts[0][0][0], &m.counts[0][0][0] + 36, &before[0][0][0]);

        m.randomSource.setState(randomSteps::before(target));
        m.runTrial();
        EXPECT_GE(m.randomSource.fraction(), 1.0f) << target;
        EXPECT_EQ(m.outcome, 2) << target;
        EXPECT_EQ(m.counts[m.setting1][m.setting2][2], before[m.setting1][m.setting2][2] + 1) << target;
        EXPECT_EQ(std::accumulate(&m.counts[0][0][0], &m.counts[0][0][0] + 36, 0),
                  std::accumulate(&before[0][0][0], &before[0][0][0] + 36, 0) + 1)
            << target;
        EXPECT_EQ(m.trialCode, m.setting1 * 100 + m.setting2 * 10 + 2);
    }
}

// A series is decided by its seed alone: what the previous series' last draw left is not carried over.
TEST(BellMeasurement, StartSeriesZeroesTheCountsAndStartsFromItsSeedAlone) {
    BellMeasurement m;
    m.randomSource.setRange(3);
    do
        m.runTrial();
    while (m.randomSource.value() == 0);
    m.startSeries();
    int total = 0;
    for (auto& row : m.counts)
        for (auto& cell : row)
            for (int count : cell)
                total += count;
    EXPECT_EQ(total, 0);
    EXPECT_EQ(m.randomSource.value(), 0);
    EXPECT_EQ(m.randomSource.state(), m.randomSource.seed());
}

// Long series from fixed seeds: every settings pair against the quantum prediction.
class QuantumPredictions : public testing::TestWithParam<std::uint32_t> {};

TEST_P(QuantumPredictions, EveryPairMatchesSinAndCosSquaredOverTwo) {
    constexpr int trials = 300000;
    BellMeasurement m;
    m.randomSource.setRange(3);
    m.randomSource.setState(GetParam());
    for (int n = 0; n < trials; ++n)
        m.runTrial();

    int total = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int(&cell)[4] = m.counts[i][j];
            for (int count : cell)
                total += count;
            int cells = 0;
            const double chi2 = chiSquare(
                cell, [&](int k) { return predictedProbability(i, j, k); }, cells);
            EXPECT_LT(chi2, pOneInAThousand.forCells(cells)) << "settings " << i << j;
            if (i == j) {
                EXPECT_EQ(cell[0], 0) << "equal settings never give + +";
                EXPECT_EQ(cell[3], 0) << "equal settings never give -  -";
            }
            // The same bound rejects a formula with sine and cosine exchanged.
            if (i != j) {
                const double wrong = chiSquare(
                    cell, [&](int k) { return predictedProbability(i, j, k ^ 1); }, cells);
                EXPECT_GT(wrong, pOneInAThousand.forCells(cells)) << "settings " << i << j;
            }
        }
    EXPECT_EQ(total, trials); // every trial in exactly one cell, fractions of 1 and above included

    const int left = m.counts[0][2][0];
    const int right = m.counts[1][2][0] + m.counts[0][1][0];
    EXPECT_GT(left, right);
    // n/24 against 2n/72: the left side exceeds the right by about half.
    EXPECT_NEAR(static_cast<double>(left) / right, 1.5, 0.1);
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, QuantumPredictions, testing::Values(1u, 31337u, 2718281828u));

} // namespace

namespace {

// The generator stepped `steps` times from `seed`.
std::uint32_t stepped(std::uint32_t seed, long steps) {
    RandomSource replay;
    replay.setState(seed);
    for (long i = 0; i < steps; ++i)
        replay.nextFraction();
    return replay.state();
}

// Three draws a trial at full visibility, in both inequalities, and one more below it: the draw that
// decides whether the pair is the singlet (a noise pair's results come from the same draw).
TEST(BellVisibility, OneMoreDrawATrialOnlyBelowFullVisibility) {
    const struct {
        bell::Inequality inequality;
        double visibility;
        int draws;
    } cases[] = {{bell::Inequality::threeSettings, 1.0, 3},
                 {bell::Inequality::threeSettings, 0.8, 4},
                 {bell::Inequality::threeSettings, 0.0, 4},
                 {bell::Inequality::chsh, 1.0, 3},
                 {bell::Inequality::chsh, 0.6, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "visibility " << c.visibility << ", CHSH "
                                        << (c.inequality == bell::Inequality::chsh));
        BellMeasurement m;
        m.randomSource.setRange(3);
        m.randomSource.setState(4711u);
        m.visibility = c.visibility;
        m.inequality = c.inequality;
        for (int n = 0; n < 100; ++n)
            m.runTrial();
        EXPECT_EQ(m.randomSource.state(), stepped(4711u, 100L * c.draws));
    }
}

TEST(BellVisibility, NoiseGivesEachOutcomeAQuarterOfTheDraws) {
    const struct {
        double u;
        int outcome;
    } cases[] = {{0.0, 0}, {0.2499, 0}, {0.25, 1}, {0.4999, 1}, {0.5, 2}, {0.7499, 2}, {0.75, 3}, {0.9999, 3},
                 // Out of [0, 1), rounding aside, still an outcome.
                 {1.0, 3}, {-1e-12, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(bell::noiseOutcome(c.u), c.outcome) << c.u;
}

// The counts add up to the trials run, in every cell each trial lands in exactly one; CHSH trials only
// in the four columns of its two settings per detector.
TEST(BellVisibility, CountsAddUpToTheTrialsPerformed) {
    const struct {
        bell::Inequality inequality;
        double visibility;
    } modes[] = {{bell::Inequality::threeSettings, 1.0}, {bell::Inequality::threeSettings, 0.8},
                 {bell::Inequality::threeSettings, 0.6}, {bell::Inequality::threeSettings, 0.0},
                 {bell::Inequality::chsh, 1.0},          {bell::Inequality::chsh, 0.9},
                 {bell::Inequality::chsh, 0.0}};
    for (const auto& mode : modes)
        for (int trials : {1, 7, 20000}) {
            SCOPED_TRACE(testing::Message() << trials << " trials, visibility " << mode.visibility << ", CHSH "
                                            << (mode.inequality == bell::Inequality::chsh));
            BellMeasurement m;
            m.randomSource.setRange(3);
            m.randomSource.setState(static_cast<std::uint32_t>(trials * 97 + 5));
            m.visibility = mode.visibility;
            m.inequality = mode.inequality;
            for (int n = 0; n < trials; ++n)
                m.runTrial();
            int total = 0, outside = 0;
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    for (int k = 0; k < 4; ++k) {
                        total += m.counts[i][j][k];
                        if (i >= m.settingsPerDetector() || j >= m.settingsPerDetector()) outside += m.counts[i][j][k];
                    }
            EXPECT_EQ(total, trials);
            EXPECT_EQ(outside, 0);
        }
}

// Seeded series at partial visibility against the mixture of the singlet's predictions and white noise,
// pair by pair; the same counts reject the pure singlet, and the share of singlet pairs is the visibility.
TEST(BellVisibility, EveryPairFollowsTheMixtureOfSingletAndNoise) {
    constexpr int trials = 270000;
    for (double visibility : {0.8, 0.5, 0.0}) {
        SCOPED_TRACE(testing::Message() << "visibility " << visibility);
        BellMeasurement m;
        m.randomSource.setRange(3);
        m.randomSource.setState(27182u);
        m.visibility = visibility;
        int entangled = 0;
        for (int n = 0; n < trials; ++n) {
            m.runTrial();
            entangled += m.pairEntangled;
        }
        const double spread = std::sqrt(trials * visibility * (1 - visibility));
        EXPECT_NEAR(entangled, trials * visibility, 3 * spread + 1e-9);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                int cells = 0;
                const double chi2 = chiSquare(
                    m.counts[i][j], [&](int k) { return predictedProbability(i, j, k, visibility); }, cells);
                EXPECT_LT(chi2, pOneInAThousand.forCells(cells)) << "settings " << i << j;
                const double pure = chiSquare(
                    m.counts[i][j], [&](int k) { return predictedProbability(i, j, k); }, cells);
                // Equal settings predict two empty cells for the singlet, left out of the sum: noise fills them.
                if (i == j) EXPECT_GT(m.counts[i][j][0] + m.counts[i][j][3], 0) << "settings " << i << j;
                else EXPECT_GT(pure, pOneInAMillion.forCells(cells)) << "settings " << i << j;
            }
    }
}

} // namespace
