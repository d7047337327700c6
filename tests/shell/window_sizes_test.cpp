// Every window opened at 1024 x 768, at the sizes it opens at on a 1366 x 768 laptop and a 1280 x 720
// projector under a title bar, and maximized on a 1920 x 1080 monitor: widgets, labels, views, hover
// and pictures follow the scale, and 1024 x 768 after a resize is what it was before.
#include "menu_fixture.h"
#include "support/bmp_files.h"
#include "support/hover_points.h"

#include "bb84/bb84_scene.h"
#include "bb84/bb84_window.h"
#include "bb84/eavesdropper_odds.h"
#include "bb84/key_panels.h"
#include "bb84/verdict.h"
#include "bell/bell_scene.h"
#include "bell/bell_significance.h"
#include "bell/bell_window.h"
#include "shell/menu_previews.h"
#include "shell/menu_window.h"
#include "shell/navigation.h"
#include "shell/title_window.h"
#include "shell/window_registry.h"
#include "teleport/teleport_scene.h"
#include "teleport/teleport_window.h"
#include "toolkit/keyboard_access.h"
#include "toolkit/label_ink.h"
#include "toolkit/scaled_window.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Image.H>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

// After GoogleTest: the toolkit's drawing header brings in X11's macros.
#include <FL/fl_draw.H>

using namespace windowRegistry;

