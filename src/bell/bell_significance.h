#pragma once

#include "bell/bell_measurement.h"

#include <string>

// How far a series' counts break the inequality "N(A+,C+) <= N(B+,C+) + N(A+,B+)", in standard
// deviations: D = N(A+,C+) - N(B+,C+) - N(A+,B+), its standard deviation from the counts, z = D / sigma.
namespace bell {

// The probability that one trial lands in the cell: each detector's setting is drawn evenly from the
// three, and the outcome follows the intervals of decideOutcome.
double cellProbability(int setting1, int setting2, int outcome);

// What one trial adds to D, on average, and to its variance (see bell_significance.cpp).
struct TrialExpectation {
    double mean;
    double variance;
};
TrialExpectation inequalityExpectation();

// The z a series of `trials` trials shows on average.
double expectedZ(int trials);
// The fewest trials whose expected z reaches 3.
int trialsForThreeDeviations();

struct Violation {
    int trials;   // all counts together
    int cells[3]; // N(A+,C+), N(B+,C+), N(A+,B+)
    int d;        // cells[0] - cells[1] - cells[2]
    double sigma; // its standard deviation, from the counts
    double z;     // d / sigma; 0 when sigma is 0
};
Violation violationOf(const int (&counts)[settingCount][settingCount][outcomeCount]);

// The two lines that report a series: the numbers, then what they mean. Both empty without a trial.
struct ViolationLines {
    std::string numbers;
    std::string meaning;
};
ViolationLines violationLines(const Violation& v);

} // namespace bell
