#include "bell/bell_csv.h"
#include "bell/bell_measurement.h"
#include "toolkit/atomic_file.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr int seriesTrials = 999999;

// Saving the largest Bell series: its 999,999 trials drawn again from the seed and written as CSV, then
// the file written and flushed to the disk in a temporary folder. The goal is under 2 s.
void BM_BellRecordOfTheLargestSeries(benchmark::State& state) {
    BellMeasurement series;
    series.startSeries();
    for (int n = 0; n < seriesTrials; ++n)
        series.runTrial();
    csv::Preamble preamble;
    preamble.demonstration = "bell";
    preamble.seed = series.randomSource.seed();
    preamble.language = "en";
    preamble.date = csv::date(0);
    preamble.settings = {{"Trials", "999999"}, {"Count", "on"}};
    char folder[] = "/tmp/qd-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = bellCsv(series, preamble);
        bytes = text.size();
        if (auto failure = writeFileAtomically(folder, "bell.csv", text)) {
            state.SkipWithError(failure->c_str());
            break;
        }
    }
    unlink((std::string(folder) + "/bell.csv").c_str());
    rmdir(folder);
    state.counters["trials"] = seriesTrials;
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_BellRecordOfTheLargestSeries)->Unit(benchmark::kMillisecond);

} // namespace
