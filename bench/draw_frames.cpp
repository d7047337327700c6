/*
 * Registers a view's benchmark once per draw mode; modeName supplies both the name endings and the
 * reporter's keys.
 */
#include "draw_frames.h"

const char* modeName(DrawMode mode) {
    switch (mode) {
    case DrawMode::full:
        return "full";
    case DrawMode::cached:
        return "cached";
    case DrawMode::changed:
        return "changed";
    }
    return "";
}

void registerLayered(const std::string& name, std::function<void(benchmark::State&, DrawMode)> run) {
    // Each registered lambda holds its own copy of `run`, which is called long after this returns.
    for (DrawMode mode : drawModes)
        benchmark::RegisterBenchmark((name + "/" + modeName(mode)).c_str(),
                                     [run, mode](benchmark::State& state) { run(state, mode); })
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime()
            ->UseRealTime();
}
