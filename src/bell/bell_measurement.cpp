#include "bell/bell_measurement.h"

#include "toolkit/run_seeds.h"

#include <cmath>

namespace bell {

double settingAngle(Inequality inequality, int detector, int setting) {
    if (inequality == Inequality::chsh) return (detector == 0 ? 0.0 : 22.5) + 45.0 * setting;
    return 30.0 * setting;
}

int decideOutcome(double r, double angleDifference) {
    const double s = std::pow(std::sin(angleDifference * degreeFactor), 2);
    const double c = std::pow(std::cos(angleDifference * degreeFactor), 2);
    // The intervals [0, s/2), [s/2, s), [s, s + c/2) and [s + c/2, beyond) do not overlap and leave no gap.
    if (s / 2 > r) return 0;
    if (s > r) return 3;
    if (s + c / 2 > r) return 1;
    return 2;
}

int noiseOutcome(double u) {
    const int quarter = static_cast<int>(u * outcomeCount);
    return quarter < 0 ? 0 : quarter >= outcomeCount ? outcomeCount - 1 : quarter;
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
    randomSource.reseed(runSeeds(Demonstration::bell).next());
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
    if (inequality == bell::Inequality::chsh) {
        setting1 = randomSource.nextUniform() < 0.5 ? 0 : 1;
        setting2 = randomSource.nextUniform() < 0.5 ? 0 : 1;
    } else {
        setting1 = randomSource.value();
        randomSource.next();
        setting2 = randomSource.value();
        randomSource.next();
    }
    angleDifference = bell::settingAngle(inequality, 0, setting1) - bell::settingAngle(inequality, 1, setting2);
    // At full visibility every pair is the singlet and no draw is spent on it.
    const double v = visibility < 0 ? 0 : visibility;
    pairEntangled = true;
    double u = 0;
    if (v < 1) {
        u = randomSource.nextUniform();
        pairEntangled = u < v;
    }
    // A noise pair's results come from the rest of the same draw, spread again over [0, 1).
    outcome = pairEntangled ? bell::decideOutcome(r, angleDifference) : bell::noiseOutcome((u - v) / (1 - v));
    ++counts[setting1][setting2][outcome];
    trialCode = setting1 * 100 + setting2 * 10 + outcome;
}
