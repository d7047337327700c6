#include "bell/bell_measurement.h"
#include "bell/bell_significance.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

// Series of the model with a fixed seed: the mean z and the spread of D over `runs` series.
struct SeriesSample {
    double meanZ = 0;
    double varianceOfD = 0;
};

SeriesSample sampleSeries(int trials, int runs, std::uint32_t seed) {
    BellMeasurement m;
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
        sumD2 += static_cast<double>(v.d) * v.d;
    }
    const double meanD = sumD / runs;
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
    const int needed = bell::trialsForThreeDeviations();
    EXPECT_GE(bell::expectedZ(needed), 3.0);
    EXPECT_LT(bell::expectedZ(needed - 1), 3.0);
    const SeriesSample s = sampleSeries(needed, 400, 4242u);
    EXPECT_NEAR(s.meanZ, 3.0, 0.15);
}

bell::Violation violationWith(int ac, int bc, int ab, int trials) {
    int counts[bell::settingCount][bell::settingCount][bell::outcomeCount] = {};
    counts[0][2][0] = ac;
    counts[1][2][0] = bc;
    counts[0][1][0] = ab;
    counts[2][2][1] = trials - ac - bc - ab; // a cell outside D
    return bell::violationOf(counts);
}

TEST(BellSignificance, LinesSayWhatTheNumbersMean) {
    const std::string hint = "about 3,300 trials would show it at 3 standard deviations";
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
    const bell::ViolationLines none = bell::violationLines(violationWith(0, 0, 0, 0));
    EXPECT_EQ(none.numbers, "");
    EXPECT_EQ(none.meaning, "");
}

// A z that rounds to 3.00 reads as violated by 3 standard deviations, one that rounds to 2.99 does not.
TEST(BellSignificance, AZNearThreeIsJudgedAsShown) {
    bell::Violation v{1000, {0, 0, 0}, 0, 1.0, 2.996};
    EXPECT_EQ(bell::violationLines(v).meaning, "violated by 3.0 standard deviations");
    v.z = 2.994;
    EXPECT_EQ(bell::violationLines(v).meaning.rfind("violated, not yet significant", 0), 0u);
}

} // namespace
