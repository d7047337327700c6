// The CHSH series: seeded runs of the model against the singlet's correlations, S with its standard
// error and sign, and what the lines say of them.
#include "bell/bell_chsh.h"
#include "bell/bell_measurement.h"
#include "bell/bell_significance.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

const double rootTwo = std::sqrt(2.0);

// For polarizers at angles alpha and beta the singlet gives equal results with probability
// sin^2(alpha - beta), so E = sin^2 - cos^2 = -cos 2(alpha - beta). At a = 0, a' = 45, b = 22.5,
// b' = 67.5 degrees the pairs are 22.5, 67.5, 22.5 and 22.5 degrees apart: E = -1/sqrt(2), +1/sqrt(2),
// -1/sqrt(2), -1/sqrt(2), and E(a,b) - E(a,b') + E(a',b) + E(a',b') = -2 sqrt(2). White noise gives E = 0.
struct PairPrediction {
    int setting1, setting2;
    double correlation; // at full visibility
};
const PairPrediction pairs[] = {
    {0, 0, -1 / rootTwo}, {0, 1, +1 / rootTwo}, {1, 0, -1 / rootTwo}, {1, 1, -1 / rootTwo}};

struct Series {
    BellMeasurement m;
    bell::Chsh chsh;
};

Series chshSeries(double visibility, int trials, std::uint32_t seed) {
    Series s;
    s.m.inequality = bell::Inequality::chsh;
    s.m.visibility = visibility;
    s.m.randomSource.setState(seed);
    for (int n = 0; n < trials; ++n)
        s.m.runTrial();
    s.chsh = bell::chshOf(s.m.counts);
    return s;
}

// The standard error of S for the pairs' trials: each E is the mean of products of +1 and -1 with the
// variance 1 - E^2.
double predictedSigma(const bell::Chsh& chsh, double visibility) {
    double variance = 0;
    for (const PairPrediction& p : pairs) {
        const double e = visibility * p.correlation;
        variance += (1 - e * e) / chsh.pairTrials[p.setting1][p.setting2];
    }
    return std::sqrt(variance);
}

const std::uint32_t seeds[] = {1u, 65537u, 3141592653u};

// 20,000 pairs: S = 2 sqrt(2) V within 3 standard errors, S = |the sum| with the sum at -2 sqrt(2) V,
// each pair's E at its prediction, and the standard error the counts give near the predicted one.
TEST(ChshSeries, SIsTwoRootTwoTimesTheVisibilityWithinThreeStandardErrors) {
    for (double visibility : {1.0, 0.9, 0.6})
        for (std::uint32_t seed : seeds) {
            SCOPED_TRACE(testing::Message() << "visibility " << visibility << ", seed " << seed);
            const Series s = chshSeries(visibility, 20000, seed);
            const bell::Chsh& c = s.chsh;
            ASSERT_TRUE(c.everyPair);
            EXPECT_EQ(c.trials, 20000);
            const double sigma = predictedSigma(c, visibility);
            EXPECT_NEAR(c.s, 2 * rootTwo * visibility, 3 * sigma);
            EXPECT_NEAR(c.sum, -2 * rootTwo * visibility, 3 * sigma);
            EXPECT_DOUBLE_EQ(c.s, std::fabs(c.sum));
            EXPECT_NEAR(c.sigma, sigma, 0.05 * sigma);
            EXPECT_NEAR(c.z, (c.s - 2) / c.sigma, 1e-9);
            for (const PairPrediction& p : pairs) {
                const int n = c.pairTrials[p.setting1][p.setting2];
                const double e = visibility * p.correlation;
                EXPECT_NEAR(c.correlation[p.setting1][p.setting2], e, 3 * std::sqrt((1 - e * e) / n))
                    << "pair " << p.setting1 << p.setting2;
                // Each pair is a quarter of the trials.
                EXPECT_NEAR(n, 5000, 3 * std::sqrt(20000 * 0.25 * 0.75)) << "pair " << p.setting1 << p.setting2;
            }
        }
}

// At V = 1 the four E of a fixed seed set apart: the singlet's sign, not its opposite, in every pair.
TEST(ChshSeries, EachPairHasTheSingletsSign) {
    const Series s = chshSeries(1.0, 20000, 99u);
    for (const PairPrediction& p : pairs)
        EXPECT_GT(s.chsh.correlation[p.setting1][p.setting2] * p.correlation, 0.4)
            << "pair " << p.setting1 << p.setting2;
}

