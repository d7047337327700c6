#include "toolkit/bitmap_text.h"
#include "toolkit/frame_clock.h"
#include "toolkit/typefaces.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    initGlut();
    selectTypefaces();
    framePacing::setEnabled(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
