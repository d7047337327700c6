/*
 * Tests the statistics of D = N(A+,C+) - N(B+,C+) - N(A+,B+) and the sentences built from them.
 * One group runs the random model from fixed seeds and compares the mean z, the spread of D or D
 * itself with the formulas, within tolerances wide enough for sampling error. The other group
 * fills the counts by hand, passes them through violationOf and compares the text exactly. Both
 * groups vary the visibility V, whose limit for a violation is 2/3.
 */
#include "bell/bell_measurement.h"
#include "bell/bell_significance.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

// Series of the model with a fixed seed: the mean z and the spread of D over `runs` series.
struct SeriesSample {
    double meanZ = 0;
    // The spread of D itself, not of z, so it grows with the number of trials and is compared with
    // trials times the variance per trial.
    double varianceOfD = 0;
};

// The seed is set once, before the loop, and the runs draw on from there. Seeding inside the loop
// would make all runs identical and the variance 0. Only the counts start afresh for each run.
SeriesSample sampleSeries(int trials, int runs, std::uint32_t seed, double visibility = 1) {
    BellMeasurement m;
    m.visibility = visibility;
    m.randomSource.setState(seed);
    m.randomSource.setRange(bell::settingCount);
    double sumZ = 0, sumD = 0, sumD2 = 0;
    for (int run = 0; run < runs; ++run) {
        m.resetCounts();
        for (int n = 0; n < trials; ++n)
            m.runTrial();
        const bell::Violation v = bell::violationOf(m.counts);
        EXPECT_EQ(v.trials, trials);
        sumZ += v.z;
        sumD += v.d;
        // Widened before multiplying, so that the square is formed in double.
        sumD2 += static_cast<double>(v.d) * v.d;
    }
    const double meanD = sumD / runs;
    // Mean of the squares minus square of the mean, divided by runs and not runs - 1; with
    // hundreds of runs the difference is far below the tolerances used.
    return {sumZ / runs, sumD2 / runs - meanD * meanD};
}

TEST(BellSignificance, CellProbabilitiesCoverEveryTrialOnce) {
    double total = 0;
    for (int i = 0; i < bell::settingCount; ++i)
        for (int j = 0; j < bell::settingCount; ++j)
            for (int k = 0; k < bell::outcomeCount; ++k)
                total += bell::cellProbability(i, j, k);
    EXPECT_NEAR(total, 1.0, 1e-12);
}

// The model's series against the formula: mean z and the spread of D that sigma stands for.
TEST(BellSignificance, MeanZOfSeededSeriesFollowsTheFormula) {
    // A single z scatters by about 1, so the mean of 400 is uncertain by about 0.05. At 3,600
    // trials the expected z is near 3.2 and the 5 % allowed is about 0.16, three times that. Fewer
    // runs would need a wider tolerance.
    const struct {
        int trials, runs;
        std::uint32_t seed;
    } cases[] = {{3600, 400, 12345u}, {9000, 300, 987654321u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.trials) + " trials");
        const SeriesSample s = sampleSeries(c.trials, c.runs, c.seed);
        EXPECT_NEAR(s.meanZ, bell::expectedZ(c.trials), 0.05 * bell::expectedZ(c.trials));
        EXPECT_NEAR(s.varianceOfD, c.trials * bell::inequalityExpectation().variance,
                    0.2 * c.trials * bell::inequalityExpectation().variance);
    }
    // About 0.053 standard deviations per square root of a trial at these settings.
    EXPECT_NEAR(bell::expectedZ(1000), 1.67, 0.02);
}

TEST(BellSignificance, TheTrialsNeededShowThreeStandardDeviationsOnAverage) {
    const struct {
        double visibility;
        std::uint32_t seed;
    } cases[] = {{1.0, 4242u}, {0.8, 5353u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "visibility " << c.visibility);
        const long long needed = bell::trialsForThreeDeviations(c.visibility);
        // Together the two bounds make the result the smallest sufficient number: it reaches 3,
        // and one trial fewer does not.
        EXPECT_GE(bell::expectedZ(needed, c.visibility), 3.0);
        EXPECT_LT(bell::expectedZ(needed - 1, c.visibility), 3.0);
        // The cast is harmless for these two visibilities, which need thousands to tens of
        // thousands of trials; the count grows without bound as V nears 2/3.
        const SeriesSample s = sampleSeries(static_cast<int>(needed), 400, c.seed, c.visibility);
        EXPECT_NEAR(s.meanZ, 3.0, 0.15);
    }
}

