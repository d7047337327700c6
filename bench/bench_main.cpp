/*
 * Runs the registered benchmarks and, after the usual console output, prints a table with the draw
 * modes of each view side by side. Google Benchmark hands finished runs to the reporter, which
 * picks out those whose names end in a draw mode and stores their times by view and mode. The
 * table is printed from that store once all runs are over.
 */
#include "draw_frames.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/frame_clock.h"
#include "toolkit/renderer_threads.h"
#include "toolkit/typefaces.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Whether a run failed: Google Benchmark 1.8 replaced `error_occurred` by `skipped`.
template <class Run> auto runFailed(const Run& run, int) -> decltype(static_cast<bool>(run.error_occurred)) {
    return run.error_occurred;
}
// Callers pass 0, an int, so the overload above wins while Run has `error_occurred`. Without that
// member its return type cannot be formed, it drops out, and 0 converts to long for this one.
template <class Run> bool runFailed(const Run& run, long) {
    return static_cast<bool>(run.skipped);
}

// The console table, and the draw times of the views with a static layer gathered for a second
// table: each view's full draw beside its frames with the cached layer.
class ComparingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregates such as a mean over repetitions are passed over too, as they would
            // overwrite a measured time.
            if (runFailed(run, 0) || run.run_type != Run::RT_Iteration) continue;
            std::string name = run.benchmark_name();
            // Process CPU time is measured beside the wall time; the suffix it adds is not the mode.
            for (const char* suffix : {"/real_time", "/process_time"})
                if (name.size() > std::strlen(suffix) &&
                    name.compare(name.size() - std::strlen(suffix), std::string::npos, suffix) == 0)
                    name.erase(name.size() - std::strlen(suffix));
            // By now "V/full/process_time/real_time" has shrunk to "V/full", which splits into
            // view "V" and mode "full". The loop strips "/real_time" first because it stands last.
            const auto slash = name.rfind('/');
            if (slash == std::string::npos) continue;
            const std::string view = name.substr(0, slash), mode = name.substr(slash + 1);
            // Benchmarks with arguments also have a slash, such as one ending in "/28", and are
            // dropped here.
            if (mode != modeName(DrawMode::full) && mode != modeName(DrawMode::cached) &&
                mode != modeName(DrawMode::changed))
                continue;
            // Has to precede the assignment below, which creates the view's entry.
            if (!times_.count(view)) order_.push_back(view);
            times_[view][mode] = run.GetAdjustedRealTime(); // milliseconds
        }
    }

    void printComparison() const {
        if (order_.empty()) return;
        std::printf("\nDraw at full size, wall time per frame (ms): the full draw (every piece drawn at every frame),\n"
                    "the cached layer while only the moving objects change, and the cached layer in a frame whose\n"
                    "static part changed.\n\n");
        std::printf("%-74s %9s %12s %9s\n", "View or frame, state", "full draw", "cached layer", "changed");
        std::map<std::string, double> worst;
        for (const std::string& view : order_) {
            const auto& t = times_.at(view);
            auto at = [&t](DrawMode m) {
                // A mode without a time prints as -1.00 and cannot raise the maximum below, which
                // starts at 0.
                auto it = t.find(modeName(m));
                return it == t.end() ? -1.0 : it->second;
            };
            std::printf("%-74s %9.2f %12.2f %9.2f\n", view.c_str(), at(DrawMode::full), at(DrawMode::cached),
                        at(DrawMode::changed));
            const std::string demo = view.substr(0, view.find(':'));
            worst[demo] = std::max({worst[demo], at(DrawMode::cached), at(DrawMode::changed)});
        }
        std::printf("\nMost expensive frame of each demonstration with the static layers (ms):");
        for (const auto& [demo, ms] : worst)
            std::printf("  %s %.2f", demo.c_str(), ms);
        std::printf("\n");
    }

  private:
    // Views in the order first reported, which the map, sorted by name, would lose.
    std::vector<std::string> order_;
    std::map<std::string, std::map<std::string, double>> times_;
};

} // namespace

int main(int argc, char** argv) {
    rasterizeInDrawingThread();
    initGlut();
    selectTypefaces();
    // The benchmark that measures pacing turns it on for itself and off again.
    framePacing::setEnabled(false);
    // Takes the flags it knows out of argv, so what is left can be rejected next.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ComparingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printComparison();
    benchmark::Shutdown();
    return 0;
}
