#include "bell/bell_significance.h"

#include "toolkit/number_text.h"
#include "toolkit/translation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bell {

namespace {

// The three cells of D with their signs.
struct Term {
    int setting1, setting2, sign;
};
constexpr Term terms[3] = {{0, 2, +1}, {1, 2, -1}, {0, 1, -1}};

// Rounded up to two significant digits: "about" a number a student can type.
long long roundedUp(long long n) {
    long long step = 1;
    while (n > step * 100)
        step *= 10;
    return (n + step - 1) / step * step;
}

} // namespace

int visibilityPercent(double visibility) {
    return static_cast<int>(std::lround(std::clamp(visibility, 0.0, 1.0) * 100));
}

double cellProbability(int setting1, int setting2, int outcome, double visibility) {
    const int difference = (setting1 - setting2) * 30;
    const double s = std::pow(std::sin(difference * degreeFactor), 2);
    const double c = std::pow(std::cos(difference * degreeFactor), 2);
    const double singlet = outcome == 0 || outcome == 3 ? s / 2 : c / 2;
    const double v = std::clamp(visibility, 0.0, 1.0);
    return (v * singlet + (1 - v) / outcomeCount) / (settingCount * settingCount);
}

// The variance is the Poisson one, the sum of the three counts: each count varies about as much as it
// is large, and the three hardly depend on one another (each cell takes under 5 % of the trials). The
// exact multinomial variance of a fixed number of trials is smaller by D^2 / trials, a 0.3 % part at
// these settings, but it vanishes for a few trials that all land in one cell, where it would call a
// single count infinitely significant; the sum of the counts is never 0 while D is not, and can be
// checked from the three numbers on the screen.
TrialExpectation inequalityExpectation(double visibility) {
    TrialExpectation e{0, 0};
    for (const Term& t : terms) {
        const double p = cellProbability(t.setting1, t.setting2, 0, visibility);
        e.mean += t.sign * p;
        e.variance += p;
    }
    return e;
}

// z grows as the square root of the trials: trials x mean / sqrt(trials x variance).
double expectedZ(double trials, double visibility) {
    const TrialExpectation e = inequalityExpectation(visibility);
    return std::sqrt(trials) * e.mean / std::sqrt(e.variance);
}

long long trialsForThreeDeviations(double visibility) {
    const TrialExpectation e = inequalityExpectation(visibility);
    // At 2/3 the mean is 0 up to rounding; closer to it than that, the trials would not fit a number.
    if (e.mean <= 1e-12) return 0;
    // 9 x variance / mean^2 up to rounding; the count is settled by expectedZ itself.
    long long n = std::max(1LL, std::llround(9 * e.variance / (e.mean * e.mean)) - 1);
    while (expectedZ(static_cast<double>(n), visibility) < 3)
        ++n;
    return n;
}

Violation violationOf(const int (&counts)[settingCount][settingCount][outcomeCount]) {
    Violation v{};
    for (const auto& row : counts)
        for (const auto& cell : row)
            for (int count : cell)
                v.trials += count;
    int sum = 0;
    for (int n = 0; n < 3; ++n) {
        v.cells[n] = counts[terms[n].setting1][terms[n].setting2][0];
        v.d += terms[n].sign * v.cells[n];
        sum += v.cells[n];
    }
    v.sigma = std::sqrt(static_cast<double>(sum));
    v.z = v.sigma > 0 ? v.d / v.sigma : 0;
    return v;
}

std::string verdict(bool violated, double z, long long needed, double visibility) {
    // Judged as shown, to two decimals: a z just under 3 never reads "3.00" beside "not yet significant".
    const double shownZ = std::round(z * 100) / 100;
    if (violated && shownZ >= 3) return formatted(tr("violated by %.1f standard deviations"), z);
    if (needed <= 0) {
        const int percent = visibilityPercent(visibility);
        if (violated)
            return formatted(
                tr("violated by chance, not significant: at %d %% visibility no number of trials would show it"),
                percent);
        return formatted(tr("not violated: at %d %% visibility no number of trials would show it"), percent);
    }
    const std::string trials = withThousands(roundedUp(needed));
    if (violated)
        return formatted(
            tr("violated, not yet significant: about %s trials would show it at 3 standard deviations"),
            trials.c_str());
    return formatted(tr("not violated in this run: about %s trials would show it at 3 standard deviations"),
                     trials.c_str());
}

ViolationLines violationLines(const Violation& v, double visibility) {
    if (v.trials <= 0) return {};
    const std::string numbers = formatted(
        tr("D = N(A+,C+) - N(B+,C+) - N(A+,B+) = %d - %d - %d = %d,   sigma = %.1f,   z = D / sigma = %.2f"),
        v.cells[0], v.cells[1], v.cells[2], v.d, v.sigma, v.z);
    const bool violated = std::round(v.z * 100) / 100 > 0;
    return {numbers, verdict(violated, v.z, trialsForThreeDeviations(visibility), visibility)};
}

std::string expectationLine(int trials, double visibility) {
    return formatted(
        // TRANSLATORS: the visibility in percent; n is the number of trials, V the visibility; then the
        // number of trials, as in 1,000.
        tr("Expected at %d %% visibility: D = n (3V - 2) / 72 = %.1f for these n = %s trials."),
        visibilityPercent(visibility), trials * inequalityExpectation(visibility).mean,
        withThousands(trials).c_str());
}

std::string visibilityLimitLine(double visibility) {
    if (trialsForThreeDeviations(visibility) > 0) return "";
    return tr("At a visibility of 2/3 or below, no number of trials shows a violation.");
}

} // namespace bell
