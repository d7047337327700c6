#include "draw_frames.h"
#include "shell/menu_previews.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/gl.h>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// One draw of a menu preview at its size in the menu (290 x 190), finished on the software renderer.
// The previews are drawn when the menu appears and after every "Return".
template <class Preview> void MenuPreviewDraw(benchmark::State& state) {
    auto window = std::make_unique<Fl_Window>(290, 190);
    auto* preview = new Preview(0, 0, 290, 190, nullptr);
    window->end();
    window->show();
    for (int i = 0; i < 300 && !preview->context(); ++i)
        Fl::wait(0.01);
    drawFrames(state, *preview);
    window->hide();
    Fl::check();
}
BENCHMARK_TEMPLATE(MenuPreviewDraw, BellPreview)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(MenuPreviewDraw, TeleportPreview)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(MenuPreviewDraw, Bb84Preview)->Unit(benchmark::kMillisecond);

} // namespace