// With white noise the three cells of D each gain (1 - V) / 36 of the trials: D = n (3V - 2) / 72.
// Its spread per trial: D gains +1 with p(A+,C+) = (3V/8 + (1 - V)/4) / 9 and -1 with
// p(B+,C+) + p(A+,B+) = 2 (V/8 + (1 - V)/4) / 9.
TEST(BellVisibility, SeededDFollowsThreeVMinusTwoOverSeventyTwo) {
    constexpr int trials = 20000;
    // On both sides of 2/3, so the expected D changes sign: about 278 at V = 1, 111 at 0.8 and -56
    // at 0.6.
    for (double visibility : {1.0, 0.8, 0.6})
        for (std::uint32_t seed : {11u, 2718u, 4000000007u}) {
            SCOPED_TRACE(testing::Message() << "visibility " << visibility << ", seed " << seed);
            BellMeasurement m;
            m.visibility = visibility;
            m.randomSource.setRange(bell::settingCount);
            m.randomSource.setState(seed);
            for (int n = 0; n < trials; ++n)
                m.runTrial();
            const bell::Violation v = bell::violationOf(m.counts);
            EXPECT_EQ(v.trials, trials);
            const double plus = (3 * visibility / 8 + (1 - visibility) / 4) / 9;
            const double minus = 2 * (visibility / 8 + (1 - visibility) / 4) / 9;
            const double mean = (3 * visibility - 2) / 72;
            // Checks the test's own two probabilities against the closed form before they are used
            // for sigma.
            EXPECT_NEAR(plus - minus, mean, 1e-15);
            // A trial adds +1, -1 or 0 to D, so the mean of its square is plus + minus, and the
            // variance is that less mean squared. At V = 1 sigma is about 37 for 20,000 trials.
            const double sigma = std::sqrt(trials * (plus + minus - mean * mean));
            EXPECT_NEAR(v.d, trials * mean, 3 * sigma);
        }
}

// The expectation the program states: its mean per trial against (3V - 2) / 72, and no number of
// trials at 2/3 or below.
TEST(BellVisibility, ExpectationAndTheTrialsNeeded) {
    // 2.0 / 3 is the limit itself and has to count as "no number of trials", because the
    // comparison below is strict.
    for (double visibility : {1.0, 0.95, 0.8, 2.0 / 3, 0.6, 0.0}) {
        SCOPED_TRACE(testing::Message() << "visibility " << visibility);
        EXPECT_NEAR(bell::inequalityExpectation(visibility).mean, (3 * visibility - 2) / 72, 1e-15);
        double total = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 4; ++k)
                    total += bell::cellProbability(i, j, k, visibility);
        EXPECT_NEAR(total, 1.0, 1e-12);
        EXPECT_EQ(bell::trialsForThreeDeviations(visibility) > 0, visibility > 2.0 / 3);
    }
    EXPECT_EQ(bell::trialsForThreeDeviations(0.7) > 0, true);
    // 0 is the answer that stands for "no number of trials would do".
    EXPECT_EQ(bell::trialsForThreeDeviations(0.65), 0);
}

// Builds counts with chosen values in the three cells of D. Indices are setting 1, setting 2 and
// outcome, with 0 for A and for "+ +", so [0][2][0] is N(A+,C+). The three values must not add up
// to more than trials, or the filler cell turns negative.
bell::Violation violationWith(int ac, int bc, int ab, int trials) {
    int counts[bell::settingCount][bell::settingCount][bell::outcomeCount] = {};
    counts[0][2][0] = ac;
    counts[1][2][0] = bc;
    counts[0][1][0] = ab;
    // Brings the total up to trials without touching D: for 60, 13, 12 of 1,000 it takes 915.
    counts[2][2][1] = trials - ac - bc - ab; // a cell outside D
    return bell::violationOf(counts);
}

TEST(BellSignificance, LinesSayWhatTheNumbersMean) {
    const std::string hint = "about 3,300 trials would show it at 3 standard deviations";
    // The sigma shown is the square root of the three counts' sum: 60 + 13 + 12 = 85 gives 9.2,
    // and 35 / 9.22 gives 3.80. With all three at 0 sigma is 0, and z has to read 0.00 instead of
    // coming from a division by zero.
    const struct {
        int ac, bc, ab, trials;
        const char* numbers;
        std::string meaning;
    } cases[] = {
        {60, 13, 12, 1000,
         "D = N(A+,C+) - N(B+,C+) - N(A+,B+) = 60 - 13 - 12 = 35,   sigma = 9.2,   z = D / sigma = 3.80",
         "violated by 3.8 standard deviations"},
        {41, 13, 12, 1000,
         "D = N(A+,C+) - N(B+,C+) - N(A+,B+) = 41 - 13 - 12 = 16,   sigma = 8.1,   z = D / sigma = 1.97",
         "violated, not yet significant: " + hint},
        {30, 20, 10, 1000,
         "D = N(A+,C+) - N(B+,C+) - N(A+,B+) = 30 - 20 - 10 = 0,   sigma = 7.7,   z = D / sigma = 0.00",
         "not violated in this run: " + hint},
        {20, 20, 10, 1000,
         "D = N(A+,C+) - N(B+,C+) - N(A+,B+) = 20 - 20 - 10 = -10,   sigma = 7.1,   z = D / sigma = -1.41",
         "not violated in this run: " + hint},
        {0, 0, 0, 3,
         "D = N(A+,C+) - N(B+,C+) - N(A+,B+) = 0 - 0 - 0 = 0,   sigma = 0.0,   z = D / sigma = 0.00",
         "not violated in this run: " + hint},
        {2000, 999, 0, 100000,
         "D = N(A+,C+) - N(B+,C+) - N(A+,B+) = 2000 - 999 - 0 = 1001,   sigma = 54.8,   z = D / sigma = "
         "18.28",
         "violated by 18.3 standard deviations"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numbers);
        const bell::ViolationLines lines = bell::violationLines(violationWith(c.ac, c.bc, c.ab, c.trials));
        EXPECT_EQ(lines.numbers, c.numbers);
        EXPECT_EQ(lines.meaning, c.meaning);
    }
    // Without a single trial both lines stay empty, unlike the case of 3 trials with D = 0 above.
    const bell::ViolationLines none = bell::violationLines(violationWith(0, 0, 0, 0));
    EXPECT_EQ(none.numbers, "");
    EXPECT_EQ(none.meaning, "");
}