namespace {

// Openbox's frame around a normal window: 1-pixel sides, a 20-pixel title bar, a 5-pixel bottom handle.
constexpr fit::Frame titleBar{1, 1, 20, 5};

struct SizeCase {
    const char* name;
    fit::Size size;
};

std::vector<SizeCase> sizeCases() {
    return {{"design", {1024, 768}},
            {"laptop", fit::openingSize({1366, 768}, titleBar)},
            {"projector", fit::openingSize({1280, 720}, titleBar)},
            // The client area of a window maximized by openbox on a 1920 x 1080 screen.
            {"maximized", {1920, 1061}}};
}

// A rectangle of the 1024 x 768 layout and the colour-map index of what covers it there.
struct Probe {
    int x, y, w, h;
    Fl_Color colour;
};

// A view of the window and how to draw it once and read it back.
struct View {
    Fl_Gl_Window* window;
    std::function<Pixels()> render;
};

template <class V> View viewOf(V* view) {
    return {view, [view] { return renderView(*view); }};
}

// A demonstration's description heading: where its red letters lie in the first view's picture at
// 1024 x 768 (a rectangle that holds them and nothing else red), and whether the description is open.
struct Heading {
    int x, y, w, h;
    std::function<bool()> open;
};

struct WindowCase {
    const char* name;
    std::function<ScaledWindow*()> open;
    std::function<std::vector<View>()> views;
    std::vector<Probe> probes;
    std::function<void()> close;
    Heading heading{0, 0, 0, 0, nullptr}; // none without `open`
};

std::vector<WindowCase> windowCases() {
    return {
        {"title", programWindow("title").open, [] { return std::vector<View>{viewOf(aboutScroller)}; },
         {{450, 450, 60, 60, FL_BLACK}, {290, 358, 14, 30, 3}, {16, 697, 12, 32, 3}}, programWindow("title").close},
        {"menu", programWindow("menu").open,
         [] {
             return std::vector<View>{viewOf(bellPreview), viewOf(teleportPreview), viewOf(bb84Preview)};
         },
         {{450, 400, 100, 100, 94}, {803, 600, 12, 32, 1}, {120, 100, 5, 60, FL_BLACK}, {590, 60, 300, 5, FL_BLACK}},
         programWindow("menu").close},
        {"bell", programWindow("bell").open,
         [] { return std::vector<View>{viewOf(currentBellScene)}; },
         {{15, 300, 60, 30, 92}, {901, 286, 10, 34, 1}, {735, 162, 10, 62, 61}},
         programWindow("bell").close,
         {0, 150, 455, 90, [] { return currentBellScene->descriptionHover; }}},
        {"bellChsh", programWindow("bellChsh").open,
         [] { return std::vector<View>{viewOf(currentBellScene)}; },
         {{15, 300, 60, 30, 92}, {901, 286, 10, 34, 1}, {735, 162, 10, 62, 61}},
         programWindow("bellChsh").close,
         {0, 150, 455, 90, [] { return currentBellScene->descriptionHover; }}},
        {"teleport", programWindow("teleport").open,
         [] { return std::vector<View>{viewOf(currentTeleportScene)}; },
         {{600, 744, 40, 20, 113}, {901, 700, 8, 34, 1}, {675, 696, 10, 40, 61}},
         programWindow("teleport").close,
         {590, 380, 404, 50, [] { return currentTeleportScene->descriptionHover; }}},
        {"bb84", programWindow("bb84").open,
         [] {
             return std::vector<View>{viewOf(currentBb84Scene), viewOf(currentKeyPanelA),
                                      viewOf(currentKeyPanelB)};
         },
         {{100, 2, 300, 9, 239}, {904, 696, 8, 32, 1}, {894, 614, 10, 52, 61}},
         programWindow("bb84").close,
         {0, 160, 140, 50, [] { return currentBb84Scene->descriptionHover; }}},
        // The lab area in the key panels' place: its black, the plot's white, "Return".
        {"bb84lab", programWindow("bb84lab").open,
         [] { return std::vector<View>{viewOf(currentBb84Scene)}; },
         {{20, 380, 260, 40, FL_BLACK}, {790, 160, 40, 40, FL_WHITE}, {904, 696, 8, 32, 1}},
         programWindow("bb84lab").close},
    };
}

Rgb rgbOf(Fl_Color index) {
    uchar r, g, b;
    Fl::get_color(index, r, g, b);
    return {r, g, b};
}

struct Rect {
    int x, y, w, h;
};

// A rectangle of the layout where it lies in the window at the window's scale.
Rect scaledRect(const ScaledWindow& window, int x, int y, int w, int h) {
    const fit::Placement& p = window.placement();
    const int left = fit::scaled(x, p.scale, p.offsetX), top = fit::scaled(y, p.scale, p.offsetY);
    return {left, top, fit::scaled(x + w, p.scale, p.offsetX) - left, fit::scaled(y + h, p.scale, p.offsetY) - top};
}

void resizeAndSettle(Fl_Window* window, fit::Size size) {
    window->resize(window->x(), window->y(), size.w, size.h);
    settle();
}

// Points of a view's picture inside areas of one colour (not black): the solid parts of the scene,
// which scale with the view, unlike bitmap text.
struct Sample {
    int x, y;
    Rgb colour;
};

std::vector<Sample> solidSamples(const Pixels& picture) {
    constexpr int step = 6, radius = 5, spread = 6;
    std::vector<Sample> samples;
    for (int y = radius; y < picture.height - radius; y += step)
        for (int x = radius; x < picture.width - radius; x += step) {
            const Rgb c = picture.at(x, y);
            if (c.r < 40 && c.g < 40 && c.b < 40) continue;
            if (picture.count(x - radius, y - radius, 2 * radius + 1, 2 * radius + 1, c, spread) ==
                (2 * radius + 1) * (2 * radius + 1))
                samples.push_back({x, y, c});
        }
    return samples;
}

// How many samples of the 1024 x 768 picture show the same colour at their scaled place.
int samplesInPlace(const std::vector<Sample>& samples, const Pixels& scaled, double sx, double sy) {
    int matching = 0;
    for (const Sample& s : samples) {
        const int x = static_cast<int>((s.x + 0.5) * sx), y = static_cast<int>((s.y + 0.5) * sy);
        if (scaled.count(x, y, 1, 1, s.colour, 16) == 1) ++matching;
    }
    return matching;
}

struct Geometry {
    int x, y, w, h, labelSize;
    bool operator==(const Geometry& o) const {
        return x == o.x && y == o.y && w == o.w && h == o.h && labelSize == o.labelSize;
    }
};

std::vector<Geometry> childGeometry(Fl_Group* group) {
    std::vector<Geometry> result;
    for (int i = 0; i < group->children(); ++i) {
        Fl_Widget* c = group->child(i);
        result.push_back({c->x(), c->y(), c->w(), c->h(), c->labelsize()});
    }
    return result;
}

bool headingRed(Rgb c) {
    return c.r > 140 && c.g < 110 && c.b < 110;
}

int differingPixels(const Pixels& a, const Pixels& b) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const Rgb p = a.at(x, y), q = b.at(x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b) ++n;
        }
    return n;
}

