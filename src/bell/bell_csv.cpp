/*
 * Turns a finished series into CSV text in three blocks: the trials, the counts per pair of
 * settings, and the closing statistics. The trials come from a second BellMeasurement that runs
 * the series over again, while the counts and statistics are taken from the series passed in,
 * which stays unchanged. The replay matches only if it starts from the same seed, inequality and
 * visibility.
 */
#include "bell/bell_csv.h"

#include "bell/bell_chsh.h"
#include "bell/bell_significance.h"

#include <cstdio>

namespace {

// Each detector's settings by the names the window gives them.
const char* settingName(bell::Inequality inequality, int detector, int setting) {
    static const char* const three[bell::settingCount] = {"A", "B", "C"};
    static const char* const chsh[2][bell::chshSettingCount] = {{"a", "a'"}, {"b", "b'"}};
    // The CHSH table has two entries per detector, so a setting must stay below
    // settingsPerDetector(); the three-setting names are the same for both detectors.
    return inequality == bell::Inequality::chsh ? chsh[detector][setting] : three[setting];
}

const char* sign(bool minus) {
    return minus ? "-" : "+";
}

} // namespace

std::string bellCsv(const BellMeasurement& series, const csv::Preamble& preamble) {
    std::string out;
    csv::appendPreamble(out, preamble);

    const bell::Violation v = bell::violationOf(series.counts);
    // About 16 characters a trial.
    out.reserve(out.size() + 16 * static_cast<std::size_t>(v.trials) + 1024);
    csv::appendRecord(out, {"trial", "setting_1", "setting_2", "result_1", "result_2"});
    BellMeasurement replay;
    // Both values steer how many numbers runTrial() draws: a visibility below 1 costs one more per
    // trial. A difference here would shift the draws of the trials that follow.
    replay.inequality = series.inequality;
    replay.visibility = series.visibility;
    // Reseed, then range, as in startSeries(), which is not called because it would take the next
    // run's seed.
    replay.randomSource.reseed(series.randomSource.seed());
    replay.randomSource.setRange(bell::settingCount);
    char number[16];
    for (int n = 1; n <= v.trials; ++n) {
        replay.runTrial();
        std::snprintf(number, sizeof number, "%d", n);
        csv::appendRecord(out, {number, settingName(series.inequality, 0, replay.setting1),
                                settingName(series.inequality, 1, replay.setting2),
                                sign(bell::detector1Minus(replay.outcome)),
                                sign(bell::detector2Minus(replay.outcome))});
    }

    out += "\r\n";
    csv::appendRecord(out, {"setting_1", "setting_2", "n_plus_plus", "n_plus_minus", "n_minus_plus",
                            "n_minus_minus"});
    const int settings = series.settingsPerDetector();
    for (int i = 0; i < settings; ++i)
        for (int j = 0; j < settings; ++j) {
            // Cells 0 to 3 are "+ +", "+ -", "- +" and "- -", the order of the column names above.
            const int(&cell)[bell::outcomeCount] = series.counts[i][j];
            csv::appendRecord(out, {settingName(series.inequality, 0, i), settingName(series.inequality, 1, j),
                                    std::to_string(cell[0]),
                                    std::to_string(cell[1]), std::to_string(cell[2]), std::to_string(cell[3])});
        }

    out += "\r\n";
    if (series.inequality == bell::Inequality::chsh) {
        const bell::Chsh chsh = bell::chshOf(series.counts);
        csv::appendRecord(out, {"S", "sigma", "z"});
        csv::appendRecord(out, {csv::number(chsh.s, 3), csv::number(chsh.sigma, 3), csv::number(chsh.z, 2)});
        return out;
    }
    csv::appendRecord(out, {"D", "sigma", "z"});
    csv::appendRecord(out, {std::to_string(v.d), csv::number(v.sigma, 1), csv::number(v.z, 2)});
    return out;
}
