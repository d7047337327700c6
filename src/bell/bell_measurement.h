#pragma once

#include "toolkit/random_source.h"

// Detector settings of the three-setting inequality: 0 A (0 degrees), 1 B (30 degrees), 2 C (60 degrees).
// CHSH settings: detector 1 0 a (0 degrees), 1 a' (45 degrees); detector 2 0 b (22.5 degrees),
// 1 b' (67.5 degrees). Both use the same table of counts, CHSH only its first two settings per detector.
// Outcomes: 0 "+ +", 1 "+ -", 2 "- +", 3 "-  -"; bit 1 set means detector 1 gave "-", bit 0 detector 2.
namespace bell {
constexpr int settingCount = 3;
constexpr int chshSettingCount = 2;
constexpr int outcomeCount = 4;
// Degrees to radians as the simulation's draws are defined with it (not the correctly rounded pi/180).
constexpr double degreeFactor = 0.017453292519944444;

// Which inequality a series tests: "N(A+,C+) <= N(B+,C+) + N(A+,B+)" with three settings per detector,
// or CHSH with two.
enum class Inequality { threeSettings, chsh };

inline bool detector1Minus(int outcome) {
    return outcome == 2 || outcome == 3;
}
inline bool detector2Minus(int outcome) {
    return outcome == 1 || outcome == 3;
}

// The polarizer direction, in degrees, of a detector's setting (detector 0 is detector 1).
double settingAngle(Inequality inequality, int detector, int setting);

// The joint result for a fraction r and an angle difference in degrees, by the singlet state's
// probabilities: "+ +" and "-  -" sin^2/2 each, "+ -" and "- +" cos^2/2 each. The fraction can reach
// 1 and a little above, at or beyond sin^2 + cos^2: such a fraction falls in the last interval ("- +"),
// so that every trial is counted in exactly one cell.
int decideOutcome(double r, double angleDifference);

// The joint result of a pair that is not entangled, for u evenly spread over [0, 1): each detector
// gives "+" or "-" with probability 1/2, independently of the other (white noise).
int noiseOutcome(double u);

// Which of the three values under the inequality shows the cell (setting1, setting2, outcome):
// 0 for N(A+,C+), 1 for N(B+,C+), 2 for N(A+,B+), -1 for any other cell.
int inequalityIndex(int setting1, int setting2, int outcome);
} // namespace bell

// The state of a series of trials: the counts, the current trial and the random source that draws
// the settings and the result fraction.
class BellMeasurement {
  public:
    // Seeds the source with the next Bell run's seed (run_seeds.h), draws settings 0..2 and zeroes the
    // counts. Seeding sets the source's value to 0, so the first trial has setting A at detector 1.
    void startSeries();
    void resetCounts();

    // One trial. Three settings: a fraction, then setting1 from the value left by the previous draw and
    // a new draw, then setting2 likewise. CHSH: a fraction, then each detector's setting by a fair draw.
    // Below full visibility one more draw decides whether the pair is the singlet or white noise, and
    // for noise the two results. The result is counted in its cell and `trialCode` set.
    void runTrial();

    int countOf(int setting1, int setting2, int outcome) const { return counts[setting1][setting2][outcome]; }
    int settingsPerDetector() const {
        return inequality == bell::Inequality::chsh ? bell::chshSettingCount : bell::settingCount;
    }

    int counts[bell::settingCount][bell::settingCount][bell::outcomeCount] = {};
    int outcome = 0;
    int trialCode = 0;
    double angleDifference = 0; // degrees, detector 1's direction minus detector 2's
    int setting1 = 0;
    int setting2 = 0;
    RandomSource randomSource;

    // The chance that a pair is the entangled singlet, 0 to 1; otherwise its results are white noise.
    double visibility = 1;
    bell::Inequality inequality = bell::Inequality::threeSettings;
    bool pairEntangled = true; // whether the last trial's pair was the singlet
};