// The pointer on the heading's letters as the view draws them at this size opens the description
// (the heading turns green and the text unfolds); a few pixels off them, the picture is the folded one.
void expectHoverFollowsTheHeading(const WindowCase& wc, const ScaledWindow& window, double scale) {
    const View view = wc.views().front();
    Fl::e_x_root = Fl::e_y_root = -5000;
    const Pixels folded = view.render();
    ASSERT_FALSE(wc.heading.open());
    const Rect area = scaledRect(window, wc.heading.x, wc.heading.y, wc.heading.w, wc.heading.h);
    const InkBounds heading = inkBoundsWhere(folded, area.x - window.placement().offsetX,
                                             area.y - window.placement().offsetY, area.w, area.h, headingRed);
    ASSERT_GT(heading.count, 200) << "the red heading";
    for (const HoverPoint& point : hoverPointsAround(heading)) {
        SCOPED_TRACE(point.where);
        Fl::e_x_root = view.window->x_root() + point.x;
        Fl::e_y_root = view.window->y_root() + point.y;
        const Pixels seen = view.render();
        EXPECT_EQ(wc.heading.open(), point.opens);
        if (point.opens) {
            EXPECT_EQ(inkBoundsWhere(seen, heading.left, heading.top, heading.right - heading.left + 1,
                                     heading.bottom - heading.top + 1, headingRed)
                          .count,
                      0)
                << "the heading is no longer red";
            EXPECT_GT(differingPixels(seen, folded), static_cast<int>(3000 * scale * scale))
                << "the description's letters";
        } else {
            EXPECT_TRUE(seen == folded);
        }
    }
    Fl::e_x_root = Fl::e_y_root = -5000;
}

class WindowSizes : public testing::TestWithParam<WindowCase> {};

