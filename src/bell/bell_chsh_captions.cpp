#include "bell/bell_captions.h"
#include "bell/bell_chsh.h"
#include "bell/bell_measurement.h"
#include "bell/bell_significance.h"
#include "toolkit/translation.h"

#include <algorithm>
#include <cmath>
#include <string>

// What a stepped CHSH trial says at its holds: the settings with the correlation quantum mechanics
// predicts for them, the two results with their product, and the count with the pair's correlation so far.
namespace bell {
namespace {

const char* const settingNames[2][2] = {{"a", "a'"}, {"b", "b'"}};
// The table's row labels, each kept on one line of a caption.
const char* const rowNames[] = {"+\u00a0+", "+\u00a0-", "-\u00a0+", "-\u00a0-"};

double angleOf(int detector, int setting) {
    return settingAngle(Inequality::chsh, detector, setting);
}

// 22.5 as "22.5", 45 as "45".
std::string degreesText(double degrees) {
    return formatted("%g", degrees);
}

// "a' (45 degrees)": a setting's name and angle, in the plural form the angle takes.
std::string setting(int detector, int s) {
    const double degrees = angleOf(detector, s);
    // TRANSLATORS: a CHSH setting and its angle, such as "b (22.5 degrees)".
    return formatted(trn("%s (%s degree)", "%s (%s degrees)", static_cast<unsigned long>(degrees)),
                     settingNames[detector][s], degreesText(degrees).c_str());
}

// "a-b'": the table's column of a settings pair; "a,b'": the pair as E names it.
std::string column(int s1, int s2) {
    return std::string(settingNames[0][s1]) + "-" + settingNames[1][s2];
}
std::string pairName(int s1, int s2) {
    return std::string(settingNames[0][s1]) + "," + settingNames[1][s2];
}

std::string settingsTaken(const CaptionValues& v, int s1, int s2) {
    const double apart = std::fabs(angleOf(0, s1) - angleOf(1, s2));
    const std::string between =
        formatted(trn("%s degree", "%s degrees", static_cast<unsigned long>(apart)), degreesText(apart).c_str());
    // The singlet's correlation for polarizers `apart` degrees apart, at the visibility V.
    const std::string formula = "-V cos(2 \u00d7 " + degreesText(apart) + "\u00b0)";
    return formatted(
        // TRANSLATORS: the first two %s are settings and their angles, such as "a (0 degrees)"; the third is
        // the angle between them, such as "22.5 degrees"; then the pair, such as "a,b'", the formula of its
        // correlation, in symbols, -V cos(2 x 22.5 degrees), its value, and the visibility V in percent.
        tr("A pair of photons flies apart. Detector 1 is set to %s, detector 2 to %s: %s apart, where quantum "
           "mechanics predicts E(%s) = %s = %.2f at the visibility V = %d %%. Next: the photons pass the "
           "detectors."),
        setting(0, s1).c_str(), setting(1, s2).c_str(), between.c_str(), pairName(s1, s2).c_str(),
        formula.c_str(), expectedCorrelation(s1, s2, v.visibility), visibilityPercent(v.visibility));
}

std::string resultsShown(int s1, int s2, int outcome) {
    const bool minus1 = detector1Minus(outcome), minus2 = detector2Minus(outcome);
    return formatted(
        // TRANSLATORS: each detector's result ("+" or "-") and its setting, such as "a' (45 degrees)"; the
        // product of the results, "+1" or "-1"; the table's column, such as "a-b'", and row, such as "+ -".
        tr("Detector 1 gives \"%s\" at %s, detector 2 gives \"%s\" at %s: the product of the results, with "
           "\"+\" as +1 and \"-\" as -1, is %s. Next: the trial is counted in column %s, row \"%s\"."),
        minus1 ? "-" : "+", setting(0, s1).c_str(), minus2 ? "-" : "+", setting(1, s2).c_str(),
        minus1 == minus2 ? "+1" : "-1", column(s1, s2).c_str(), rowNames[outcome]);
}

std::string counted(const CaptionValues& v, int s1, int s2, int outcome) {
    std::string text = formatted(tr("Trial %d of %d is counted: column %s, row \"%s\" now holds %d."), v.trial,
                                 v.trials, column(s1, s2).c_str(), rowNames[outcome], v.count);
    const int(&n)[outcomeCount] = v.pairCounts;
    const int total = n[0] + n[1] + n[2] + n[3];
    if (total > 0)
        text += " " + formatted(
                          // TRANSLATORS: the pair, such as "a,b'", then its four counts in the order of the
                          // formula, their sum and the correlation.
                          tr("So far E(%s) = (N++ + N-- - N+- - N-+) / N = (%d + %d - %d - %d) / %d = %.2f."),
                          pairName(s1, s2).c_str(), n[0], n[3], n[1], n[2], total,
                          static_cast<double>(n[0] + n[3] - n[1] - n[2]) / total);
    return text + " " + whatFollowsTheCount(v);
}

} // namespace

std::string chshTrialCaption(TrialHold hold, const CaptionValues& values) {
    const int s1 = std::clamp(values.setting1, 0, 1), s2 = std::clamp(values.setting2, 0, 1);
    const int outcome = values.outcome < 0 || values.outcome > 3 ? 0 : values.outcome;
    switch (hold) {
    case TrialHold::settingsTaken:
        return settingsTaken(values, s1, s2);
    case TrialHold::resultsShown:
        return resultsShown(s1, s2, outcome);
    case TrialHold::counted:
        return counted(values, s1, s2, outcome);
    }
    return "";
}

} // namespace bell
