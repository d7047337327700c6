#pragma once

#include "bell/bell_measurement.h"
#include "bell/bell_significance.h"

#include <string>

// The CHSH inequality S = |E(a,b) - E(a,b') + E(a',b) + E(a',b')| <= 2 over the four setting pairs of
// a CHSH series, each pair's correlation E = (N++ + N-- - N+- - N-+) / N.
namespace bell {

// The four terms of S in the order of the formula: detector 1's setting (0 a, 1 a'), detector 2's
// (0 b, 1 b') and the sign.
struct ChshTerm {
    int setting1, setting2, sign;
};
constexpr ChshTerm chshTerms[4] = {{0, 0, +1}, {0, 1, -1}, {1, 0, +1}, {1, 1, +1}};

// The correlation the pair of settings shows on average at the visibility: a singlet pair gives equal
// results with probability sin^2 of the angle between the polarizers, so E = sin^2 - cos^2 = -cos 2x
// the angle; a noise pair gives 0.
double expectedCorrelation(int setting1, int setting2, double visibility = 1);
// S on average, up to the spread of the counts: 2 sqrt(2) V at these settings.
double expectedS(double visibility = 1);
// The fewest trials whose expected S lies 3 expected standard errors above 2; 0 when no number of
// trials does (a visibility of 1 / sqrt(2) or below).
long long chshTrialsForThreeDeviations(double visibility = 1);

struct Chsh {
    int trials = 0;                                       // all counts together
    int pairTrials[chshSettingCount][chshSettingCount] = {}; // trials of each setting pair
    double correlation[chshSettingCount][chshSettingCount] = {}; // E; 0 for a pair without trials
    bool everyPair = false; // every pair has a trial, so that S is defined
    double sum = 0;         // E(a,b) - E(a,b') + E(a',b) + E(a',b')
    double s = 0;           // |sum|
    double sigma = 0;       // S's standard error, from the counts
    double z = 0;           // (s - 2) / sigma; 0 when sigma is 0
};
Chsh chshOf(const int (&counts)[settingCount][settingCount][outcomeCount]);

// The two lines that report a CHSH series: S with its standard error, then what they mean. Both empty
// without a trial.
ViolationLines chshLines(const Chsh& chsh, double visibility = 1);

// The bound quantum mechanics puts on S, 2 sqrt(2); what it predicts at the visibility, 2 sqrt(2) V,
// with the visibility a violation needs.
std::string chshBoundLine();
std::string chshExpectationLine(double visibility);

} // namespace bell