TEST_P(WindowSizes, ContentsFollowTheWindowAtEachSize) {
    const WindowCase& wc = GetParam();
    ScaledWindow* window = wc.open();
    showAndWait(window);
    settle();
    ASSERT_EQ(window->w(), 1024);
    ASSERT_EQ(window->h(), 768);

    std::vector<Pixels> reference;
    std::vector<Rect> designViews;
    for (const View& view : wc.views()) {
        reference.push_back(view.render());
        designViews.push_back({view.window->x(), view.window->y(), view.window->w(), view.window->h()});
    }
    const std::vector<Geometry> designLayout = childGeometry(window);

    for (const SizeCase& sc : sizeCases()) {
        SCOPED_TRACE(std::string(wc.name) + " at " + sc.name + " " + std::to_string(sc.size.w) + " x " +
                     std::to_string(sc.size.h));
        resizeAndSettle(window, sc.size);
        ASSERT_EQ(window->w(), sc.size.w);
        ASSERT_EQ(window->h(), sc.size.h);
        const double s = window->placement().scale;

        // Every child at its scaled place, with its scaled label size.
        for (int i = 0; i < window->children(); ++i) {
            const Geometry& d = designLayout[i];
            const Rect r = scaledRect(*window, d.x, d.y, d.w, d.h);
            Fl_Widget* c = window->child(i);
            EXPECT_EQ(c->x(), r.x) << "child " << i;
            EXPECT_EQ(c->y(), r.y) << "child " << i;
            EXPECT_EQ(c->w(), r.w) << "child " << i;
            EXPECT_EQ(c->h(), r.h) << "child " << i;
            // The scaled label size, or the largest smaller one whose letters keep to the box and clear
            // of a control's focus frame.
            const int scaledSize = fit::scaledFontSize(window->designLabelSize(c), s), size = c->labelsize();
            EXPECT_LE(size, scaledSize) << "child " << i;
            if (size < scaledSize) {
                c->labelsize(size + 1);
                EXPECT_FALSE(labelKeepsToItsBox(*c, keyboardAccess::letterInset(*c, s)))
                    << "child " << i << " at label size " << size + 1;
                c->labelsize(size);
            }
        }

        // The window's own and its widgets' colours where the layout puts them, on the screen's part.
        const Spot origin = screenOrigin(window);
        for (const Probe& p : wc.probes) {
            Rect r = scaledRect(*window, p.x, p.y, p.w, p.h);
            const int mx = std::min(2, (r.w - 1) / 2), my = std::min(2, (r.h - 1) / 2);
            r = {r.x + mx, r.y + my, r.w - 2 * mx, r.h - 2 * my};
            if (origin.x + r.x + r.w > Fl::w() || origin.y + r.y + r.h > Fl::h()) continue;
            const Pixels seen = readScreen(origin.x + r.x, origin.y + r.y, r.w, r.h);
            EXPECT_GE(seen.countAll(rgbOf(p.colour), 12), r.w * r.h * 9 / 10)
                << "probe at " << p.x << ", " << p.y << " (colour " << p.colour << ")";
        }

        // Views keep their aspect, and the solid parts of their pictures lie where they lay, scaled.
        const std::vector<View> views = wc.views();
        for (std::size_t v = 0; v < views.size(); ++v) {
            Fl_Gl_Window* view = views[v].window;
            const Rect d = designViews[v];
            const Rect r = scaledRect(*window, d.x, d.y, d.w, d.h);
            EXPECT_EQ(view->x(), r.x);
            EXPECT_EQ(view->y(), r.y);
            ASSERT_EQ(view->w(), r.w);
            ASSERT_EQ(view->h(), r.h);
            // One pixel of rounding on each side at most.
            const double aspect = double(d.w) / d.h;
            EXPECT_NEAR(double(view->w()) / view->h(), aspect, aspect * (1.0 / view->w() + 1.0 / view->h()))
                << "view " << v;
            const Pixels picture = views[v].render();
            const std::vector<Sample> samples = solidSamples(reference[v]);
            const int inPlace =
                samplesInPlace(samples, picture, double(view->w()) / d.w, double(view->h()) / d.h);
            EXPECT_GE(inPlace, static_cast<int>(samples.size()) * 95 / 100)
                << "view " << v << ": " << samples.size() << " solid samples";
        }

        if (wc.heading.open) expectHoverFollowsTheHeading(wc, *window, s);
    }
    wc.close();
}

TEST_P(WindowSizes, IsPixelForPixelTheSameAt1024By768AfterAResize) {
    const WindowCase& wc = GetParam();
    ScaledWindow* window = wc.open();
    showAndWait(window);
    settle();
    // Views of the title and the menu light their second and later draws alike, unlike their first.
    for (const View& view : wc.views())
        view.window->redraw();
    settle();
    const std::vector<Geometry> before = childGeometry(window);
    std::vector<Pixels> viewsBefore;
    for (const View& view : wc.views())
        viewsBefore.push_back(view.render());
    const Pixels screenBefore = readOnScreen(window);

    for (const SizeCase& sc : sizeCases())
        resizeAndSettle(window, sc.size);
    resizeAndSettle(window, {1024, 768});

    EXPECT_TRUE(childGeometry(window) == before);
    EXPECT_EQ(window->placement().scale, 1.0);
    const std::vector<View> views = wc.views();
    for (std::size_t v = 0; v < views.size(); ++v)
        EXPECT_TRUE(views[v].render() == viewsBefore[v]) << "view " << v;
    const Pixels screenAfter = readOnScreen(window);
    EXPECT_TRUE(screenAfter == screenBefore);
    wc.close();
}

