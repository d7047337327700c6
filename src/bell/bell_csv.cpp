#include "bell/bell_csv.h"

#include "bell/bell_significance.h"

#include <cstdio>

namespace {

const char* const settingNames[bell::settingCount] = {"A", "B", "C"};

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
    replay.randomSource.reseed(series.randomSource.seed());
    replay.randomSource.setRange(bell::settingCount);
    char number[16];
    for (int n = 1; n <= v.trials; ++n) {
        replay.runTrial();
        std::snprintf(number, sizeof number, "%d", n);
        csv::appendRecord(out, {number, settingNames[replay.setting1], settingNames[replay.setting2],
                                sign(bell::detector1Minus(replay.outcome)),
                                sign(bell::detector2Minus(replay.outcome))});
    }

    out += "\r\n";
    csv::appendRecord(out, {"setting_1", "setting_2", "n_plus_plus", "n_plus_minus", "n_minus_plus",
                            "n_minus_minus"});
    for (int i = 0; i < bell::settingCount; ++i)
        for (int j = 0; j < bell::settingCount; ++j) {
            const int(&cell)[bell::outcomeCount] = series.counts[i][j];
            csv::appendRecord(out, {settingNames[i], settingNames[j], std::to_string(cell[0]),
                                    std::to_string(cell[1]), std::to_string(cell[2]), std::to_string(cell[3])});
        }

    out += "\r\n";
    csv::appendRecord(out, {"D", "sigma", "z"});
    csv::appendRecord(out, {std::to_string(v.d), csv::number(v.sigma, 1), csv::number(v.z, 2)});
    return out;
}
