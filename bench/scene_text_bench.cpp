#include "toolkit/bitmap_text.h"
#include "toolkit/projector_text.h"

#include <FL/Fl.H>
#include <FL/Fl_Gl_Window.H>
#include <FL/Fl_Window.H>
#include <FL/gl.h>
#include <GL/glut.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

// What a scene's text costs per frame: the 20 labels of a Bell scene's two dials and its heading, in
// a view of the Bell scene's size, written with GLUT's 24-pixel Times Roman and with the toolkit's
// own text in GL (gl_font and gl_draw, an X core font turned into display lists) at 28 and 40 pixels.
namespace {

const char* const labels[] = {"A+", "A-", "B+", "B-", "C+", "C-", "A+", "A-", "B+", "B-",
                              "C+", "C-", "1", "2", "+", "-", "+", "-", "Description of the experiment",
                              "Bell-inequality"};

class TextView : public Fl_Gl_Window {
  public:
    TextView(int w, int h) : Fl_Gl_Window(0, 0, w, h) {}
    void draw() override {}
};

struct Stage {
    std::unique_ptr<Fl_Window> window;
    TextView* view;
    Stage() : window(std::make_unique<Fl_Window>(994, 390)) {
        view = new TextView(994, 390);
        window->end();
        window->show();
        for (int i = 0; i < 50; ++i)
            Fl::wait(0.01);
        view->make_current();
        glViewport(0, 0, 994, 390);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 994, 0, 390, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    ~Stage() {
        window->hide();
        Fl::check();
    }
};

template <class Write> void frames(benchmark::State& state, Write write) {
    Stage stage;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        int i = 0;
        for (const char* label : labels) {
            glColor3f(1, 1, 0);
            write(20.0f + 45 * (i % 20), 40.0f + 15 * (i % 20), label);
            ++i;
        }
        glFinish();
    }
    // The pixels the labels lit, so that a face that drew nothing shows as such.
    std::vector<unsigned char> rgb(994 * 390 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 994, 390, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    int lit = 0;
    for (std::size_t i = 0; i < rgb.size(); i += 3)
        lit += rgb[i] > 128;
    if (lit == 0) state.SkipWithError("no label was drawn");
    state.counters["lit_px"] = lit;
}

void SceneTextGlutTimes24(benchmark::State& state) {
    initGlut();
    frames(state, [](float x, float y, const char* text) { drawBitmapText(GLUT_BITMAP_TIMES_ROMAN_24, x, y, text); });
}
BENCHMARK(SceneTextGlutTimes24)->Unit(benchmark::kMillisecond)->UseRealTime();

void SceneTextToolkitFont(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    frames(state, [size](float x, float y, const char* text) {
        gl_font(FL_HELVETICA_BOLD, size);
        glRasterPos2f(x, y);
        gl_draw(text);
    });
}
BENCHMARK(SceneTextToolkitFont)->Arg(28)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime();

// The projector face as the scenes write it: each label on its black plate, in an ink worked out from
// its lit colour, through gl_font and gl_draw at 28 pixels.
void SceneTextProjectorFace(benchmark::State& state) {
    frames(state, [](float x, float y, const char* text) { projectorText::draw(TextFace::times24, x, y, text); });
}
BENCHMARK(SceneTextProjectorFace)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first use of a face at a size, which builds its display lists: paid once per face and size.
void SceneTextToolkitFontFirstUse(benchmark::State& state) {
    Stage stage;
    int size = 29;
    for (auto _ : state) {
        gl_font(FL_TIMES_BOLD, size++);
        glRasterPos2f(20, 20);
        gl_draw("A+");
        glFinish();
    }
}
BENCHMARK(SceneTextToolkitFontFirstUse)->Iterations(8)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