INSTANTIATE_TEST_SUITE_P(AllWindows, WindowSizes, testing::ValuesIn(windowCases()),
                         [](const testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

// Sizes at which labels are checked: the smallest window, odd sizes that scaling rounds unevenly, the
// layout's own, and maximized.
std::vector<fit::Size> labelSizes() {
    return {{fit::minimumWidth, fit::minimumHeight}, {924, 693}, {935, 701}, {988, 741}, {1024, 768}, {1920, 1061}};
}

void collectLabelOverflows(Fl_Group* group, std::vector<std::string>& faults) {
    for (int i = 0; i < group->children(); ++i) {
        Fl_Widget* child = group->child(i);
        if (child->as_gl_window()) continue;
        LabelInk e;
        if (insideLabelInk(*child, e) && !labelKeepsToItsBox(*child))
            faults.push_back("\"" + std::string(child->label()) + "\" spans " + std::to_string(e.x) + "-" +
                             std::to_string(e.x + e.w) + " x " + std::to_string(e.y) + "-" +
                             std::to_string(e.y + e.h) + ", its box " + std::to_string(child->x()) + "-" +
                             std::to_string(child->x() + child->w()) + " x " + std::to_string(child->y()) + "-" +
                             std::to_string(child->y() + child->h()));
        if (Fl_Group* inner = child->as_group()) collectLabelOverflows(inner, faults);
    }
}

// A label that runs out of its widget's box is not drawn again where a covering window left only
// the part outside the box.
TEST_P(WindowSizes, EveryLabelLiesInsideItsWidgetsBox) {
    const WindowCase& wc = GetParam();
    ScaledWindow* window = wc.open();
    showAndWait(window);
    settle();
    showLongestTexts();
    for (const fit::Size size : labelSizes()) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        resizeAndSettle(window, size);
        std::vector<std::string> faults;
        collectLabelOverflows(window, faults);
        for (const std::string& fault : faults)
            ADD_FAILURE() << fault;
    }
    wc.close();
}

// Covers each tile of the window in turn, as another window would, and lets the toolkit draw what the
// uncovering exposes: every tile comes back as it was.
TEST_P(WindowSizes, APartialExposeLeavesTheWindowAsItWas) {
    const WindowCase& wc = GetParam();
    ScaledWindow* window = wc.open();
    showAndWait(window);
    settle();
    showLongestTexts();
    for (const fit::Size size : {fit::Size{fit::minimumWidth, fit::minimumHeight}, fit::Size{1024, 768}}) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        resizeAndSettle(window, size);
        const Pixels before = readOnScreen(window);
        const Spot origin = screenOrigin(window);
        constexpr int tile = 24;
        int changed = 0;
        for (int y = 0; y < window->h(); y += tile)
            for (int x = 0; x < window->w(); x += tile) {
                const int w = std::min(tile, window->w() - x), h = std::min(tile, window->h() - y);
                window->make_current();
                fl_color(0x12, 0xe4, 0x56);
                fl_rectf(x, y, w, h);
                window->damage(FL_DAMAGE_EXPOSE, x, y, w, h);
                Fl::flush();
                const Pixels seen = readScreen(origin.x + x, origin.y + y, w, h);
                for (int j = 0; j < h; ++j)
                    for (int i = 0; i < w; ++i) {
                        const Rgb p = seen.at(i, j), q = before.at(x + i, y + j);
                        if (p.r != q.r || p.g != q.g || p.b != q.b) {
                            if (changed++ < 5)
                                ADD_FAILURE() << "tile at " << x << ", " << y << " differs at " << x + i << ", "
                                              << y + j;
                            i = w, j = h;
                        }
                    }
            }
        EXPECT_EQ(changed, 0) << "tiles that a partial expose changed";
    }
    wc.close();
}

// Bitmap text keeps its size in pixels while the views shrink. In the smallest window and in a
// 1280 x 720 projector's, each text that would not fit at its own size is still found whole inside
// its place: inside its view and clear of its neighbours.
bool white(Rgb c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}
bool green(Rgb c) {
    return c.g > 140 && c.r < c.g - 60 && c.b < c.g - 60;
}
bool blue(Rgb c) {
    return c.b > 200 && c.r < 90 && c.g < 90;
}

