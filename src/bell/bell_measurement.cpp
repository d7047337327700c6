#include "bell/bell_measurement.h"

#include <cmath>

namespace bell {

int decideOutcome(double r, int angleDifference, int previous, bool& counted) {
    const double s = std::pow(std::sin(angleDifference * degreeFactor), 2);
    const double c = std::pow(std::cos(angleDifference * degreeFactor), 2);
    int outcome = previous;
    counted = false;
    // Four separate tests; the intervals [0, s/2), [s/2, s), [s, s + c/2), [s + c/2, s + c) do not overlap.
    if (s / 2 > r) {
        outcome = 0;
        counted = true;
    }
    if (r >= s && s + c / 2 > r) {
        outcome = 1;
        counted = true;
    }
    if (r >= s + c / 2 && s + c > r) {
        outcome = 2;
        counted = true;
    }
    if (r >= s / 2 && s > r) {
        outcome = 3;
        counted = true;
    }
    return outcome;
}

int inequalityIndex(int setting1, int setting2, int outcome) {
    if (outcome != 0) return -1;
    if (setting1 == 0 && setting2 == 2) return 0;
    if (setting1 == 1 && setting2 == 2) return 1;
    if (setting1 == 0 && setting2 == 1) return 2;
    return -1;
}

} // namespace bell

void BellMeasurement::startSeries() {
    randomSource.reseed();
    randomSource.setRange(bell::settingCount);
    resetCounts();
}

void BellMeasurement::resetCounts() {
    for (auto& row : counts)
        for (auto& cell : row)
            for (int& count : cell)
                count = 0;
}

bool BellMeasurement::runTrial() {
    randomSource.nextFraction();
    const double r = randomSource.fraction();
    setting1 = randomSource.value();
    randomSource.next();
    setting2 = randomSource.value();
    randomSource.next();
    angleDifference = (setting1 - setting2) * 30;
    bool counted = false;
    outcome = bell::decideOutcome(r, angleDifference, outcome, counted);
    if (counted) ++counts[setting1][setting2][outcome];
    trialCode = setting1 * 100 + setting2 * 10 + outcome;
    return counted;
}
