#pragma once

#include "bell/bell_measurement.h"

#include <cmath>

// The singlet state's prediction for one settings pair: "+ +" and "-  -" sin^2/2, "+ -" and "- +"
// cos^2/2 of the angle between the polarizers (30 degrees per setting step).
inline double predictedProbability(int setting1, int setting2, int outcome) {
    const double theta = (setting1 - setting2) * 30 * std::acos(-1.0) / 180;
    const double s = std::sin(theta) * std::sin(theta);
    const double c = std::cos(theta) * std::cos(theta);
    return outcome == 0 || outcome == 3 ? s / 2 : c / 2;
}

// The same with white noise: a pair is the singlet with probability `visibility`, otherwise each detector
// gives "+" or "-" with probability 1/2 on its own, so each of the four outcomes 1/4.
inline double predictedProbability(int setting1, int setting2, int outcome, double visibility) {
    return visibility * predictedProbability(setting1, setting2, outcome) + (1 - visibility) / 4;
}

// Pearson's chi-square of one settings pair's four counts against `probability`; cells predicted
// empty are left out (they are checked to stay 0 separately). `cells` receives the number of terms.
template <class Probability>
double chiSquare(const int (&observed)[bell::outcomeCount], Probability probability, int& cells) {
    double total = 0;
    for (int count : observed)
        total += count;
    double sum = 0;
    cells = 0;
    for (int k = 0; k < bell::outcomeCount; ++k) {
        const double expected = total * probability(k);
        if (expected < 1e-9) continue;
        sum += (observed[k] - expected) * (observed[k] - expected) / expected;
        ++cells;
    }
    return sum;
}

// Upper critical values of the chi-square distribution for 1 and 3 degrees of freedom.
struct ChiSquareBound {
    double oneDegree;
    double threeDegrees;
    double forCells(int cells) const { return cells == 2 ? oneDegree : threeDegrees; }
};
constexpr ChiSquareBound pOneInAThousand{10.83, 16.27};
constexpr ChiSquareBound pOneInAMillion{23.93, 30.66};
