#include "bell/bell_chsh.h"

#include "toolkit/translation.h"

#include <algorithm>
#include <cmath>

namespace bell {

double expectedCorrelation(int setting1, int setting2, double visibility) {
    const double difference =
        settingAngle(Inequality::chsh, 0, setting1) - settingAngle(Inequality::chsh, 1, setting2);
    return -std::clamp(visibility, 0.0, 1.0) * std::cos(2 * difference * degreeFactor);
}

double expectedS(double visibility) {
    double sum = 0;
    for (const ChshTerm& t : chshTerms)
        sum += t.sign * expectedCorrelation(t.setting1, t.setting2, visibility);
    return std::fabs(sum);
}

// Each pair takes a quarter of the trials, and its E, the mean of products of +1 and -1, has the
// variance (1 - E^2) / its trials.
long long chshTrialsForThreeDeviations(double visibility) {
    const double gap = expectedS(visibility) - 2;
    if (gap <= 1e-9) return 0;
    double perTrial = 0; // n x the variance of S after n trials
    for (const ChshTerm& t : chshTerms) {
        const double e = expectedCorrelation(t.setting1, t.setting2, visibility);
        perTrial += 4 * (1 - e * e);
    }
    auto z = [&](long long n) { return gap / std::sqrt(perTrial / static_cast<double>(n)); };
    long long n = std::max(1LL, std::llround(9 * perTrial / (gap * gap)) - 1);
    while (z(n) < 3)
        ++n;
    return n;
}

// The standard error of each E is the sample's: (1 - E^2) / (N - 1), the spread of the products over
// the pair's trials; a pair of a single trial counts with the largest variance a product can have, 1.
Chsh chshOf(const int (&counts)[settingCount][settingCount][outcomeCount]) {
    Chsh c;
    for (const auto& row : counts)
        for (const auto& cell : row)
            for (int count : cell)
                c.trials += count;
    c.everyPair = true;
    double variance = 0;
    for (const ChshTerm& t : chshTerms) {
        const int(&cell)[outcomeCount] = counts[t.setting1][t.setting2];
        const int n = cell[0] + cell[1] + cell[2] + cell[3];
        c.pairTrials[t.setting1][t.setting2] = n;
        if (n == 0) {
            c.everyPair = false;
            continue;
        }
        const double e = static_cast<double>(cell[0] + cell[3] - cell[1] - cell[2]) / n;
        c.correlation[t.setting1][t.setting2] = e;
        c.sum += t.sign * e;
        variance += n > 1 ? (1 - e * e) / (n - 1) : 1;
    }
    if (!c.everyPair) {
        c.sum = 0;
        return c;
    }
    c.s = std::fabs(c.sum);
    c.sigma = std::sqrt(variance);
    c.z = c.sigma > 0 ? (c.s - 2) / c.sigma : 0;
    return c;
}

ViolationLines chshLines(const Chsh& chsh, double visibility) {
    if (chsh.trials <= 0) return {};
    if (!chsh.everyPair)
        return {tr("S = |E(a,b) - E(a,b') + E(a',b) + E(a',b')| needs a trial of each of the four pairs of "
                   "settings."),
                ""};
    const std::string numbers =
        formatted(tr("S = |E(a,b) - E(a,b') + E(a',b) + E(a',b')| = %.3f,   sigma = %.3f,   z = (S - 2) / "
                     "sigma = %.2f"),
                  chsh.s, chsh.sigma, chsh.z);
    // Judged as shown, to three decimals.
    const bool violated = std::round(chsh.s * 1000) / 1000 > 2;
    return {numbers, verdict(violated, chsh.z, chshTrialsForThreeDeviations(visibility), visibility)};
}

std::string chshBoundLine() {
    // TRANSLATORS: %s is the bound in symbols, 2 sqrt(2) nearly 2.83.
    return formatted(tr("Quantum mechanics bounds S by %s (Tsirelson's bound)."), "2\u221a2 \u2248 2.83");
}

std::string chshExpectationLine(double visibility) {
    return formatted(
        // TRANSLATORS: the visibility in percent; the formula in symbols, 2 sqrt(2) V, where V is the
        // visibility, and its value; the last number is 1 / sqrt(2) as a percentage.
        tr("Expected at %d %% visibility: S = %s = %.2f; a violation needs a visibility above about 71 %%."),
        visibilityPercent(visibility), "2\u221a2\u00b7V", expectedS(visibility));
}

} // namespace bell