// A z that rounds to 3.00 reads as violated by 3 standard deviations, one that rounds to 2.99 does not.
TEST(BellSignificance, AZNearThreeIsJudgedAsShown) {
    // Set by hand, with a z that does not follow from D = 0 and sigma = 1: the wording goes by z.
    // Judged unrounded, 2.996 would fall short of 3 although it is shown as 3.00.
    bell::Violation v{1000, {0, 0, 0}, 0, 1.0, 2.996};
    EXPECT_EQ(bell::violationLines(v).meaning, "violated by 3.0 standard deviations");
    v.z = 2.994;
    // rfind from position 0 finds only a match at the very start, so this tests the beginning of
    // the sentence and leaves the rest open.
    EXPECT_EQ(bell::violationLines(v).meaning.rfind("violated, not yet significant", 0), 0u);
}

} // namespace

namespace {

// At partial visibility: the trials said to be needed (9 x variance / mean^2, where the variance is the
// three cells' sum: 3,227 at V = 1, 21,060 at 0.8, 343,000 at 0.7, read up to two digits) and, at 2/3 or
// below, that none would do.
TEST(BellSignificance, LinesAtPartialVisibility) {
    // The same counts recur at different visibilities: z stays 1.97 for 41, 13, 12, and only the
    // advice changes. A z of 3 or more is reported as a violation before the visibility matters,
    // as in the 0.8 case with 60, 13, 12.
    const struct {
        int ac, bc, ab;
        double visibility;
        std::string meaning;
    } cases[] = {
        {41, 13, 12, 1.0, "violated, not yet significant: about 3,300 trials would show it at 3 standard deviations"},
        {41, 13, 12, 0.8, "violated, not yet significant: about 22,000 trials would show it at 3 standard deviations"},
        {30, 20, 10, 0.7, "not violated in this run: about 350,000 trials would show it at 3 standard deviations"},
        {60, 13, 12, 0.8, "violated by 3.8 standard deviations"},
        {30, 20, 10, 0.6, "not violated: at 60 % visibility no number of trials would show it"},
        {41, 13, 12, 0.65, "violated by chance, not significant: at 65 % visibility no number of trials would show it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meaning);
        EXPECT_EQ(bell::violationLines(violationWith(c.ac, c.bc, c.ab, 1000), c.visibility).meaning, c.meaning);
    }
    // Worked through: 1,000 x 1 / 72 = 13.9, 9,000 x 0.4 / 72 = 50.0 and 20,000 x -0.2 / 72 =
    // -55.6. Below the limit the line still gives a number, now negative.
    const struct {
        int trials;
        double visibility;
        const char* line;
    } expectations[] = {
        {1000, 1.0, "Expected at 100 % visibility: D = n (3V - 2) / 72 = 13.9 for these n = 1,000 trials."},
        {9000, 0.8, "Expected at 80 % visibility: D = n (3V - 2) / 72 = 50.0 for these n = 9,000 trials."},
        {20000, 0.6, "Expected at 60 % visibility: D = n (3V - 2) / 72 = -55.6 for these n = 20,000 trials."},
    };
    for (const auto& e : expectations)
        EXPECT_EQ(bell::expectationLine(e.trials, e.visibility), e.line);
    // Above the limit there is nothing to warn of, and the line is empty.
    EXPECT_EQ(bell::visibilityLimitLine(0.8), "");
    EXPECT_EQ(bell::visibilityLimitLine(0.6), "At a visibility of 2/3 or below, no number of trials shows a violation.");
}

} // namespace