struct TextCase {
    const char* name;
    int window; // in windowCases()
    std::function<void(const ScaledWindow&)> show; // puts the text on the first view
    bool (*ink)(Rgb);
    Rect search; // where the text lies at 1024 x 768, in the first view's pixels
    // Its place in the view's picture: the columns it must keep inside.
    std::function<std::pair<int, int>(const Pixels&, double scale)> place;
};

// Opens the description: the pointer on the middle of the heading's red letters.
void pointAtHeading(const WindowCase& wc, const ScaledWindow& window) {
    const View view = wc.views().front();
    Fl::e_x_root = Fl::e_y_root = -5000;
    const Rect area = scaledRect(window, wc.heading.x, wc.heading.y, wc.heading.w, wc.heading.h);
    const InkBounds h = inkBoundsWhere(view.render(), area.x - window.placement().offsetX,
                                       area.y - window.placement().offsetY, area.w, area.h, headingRed);
    Fl::e_x_root = view.window->x_root() + (h.left + h.right) / 2;
    Fl::e_y_root = view.window->y_root() + (h.top + h.bottom) / 2;
}

int scaledBy(int design, double scale) {
    return static_cast<int>(std::lround(design * scale));
}

// The place of the window called `name` in windowCases().
int caseIndex(const std::string& name) {
    const std::vector<WindowCase> windows = windowCases();
    for (std::size_t i = 0; i < windows.size(); ++i)
        if (name == windows[i].name) return static_cast<int>(i);
    ADD_FAILURE() << "no window case " << name;
    return 0;
}

std::vector<TextCase> textCases() {
    const auto insideView = [](const Pixels& p, double) { return std::make_pair(3, p.width - 4); };
    return {
        {"about text", 0, [](const ScaledWindow&) { aboutScroller->scrollPosition = 5.0f; }, white,
         {0, 0, 473, 728}, insideView},
        {"Bell description", caseIndex("bell"),
         [](const ScaledWindow& w) { pointAtHeading(windowCases()[caseIndex("bell")], w); }, green,
         {0, 228, 470, 162},
         // Left of the first dial's blue "A-".
         [](const Pixels& p, double s) {
             const InkBounds a = inkBoundsWhere(p, scaledBy(380, s), scaledBy(215, s), scaledBy(200, s),
                                                scaledBy(175, s), blue);
             return std::make_pair(0, a.count > 20 ? a.left - 2 : -1);
         }},
        {"teleportation description", caseIndex("teleport"),
         [](const ScaledWindow& w) { pointAtHeading(windowCases()[caseIndex("teleport")], w); },
         green, {500, 420, 494, 250},
         // Right of the beam splitter, inside the view.
         [](const Pixels& p, double s) { return std::make_pair(scaledBy(532, s), p.width - 4); }},
        {"BB84 description", caseIndex("bb84"),
         [](const ScaledWindow& w) { pointAtHeading(windowCases()[caseIndex("bb84")], w); }, green,
         {0, 195, 620, 95}, insideView},
    };
}

// Rows of a picture's region that hold ink, in separate runs: the lines of a text.
int inkLines(const Pixels& p, const InkBounds& b, bool (*ink)(Rgb)) {
    int lines = 0;
    bool inLine = false;
    for (int y = b.top; y <= b.bottom; ++y) {
        bool any = false;
        for (int x = b.left; x <= b.right && !any; ++x)
            any = ink(p.at(x, y));
        if (any && !inLine) ++lines;
        inLine = any;
    }
    return lines;
}

