#pragma once

#include "bell/bell_measurement.h"

#include <string>

// How far a series' counts break the inequality "N(A+,C+) <= N(B+,C+) + N(A+,B+)", in standard
// deviations: D = N(A+,C+) - N(B+,C+) - N(A+,B+), its standard deviation from the counts, z = D / sigma.
// `visibility` is the chance that a pair is the singlet rather than white noise.
namespace bell {

// The probability that one trial lands in the cell: each detector's setting is drawn evenly from the
// three, and the outcome follows the intervals of decideOutcome for a singlet pair, or is one of the four
// with probability 1/4 for a noise pair.
double cellProbability(int setting1, int setting2, int outcome, double visibility = 1);

// What one trial adds to D, on average, and to its variance (see bell_significance.cpp).
struct TrialExpectation {
    double mean;
    double variance;
};
TrialExpectation inequalityExpectation(double visibility = 1);

// The z a series of `trials` trials shows on average.
double expectedZ(double trials, double visibility = 1);
// The fewest trials whose expected z reaches 3; 0 when no number of trials shows a violation on
// average (a visibility of 2/3 or below).
long long trialsForThreeDeviations(double visibility = 1);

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
ViolationLines violationLines(const Violation& v, double visibility = 1);

// What D comes to on average after `trials` trials at the visibility, n (3V - 2) / 72.
std::string expectationLine(int trials, double visibility);
// At a visibility of 2/3 or below, that no number of trials shows a violation; empty above it.
std::string visibilityLimitLine(double visibility);

// What a series' statistic says of its inequality: violated significantly (z, rounded to two decimals,
// of 3 or more), violated but not yet significantly, or not violated; with the trials that would show a
// violation at 3 standard deviations on average (`needed`), or, when `needed` is 0, that none would at
// this visibility.
std::string verdict(bool violated, double z, long long needed, double visibility);

// A visibility as the whole percentage it is shown as.
int visibilityPercent(double visibility);

} // namespace bell
