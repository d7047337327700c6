#include "bell/bell_captions.h"

#include "bell/bell_measurement.h"
#include "bell/bell_significance.h"
#include "toolkit/description_key.h"
#include "toolkit/translation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace bell {
namespace {

const char settingLetters[] = "ABC";
const char* const rowNames[] = {"+ +", "+ -", "- +", "- -"};
// What each detector's result lights, by detector, setting and sign ("+" first): one whole sentence each,
// so that each can be translated as a whole.
const char* const resultSentences[2][3][2] = {
    {{N_("Detector 1 gives \"+\": its line A+ lights red."),
      N_("Detector 1 gives \"-\": its line A- lights blue.")},
     {N_("Detector 1 gives \"+\": its line B+ lights brown."),
      N_("Detector 1 gives \"-\": its line B- lights magenta.")},
     {N_("Detector 1 gives \"+\": its line C+ lights green."),
      N_("Detector 1 gives \"-\": its line C- lights yellow.")}},
    {{N_("Detector 2 gives \"+\": its line A+ lights red."),
      N_("Detector 2 gives \"-\": its line A- lights blue.")},
     {N_("Detector 2 gives \"+\": its line B+ lights brown."),
      N_("Detector 2 gives \"-\": its line B- lights magenta.")},
     {N_("Detector 2 gives \"+\": its line C+ lights green."),
      N_("Detector 2 gives \"-\": its line C- lights yellow.")}},
};

int clampSetting(int s) {
    return s < 0 ? 0 : s > 2 ? 2 : s;
}

// "A (0 degrees)": a setting's letter and angle, in the plural form the angle takes.
std::string setting(char letter, int degrees) {
    return formatted(trn("%c (%d degree)", "%c (%d degrees)", degrees), letter, degrees);
}

// The chance that the two results agree ("+ +" or "- -") for settings `apart` degrees apart: sin^2 of
// the angle for a singlet pair, 1/2 for a noise pair.
double agreeing(int apart, double visibility) {
    const double s = std::sin(apart * degreeFactor);
    return visibility * s * s + (1 - visibility) / 2;
}

std::string settingsTaken(int s1, int s2, double visibility) {
    const int apart = (s1 > s2 ? s1 - s2 : s2 - s1) * 30;
    const std::string first = setting(settingLetters[s1], s1 * 30);
    const bool perfect = visibility >= 1;
    const int percent = visibilityPercent(visibility);
    if (apart == 0) {
        if (!perfect)
            return formatted(
                // TRANSLATORS: %d %% is the visibility, such as "80 %"; %s is a setting and its angle, such
                // as "A (0 degrees)"; the last number is a probability, such as "0.90".
                tr("The crystal has made a pair of photons, entangled with probability %d %% (the "
                   "visibility), and they fly apart. Both detectors are set to %s: the two results are "
                   "opposite with probability %.2f. Next: the photons pass the detectors."),
                percent, first.c_str(), 1 - agreeing(0, visibility));
        return formatted(
            // TRANSLATORS: %s is a setting and its angle, such as "A (0 degrees)".
            tr("The crystal has made a pair of entangled photons, and they fly apart. Both detectors are "
               "set to %s: at equal settings the two results are always opposite. Next: the photons pass "
               "the detectors."),
            first.c_str());
    }
    const std::string second = setting(settingLetters[s2], s2 * 30);
    const std::string between = formatted(trn("%d degree", "%d degrees", apart), apart);
    if (!perfect)
        return formatted(
            // TRANSLATORS: %d %% is the visibility, such as "80 %"; the first two %s are settings and their
            // angles, such as "A (0 degrees)"; the third is the angle between them, such as "60 degrees";
            // the last number is a probability, such as "0.70".
            tr("The crystal has made a pair of photons, entangled with probability %d %% (the visibility), "
               "and they fly apart. Detector 1 is set to %s, detector 2 to %s: %s apart, so the two results "
               "agree with probability %.2f. Next: the photons pass the detectors."),
            percent, first.c_str(), second.c_str(), between.c_str(), agreeing(apart, visibility));
    // The singlet state: the results agree ("+ +" or "- -") with probability sin^2 of the angle.
    const char* chance = apart == 30 ? "1/4" : "3/4";
    return formatted(
        // TRANSLATORS: the first two %s are settings and their angles, such as "A (0 degrees)"; the third is
        // the angle between them, such as "60 degrees"; the last is a probability, such as "3/4".
        tr("The crystal has made a pair of entangled photons, and they fly apart. Detector 1 is set to %s, "
           "detector 2 to %s: %s apart, so the two results agree with probability %s. Next: the photons "
           "pass the detectors."),
        first.c_str(), second.c_str(), between.c_str(), chance);
}

std::string resultsShown(int s1, int s2, int outcome) {
    return std::string(tr(resultSentences[0][s1][detector1Minus(outcome)])) + " " +
           tr(resultSentences[1][s2][detector2Minus(outcome)]) + " " +
           formatted(tr("Next: the trial is counted in column %c-%c, row \"%s\"."), settingLetters[s1],
                     settingLetters[s2], rowNames[outcome]);
}

std::string counted(const CaptionValues& v, int s1, int s2, int outcome) {
    const char l1 = settingLetters[s1], l2 = settingLetters[s2];
    std::string text = formatted(tr("Trial %d of %d is counted: column %c-%c, row \"%s\" now holds %d."),
                                 v.trial, v.trials, l1, l2, rowNames[outcome], v.count);
    switch (inequalityIndex(s1, s2, outcome)) {
    case 0:
        text += " " + std::string(tr("This cell is N(A+,C+), the left side of the inequality."));
        break;
    case 1:
        text +=
            " " + std::string(tr("This cell is N(B+,C+), the first term on the right of the inequality."));
        break;
    case 2:
        text +=
            " " + std::string(tr("This cell is N(A+,B+), the second term on the right of the inequality."));
        break;
    default:
        break;
    }
    return text + " " + whatFollowsTheCount(v);
}

} // namespace

std::string trialCaption(TrialHold hold, const CaptionValues& values) {
    if (values.inequality == Inequality::chsh) return chshTrialCaption(hold, values);
    const int s1 = clampSetting(values.setting1), s2 = clampSetting(values.setting2);
    const int outcome = values.outcome < 0 || values.outcome > 3 ? 0 : values.outcome;
    switch (hold) {
    case TrialHold::settingsTaken:
        return settingsTaken(s1, s2, std::clamp(values.visibility, 0.0, 1.0));
    case TrialHold::resultsShown:
        return resultsShown(s1, s2, outcome);
    case TrialHold::counted:
        return counted(values, s1, s2, outcome);
    }
    return "";
}

std::string whatFollowsTheCount(const CaptionValues& v) {
    if (v.trial >= v.trials) return tr("That was the last trial: the series ends.");
    return formatted(tr("Next: trial %d, with new settings drawn at random."), v.trial + 1);
}

std::string stepsHint() {
    return std::string(
               tr("\"Start\" runs the trials one step at a time: each acted-out trial waits here after "
                  "the settings, after the results and after the count, and \"Next\" (or Space, or "
                  "the Right arrow) goes on.")) +
           " " + descriptionKeyHint();
}

std::string countingCaption() {
    return tr(
        "\"Count\" is lit: the trials are only counted, without steps. Put it out to follow the next trial "
        "step by step.");
}

} // namespace bell