// The model's predictions, from the settings' angles, against the physics above; and the visibility a
// violation needs, 1 / sqrt(2).
TEST(ChshPrediction, FollowsTheSingletAndTheVisibility) {
    for (double visibility : {1.0, 0.9, 0.6, 0.0}) {
        for (const PairPrediction& p : pairs)
            EXPECT_NEAR(bell::expectedCorrelation(p.setting1, p.setting2, visibility), visibility * p.correlation,
                        1e-12);
        EXPECT_NEAR(bell::expectedS(visibility), 2 * rootTwo * visibility, 1e-12);
    }
    EXPECT_GT(bell::chshTrialsForThreeDeviations(0.71), 0);
    EXPECT_EQ(bell::chshTrialsForThreeDeviations(0.707), 0);
    EXPECT_EQ(bell::chshTrialsForThreeDeviations(0.6), 0);
}

// The trials said to show S 3 standard deviations above 2 do so on average: over seeded series of that
// length, the mean S stands 3 of its spread above 2.
TEST(ChshPrediction, TheTrialsNeededPutSThreeSpreadsAboveTwo) {
    for (double visibility : {1.0, 0.9}) {
        SCOPED_TRACE(testing::Message() << "visibility " << visibility);
        const long long needed = bell::chshTrialsForThreeDeviations(visibility);
        ASSERT_GT(needed, 0);
        constexpr int runs = 2000;
        BellMeasurement m;
        m.inequality = bell::Inequality::chsh;
        m.visibility = visibility;
        m.randomSource.setState(2024u);
        double sum = 0, sum2 = 0;
        for (int run = 0; run < runs; ++run) {
            m.resetCounts();
            for (long long n = 0; n < needed; ++n)
                m.runTrial();
            const double s = bell::chshOf(m.counts).s;
            sum += s;
            sum2 += s * s;
        }
        const double mean = sum / runs, spread = std::sqrt(sum2 / runs - mean * mean);
        EXPECT_NEAR((mean - 2) / spread, 3.0, 0.2);
    }
}

// A small table of counts with exact correlations: a-b (N++, N+-, N-+, N--) = (1, 3, 3, 1) gives
// E = -1/2; a-b' (3, 0, 1, 4) gives 6/8; a'-b (0, 2, 2, 0) gives -1; a'-b' (2, 1, 1, 2) gives 1/3.
TEST(ChshCounts, EachPairsCorrelationAndS) {
    int counts[3][3][4] = {};
    const int table[2][2][4] = {{{1, 3, 3, 1}, {3, 0, 1, 4}}, {{0, 2, 2, 0}, {2, 1, 1, 2}}};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            for (int k = 0; k < 4; ++k)
                counts[i][j][k] = table[i][j][k];
    const bell::Chsh c = bell::chshOf(counts);
    EXPECT_EQ(c.trials, 8 + 8 + 4 + 6);
    EXPECT_TRUE(c.everyPair);
    EXPECT_DOUBLE_EQ(c.correlation[0][0], -0.5);
    EXPECT_DOUBLE_EQ(c.correlation[0][1], 0.75);
    EXPECT_DOUBLE_EQ(c.correlation[1][0], -1.0);
    EXPECT_DOUBLE_EQ(c.correlation[1][1], 1.0 / 3);
    EXPECT_DOUBLE_EQ(c.sum, -0.5 - 0.75 - 1.0 + 1.0 / 3);
    EXPECT_DOUBLE_EQ(c.s, 0.5 + 0.75 + 1.0 - 1.0 / 3);
    // The sample standard errors: (1 - E^2) / (N - 1) per pair.
    EXPECT_NEAR(c.sigma, std::sqrt(0.75 / 7 + (1 - 0.5625) / 7 + 0 + (1 - 1.0 / 9) / 5), 1e-12);

    // Without a trial of a' - b' there is no S.
    for (int k = 0; k < 4; ++k)
        counts[1][1][k] = 0;
    const bell::Chsh partial = bell::chshOf(counts);
    EXPECT_FALSE(partial.everyPair);
    EXPECT_EQ(partial.trials, 20);
}

