/*
 * Turns a finished key check into one translated sentence: the guards in eavesdropperOddsText pick
 * the case, and only its last two cases compute a probability and format it.
 */
#include "bb84/eavesdropper_odds.h"

#include "toolkit/translation.h"

#include <cmath>
#include <cstdio>

double unseenEavesdropperProbability(int compared, double intercept) {
    return std::pow(1 - intercept / 4, compared);
}

namespace {

// A percentage with two significant digits, never in exponent form: 75, 1.0, 0.010.
std::string percentText(double percent) {
    int decimals = 0;
    // Smaller values get more decimals: 0.5 has floor(log10) = -1, hence 2 decimals and "0.50".
    // The value must be above zero for the logarithm to be finite.
    if (percent < 10) decimals = 1 - static_cast<int>(std::floor(std::log10(percent)));
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, percent);
    return text;
}

// The share as a decimal with no trailing zeros: 0.4, 0.05, 0.35.
std::string shareText(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", share);
    std::string s = text;
    // Stops at the decimal point at the latest, so 0.0000 becomes "0." here and "0" below.
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

int wholePercent(double share) {
    // Rounds, as a plain cast would turn 0.29 into 28: the product lands just under 29.
    return static_cast<int>(std::lround(100 * share));
}

} // namespace

std::string unseenOddsFormula(int compared, double intercept) {
    if (intercept >= 1) return "(3/4)^" + std::to_string(compared);
    return "(1 - " + shareText(intercept) + "/4)^" + std::to_string(compared);
}

std::string eavesdropperOddsText(const KeyCheck& check) {
    if (!check.done) return "";
    if (check.compared == 0)
        return tr("No bits compared: nothing could be checked, an eavesdropper would have gone unseen");
    // Without noise, differing bits pass this test and the odds are still given.
    if (check.noise > 0 && check.differing > 0)
        return tr("The errors come from noise or an eavesdropper: A and B cannot tell which");
    const double f = check.intercept;
    if (f <= 0) return tr("An eavesdropper measuring no photon goes unseen for certain, and learns nothing");
    const std::string odds = percentText(100 * unseenEavesdropperProbability(check.compared, f));
    if (f >= 1)
        return formatted(tr("An eavesdropper measuring every photon would have gone unseen with probability "
                            "(3/4)^%d = %s %%"),
                         check.compared, odds.c_str());
    // With 8 bits compared and a share of 0.4: 40 %, (1 - 0.4/4)^8 = 43 %.
    return formatted(tr("An eavesdropper measuring %d %% of the photons would have gone unseen: %s = %s %%"),
                     wholePercent(f), unseenOddsFormula(check.compared, f).c_str(), odds.c_str());
}
