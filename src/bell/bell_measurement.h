#pragma once

#include "toolkit/random_source.h"

// Detector settings: 0 A (0 degrees), 1 B (30 degrees), 2 C (60 degrees).
// Outcomes: 0 "+ +", 1 "+ -", 2 "- +", 3 "-  -"; bit 1 set means detector 1 gave "-", bit 0 detector 2.
namespace bell {
constexpr int settingCount = 3;
constexpr int outcomeCount = 4;
// Degrees to radians as the simulation has always used it (not the correctly rounded pi/180).
constexpr double degreeFactor = 0.017453292519944444;

inline bool detector1Minus(int outcome) {
    return outcome == 2 || outcome == 3;
}
inline bool detector2Minus(int outcome) {
    return outcome == 1 || outcome == 3;
}

// The joint result for a fraction r and an angle difference in degrees, by the singlet state's
// probabilities: "+ +" and "-  -" sin^2/2 each, "+ -" and "- +" cos^2/2 each. The fraction can reach
// 1 and a little above, at or beyond sin^2 + cos^2: such a fraction falls in the last interval ("- +"),
// so that every trial is counted in exactly one cell.
int decideOutcome(double r, int angleDifference);

// Which of the three values under the inequality shows the cell (setting1, setting2, outcome):
// 0 for N(A+,C+), 1 for N(B+,C+), 2 for N(A+,B+), -1 for any other cell.
int inequalityIndex(int setting1, int setting2, int outcome);
} // namespace bell

// The state of a series of trials: the 36 counts, the current trial and the random source that draws
// the settings and the result fraction.
class BellMeasurement {
  public:
    // Reseeds the source from the clock, draws settings 0..2 and zeroes the counts. The source's
    // current value is kept, so the first trial of a new measurement has setting A at detector 1.
    void startSeries();
    void resetCounts();

    // One trial: a fraction, then setting1 from the value left by the previous draw and a new draw,
    // then setting2 likewise; the result is counted in its cell and `trialCode` set.
    void runTrial();

    int countOf(int setting1, int setting2, int outcome) const { return counts[setting1][setting2][outcome]; }

    int counts[bell::settingCount][bell::settingCount][bell::outcomeCount] = {};
    int outcome = 0;
    int trialCode = 0;
    int angleDifference = 0;
    int setting1 = 0;
    int setting2 = 0;
    RandomSource randomSource;
};