// What the lines say: S with its standard error and z, and whether that breaks the bound of 2. The
// trials needed: n = 9 x 16 (1 - V^2 / 2) / (2 sqrt(2) V - 2)^2, a quarter of them per pair; 287.9 at
// V = 0.9, 7031.8 at 0.75, read up to two digits.
TEST(ChshLines, SayWhatSAndItsErrorMean) {
    bell::Chsh c;
    c.trials = 20000;
    c.everyPair = true;
    const struct {
        double s, sigma, visibility;
        const char* numbers;
        const char* meaning;
    } cases[] = {
        {2.8284, 0.02, 1.0,
         "S = |E(a,b) - E(a,b') + E(a',b) + E(a',b')| = 2.828,   sigma = 0.020,   z = (S - 2) / sigma = 41.42",
         "violated by 41.4 standard deviations"},
        {2.04, 0.02, 0.9,
         "S = |E(a,b) - E(a,b') + E(a',b) + E(a',b')| = 2.040,   sigma = 0.020,   z = (S - 2) / sigma = 2.00",
         "violated, not yet significant: about 290 trials would show it at 3 standard deviations"},
        {1.95, 0.03, 0.75,
         "S = |E(a,b) - E(a,b') + E(a',b) + E(a',b')| = 1.950,   sigma = 0.030,   z = (S - 2) / sigma = -1.67",
         "not violated in this run: about 7,100 trials would show it at 3 standard deviations"},
        {1.70, 0.02, 0.6,
         "S = |E(a,b) - E(a,b') + E(a',b) + E(a',b')| = 1.700,   sigma = 0.020,   z = (S - 2) / sigma = -15.00",
         "not violated: at 60 % visibility no number of trials would show it"},
        {2.05, 0.02, 0.6,
         "S = |E(a,b) - E(a,b') + E(a',b) + E(a',b')| = 2.050,   sigma = 0.020,   z = (S - 2) / sigma = 2.50",
         "violated by chance, not significant: at 60 % visibility no number of trials would show it"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.numbers);
        c.s = row.s;
        c.sigma = row.sigma;
        c.z = (row.s - 2) / row.sigma;
        const bell::ViolationLines lines = bell::chshLines(c, row.visibility);
        EXPECT_EQ(lines.numbers, row.numbers);
        EXPECT_EQ(lines.meaning, row.meaning);
    }
    c.everyPair = false;
    EXPECT_EQ(bell::chshLines(c).numbers,
              "S = |E(a,b) - E(a,b') + E(a',b) + E(a',b')| needs a trial of each of the four pairs of settings.");
    c.trials = 0;
    EXPECT_EQ(bell::chshLines(c).numbers, "");
    EXPECT_EQ(bell::chshLines(c).meaning, "");
}

// The seeded series of the table read as a student reads them: 2.83, 2.55 and 1.70, the last not
// violated.
TEST(ChshLines, SeededSeriesReadAsThePhysicsSays) {
    const struct {
        double visibility;
        const char* s;
        const char* verdict;
    } cases[] = {{1.0, "2.83", "violated by "}, {0.9, "2.55", "violated by "}, {0.6, "1.70", "not violated: "}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.s);
        const Series s = chshSeries(row.visibility, 20000, 1u);
        const bell::ViolationLines lines = bell::chshLines(s.chsh, row.visibility);
        char shown[8];
        std::snprintf(shown, sizeof shown, "%.2f", s.chsh.s);
        // Within 3 standard errors, about 0.06, of the value read.
        EXPECT_NEAR(std::atof(shown), std::atof(row.s), 0.06);
        EXPECT_EQ(lines.meaning.rfind(row.verdict, 0), 0u) << lines.meaning;
        EXPECT_NE(bell::chshExpectationLine(row.visibility).find(std::string("= ") + row.s + ";"), std::string::npos)
            << bell::chshExpectationLine(row.visibility);
    }
    EXPECT_EQ(bell::chshBoundLine(), "Quantum mechanics bounds S by 2\u221a2 \u2248 2.83 (Tsirelson's bound).");
    EXPECT_EQ(bell::chshExpectationLine(0.9),
              "Expected at 90 % visibility: S = 2\u221a2\u00b7V = 2.55; a violation needs a visibility above about "
              "71 %.");
}

} // namespace
