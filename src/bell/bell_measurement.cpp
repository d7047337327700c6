#include "bell/bell_measurement.h"

#include <cmath>

namespace bell {

int decideOutcome(double r, int angleDifference) {
    const double s = std::pow(std::sin(angleDifference * degreeFactor), 2);
    const double c = std::pow(std::cos(angleDifference * degreeFactor), 2);
    // The intervals [0, s/2), [s/2, s), [s, s + c/2) and [s + c/2, beyond) do not overlap and leave no gap.
    if (s / 2 > r) return 0;
    if (s > r) return 3;
    if (s + c / 2 > r) return 1;
    return 2;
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

void BellMeasurement::runTrial() {
    randomSource.nextFraction();
    const double r = randomSource.fraction();
    setting1 = randomSource.value();
    randomSource.next();
    setting2 = randomSource.value();
    randomSource.next();
    angleDifference = (setting1 - setting2) * 30;
    outcome = bell::decideOutcome(r, angleDifference);
    ++counts[setting1][setting2][outcome];
    trialCode = setting1 * 100 + setting2 * 10 + outcome;
}