TEST(BitmapText, StaysInsideItsPlaceInSmallWindows) {
    const std::vector<WindowCase> windows = windowCases();
    const fit::Size sizes[] = {{fit::minimumWidth, fit::minimumHeight}, {924, 693}};
    for (const TextCase& tc : textCases()) {
        const WindowCase& wc = windows[tc.window];
        ScaledWindow* window = wc.open();
        showAndWait(window);
        settle();
        for (const fit::Size size : sizes) {
            SCOPED_TRACE(std::string(tc.name) + " at " + std::to_string(size.w) + " x " + std::to_string(size.h));
            resizeAndSettle(window, size);
            const double s = window->placement().scale;
            tc.show(*window);
            const Pixels p = wc.views().front().render();
            const InkBounds text = inkBoundsWhere(p, scaledBy(tc.search.x, s), scaledBy(tc.search.y, s),
                                                  scaledBy(tc.search.w, s), scaledBy(tc.search.h, s), tc.ink);
            ASSERT_GT(text.count, 2000) << "the text's letters";
            const auto [left, right] = tc.place(p, s);
            EXPECT_GE(text.left, left);
            EXPECT_LE(text.right, right);
            // No letters cut at the view's edges, and the lines stand apart.
            EXPECT_EQ(inkBoundsWhere(p, p.width - 2, 0, 2, p.height, tc.ink).count, 0);
            if (tc.window != 0) {
                EXPECT_GE(inkLines(p, text, tc.ink), 5);
            }
            Fl::e_x_root = Fl::e_y_root = -5000;
        }
        wc.close();
    }
}

bool magenta(Rgb c) {
    return c.r > 120 && c.b > 120 && c.g < 80;
}
bool yellowish(Rgb c) {
    return c.r > 60 && c.g > 60 && c.b < 40 && std::abs(c.r - c.g) < 30;
}

// The lowest row of `solid` in a column above `below`, or -1.
int lowestAbove(const Pixels& p, int x, int below, bool (*solid)(Rgb)) {
    for (int y = std::min(below, p.height) - 1; y >= 0; --y)
        if (solid(p.at(x, y))) return y;
    return -1;
}

// Bitmap letters keep their size while the solids shrink with the window: at every size the texts
// keep a few pixels from the solids near them and from the view's edges. The BB84 heading stays
// below A's station, folded and open; the open descriptions keep off the views' right and bottom
// edges; Bob's digits stay on his station.
TEST(BitmapText, KeepsClearOfSolidsAndEdgesAtEverySize) {
    constexpr int clearance = 3;
    const std::vector<WindowCase> windows = windowCases();
    const fit::Size sizes[] = {{872, 654}, {900, 675}, {924, 693}, {935, 701}, {950, 712}, {988, 741}, {1024, 768}};
    for (const int w : {caseIndex("teleport"), caseIndex("bb84")}) {
        const WindowCase& wc = windows[w];
        ScaledWindow* window = wc.open();
        showAndWait(window);
        settle();
        for (const fit::Size size : sizes) {
            SCOPED_TRACE(std::string(wc.name) + " at " + std::to_string(size.w) + " x " + std::to_string(size.h));
            resizeAndSettle(window, size);
            for (const bool open : {false, true}) {
                SCOPED_TRACE(open ? "open" : "folded");
                Fl::e_x_root = Fl::e_y_root = -5000;
                if (open) pointAtHeading(wc, *window);
                const Pixels p = wc.views().front().render();
                Fl::e_x_root = Fl::e_y_root = -5000;
                ASSERT_EQ(wc.heading.open(), open);
                bool (*const headingInk)(Rgb) = open ? green : headingRed;
                if (w == caseIndex("bb84")) {
                    // The heading's letters in the left third of the lower half, each column clear of
                    // the station above it.
                    const InkBounds heading = inkBoundsWhere(p, 0, p.height / 2, p.width / 5, p.height / 4, headingInk);
                    ASSERT_GT(heading.count, 100);
                    int closest = p.height;
                    for (int x = heading.left; x <= heading.right; ++x) {
                        int top = -1;
                        for (int y = heading.top; y <= heading.bottom && top < 0; ++y)
                            if (headingInk(p.at(x, y))) top = y;
                        const int station = lowestAbove(p, x, heading.top, magenta);
                        if (top >= 0 && station >= 0) closest = std::min(closest, top - station - 1);
                    }
                    EXPECT_GE(closest, clearance) << "rows between the heading and A's station";
                } else {
                    // Bob's digits, white in the station's rows, inside its yellow columns.
                    const int right = p.width * 98 / 100, bottom = p.height / 5;
                    const InkBounds digits = inkBoundsWhere(p, p.width * 2 / 3, 0, right - p.width * 2 / 3, bottom, white);
                    ASSERT_GT(digits.count, 50);
                    const InkBounds station = inkBoundsWhere(p, p.width * 2 / 3, digits.top, right - p.width * 2 / 3,
                                                             digits.bottom - digits.top + 1, yellowish);
                    EXPECT_GE(station.right - digits.right, clearance) << "columns between Bob's 3 and his station's edge";
                }
                if (open) {
                    const InkBounds text = inkBoundsWhere(p, 0, p.height / 2, p.width, p.height / 2, green);
                    EXPECT_GE(p.width - 1 - text.right, clearance) << "columns right of the description";
                    EXPECT_GE(p.height - 1 - text.bottom, clearance) << "rows under the description";
                }
            }
        }
        wc.close();
    }
}

