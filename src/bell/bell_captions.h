#pragma once

#include "bell/bell_measurement.h"

#include <string>

// What a stepped Bell series says where an animated trial holds: once the pair is made and the
// detectors have taken their settings, once the results are shown, and once the trial is counted.
namespace bell {

enum class TrialHold { settingsTaken, resultsShown, counted };

// The trial's values a caption tells. `count` is the cell's count after the trial, `trial` its number
// and `trials` the number of trials the series runs (as the trials box says now). A CHSH caption also
// tells the correlation of the trial's settings pair from `pairCounts`, that pair's four counts after
// the trial.
struct CaptionValues {
    int setting1 = 0, setting2 = 0; // 0 A, 1 B, 2 C; in CHSH 0 a or b, 1 a' or b'
    int outcome = 0;                // 0 "+ +", 1 "+ -", 2 "- +", 3 "-  -"
    int count = 0;
    int trial = 1, trials = 1;
    Inequality inequality = Inequality::threeSettings;
    double visibility = 1;
    int pairCounts[outcomeCount] = {};
};

std::string trialCaption(TrialHold hold, const CaptionValues& values);
// The captions of a CHSH trial, which trialCaption gives for such values.
std::string chshTrialCaption(TrialHold hold, const CaptionValues& values);

// The end of a counted trial's caption: the next trial, or the end of the series.
std::string whatFollowsTheCount(const CaptionValues& values);

// Shown while "Steps" is lit and no series runs.
std::string stepsHint();
// Shown while "Steps" is lit and the trials are only counted.
std::string countingCaption();

} // namespace bell
