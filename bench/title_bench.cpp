#include "shell/title_window.h"
#include "shell/window_registry.h"
#include "toolkit/frame_clock.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/gl.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

void showAndSettle(Fl_Window* window) {
    window->show();
    for (int i = 0; i < 50; ++i)
        Fl::wait(0.01);
}

// One draw of the about text at its full size (473 x 728), finished on the software renderer. The
// position moves as in the title loop, so the number of lines in view changes as it does there.
void TitleAboutScrollerDraw(benchmark::State& state) {
    auto window = std::make_unique<Fl_Window>(473, 728);
    auto* scroller = new AboutScroller(0, 0, 473, 728, nullptr);
    window->end();
    showAndSettle(window.get());
    scroller->make_current();
    scroller->scrollPosition = 4.0f;
    for (auto _ : state) {
        scroller->draw();
        glFinish();
        scroller->scrollPosition = advanceScroll(scroller->scrollPosition);
    }
    window->hide();
    Fl::check();
}
BENCHMARK(TitleAboutScrollerDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole title-loop pass on the real title screen without pacing: redraw, event pass (which
// draws and swaps), advance.
void TitleLoopFrameUnpaced(benchmark::State& state) {
    buildTitleScreen();
    showAndSettle(windowRegistry::titleWindow);
    AboutScroller* scroller = windowRegistry::aboutScroller;
    for (auto _ : state) {
        runFrame({scroller});
        scroller->scrollPosition = advanceScroll(scroller->scrollPosition);
    }
    windowRegistry::titleWindow->hide();
    Fl::check();
}
BENCHMARK(TitleLoopFrameUnpaced)->Unit(benchmark::kMillisecond)->UseRealTime();

// The title loop with frame pacing on for about a second: frames per second, and the longest and
// shortest interval between two frames.
void TitleFramePacing(benchmark::State& state) {
    buildTitleScreen();
    showAndSettle(windowRegistry::titleWindow);
    AboutScroller* scroller = windowRegistry::aboutScroller;
    framePacing::setEnabled(true);
    for (auto _ : state) {
        int frames = 0;
        double longest = 0, shortest = 1e9;
        Clock::time_point last{};
        framePacing::setObserver([&] {
            const Clock::time_point now = Clock::now();
            if (frames > 0) {
                const double interval = std::chrono::duration<double>(now - last).count();
                longest = std::max(longest, interval);
                shortest = std::min(shortest, interval);
            }
            last = now;
            ++frames;
        });
        runFrame({scroller}); // the first frame starts the schedule
        frames = 0;
        const Clock::time_point start = Clock::now();
        while (Clock::now() - start < std::chrono::seconds(1)) {
            runFrame({scroller});
            scroller->scrollPosition = advanceScroll(scroller->scrollPosition);
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["fps"] = frames / seconds;
        state.counters["longest_ms"] = longest * 1000;
        state.counters["shortest_ms"] = shortest * 1000;
    }
    framePacing::setObserver(nullptr);
    framePacing::setEnabled(false);
    windowRegistry::titleWindow->hide();
    Fl::check();
}
BENCHMARK(TitleFramePacing)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