// The position numbers of the key panels keep to their cells: no number reaches a grid line.
TEST(BitmapText, PositionNumbersKeepToTheirCellsInSmallWindows) {
    const std::vector<WindowCase> windows = windowCases();
    const WindowCase& wc = windows[caseIndex("bb84")];
    ScaledWindow* window = wc.open();
    showAndWait(window);
    settle();
    for (const fit::Size size : {fit::Size{fit::minimumWidth, fit::minimumHeight}, fit::Size{924, 693},
                                 fit::Size{1024, 768}}) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        resizeAndSettle(window, size);
        const Pixels p = renderView(*currentKeyPanelA);
        // The header row: the band between the frame's top and the first row line, found by the grid's
        // green columns; the numbers are the white letters in it.
        const int top = p.height * 7 / 100, bottom = p.height * 22 / 100;
        int numbers = 0, onLines = 0, lines = 0;
        for (int x = 0; x < p.width; ++x) {
            int gridRows = 0, letterRows = 0;
            for (int y = top; y < bottom; ++y) {
                const Rgb c = p.at(x, y);
                if (c.g > 80 && c.g < 150 && c.r < 60 && c.b < 60) ++gridRows;
                if (white(c)) ++letterRows;
            }
            numbers += letterRows;
            if (gridRows > (bottom - top) / 2) {
                ++lines;
                if (letterRows > 0) ++onLines;
            }
        }
        EXPECT_GT(numbers, 500);
        EXPECT_GE(lines, 30) << "the grid's column lines";
        EXPECT_EQ(onLines, 0) << "grid lines under letters";
    }
    wc.close();
}

// The title picture is scaled with the window, smoothly, and is the file's own image at 1024 x 768.
TEST(TitlePicture, IsScaledWithTheWindow) {
    // The title screen built in a scratch working directory that holds a picture.
    char scratch[] = "/tmp/qd-title-XXXXXX";
    ASSERT_NE(mkdtemp(scratch), nullptr);
    char home[4096];
    ASSERT_NE(getcwd(home, sizeof home), nullptr);
    ASSERT_EQ(chdir(scratch), 0);
    ASSERT_TRUE(bmpFiles::writeFile("zavo.bmp", bmpFiles::make(300, 500)));
    buildTitleScreen();
    std::remove("zavo.bmp");
    EXPECT_EQ(chdir(home), 0);
    rmdir(scratch);
    showAndWait(titleWindow);
    Fl_Image* original = titleWindow->imageBox->image();
    ASSERT_NE(original, nullptr);
    const int w = original->w(), h = original->h();
    for (const SizeCase& sc : sizeCases()) {
        SCOPED_TRACE(sc.name);
        resizeAndSettle(titleWindow, sc.size);
        const double s = titleWindow->placement().scale;
        Fl_Image* shown = titleWindow->imageBox->image();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->w(), fit::scaledFontSize(w, s));
        EXPECT_EQ(shown->h(), fit::scaledFontSize(h, s));
        EXPECT_EQ(shown == original, s == 1.0);
    }
    resizeAndSettle(titleWindow, {1024, 768});
    EXPECT_EQ(titleWindow->imageBox->image(), original);
    programWindow("title").close();
}

} // namespace
