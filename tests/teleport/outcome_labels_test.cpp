#include "teleport_fixture.h"

#include "teleport/teleport_model.h"
#include "toolkit/text_fit.h"
#include "toolkit/frame_clock.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

const fit::Size sizes[] = {{1024, 768}, {fit::minimumWidth, fit::minimumHeight}};

class TeleportOutcomeLabels : public OpenTeleportWindow {
  protected:
    void SetUp() override {
        OpenTeleportWindow::SetUp();
        for (int i = 0; i < 300 && !scene->context(); ++i)
            Fl::wait(0.01);
    }
    void TearDown() override {
        framePacing::setObserver(nullptr);
        OpenTeleportWindow::TearDown();
    }
    void resizeTo(fit::Size size) {
        window->resize(window->x(), window->y(), size.w, size.h);
        for (int i = 0; i < 10; ++i)
            Fl::check();
    }
    Pixels wholeWindow() { return readWindow(window, 0, 0, window->w(), window->h()); }
};

bool white(Rgb c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}

bool black(Rgb c) {
    return c.r < 40 && c.g < 40 && c.b < 40;
}

bool green(Rgb c) {
    return c.g > 100 && c.r < 100 && c.b < 100;
}

// Rows of a view's column range [x0, x1) between y0 and y1 that hold letters of a colour, grouped into
// runs of consecutive rows: each run is a line of text.
struct TextRun {
    int top, bottom;
};
std::vector<TextRun> letterRuns(const Pixels& p, int x0, int x1, int y0, int y1, bool (*letter)(Rgb)) {
    std::vector<TextRun> runs;
    for (int y = y0; y < y1; ++y) {
        int count = 0;
        for (int x = x0; x < x1; ++x)
            count += letter(p.at(x, y));
        if (count < 2) continue;
        if (!runs.empty() && runs.back().bottom == y - 1)
            runs.back().bottom = y;
        else
            runs.push_back({y, y});
    }
    return runs;
}

std::vector<TextRun> whiteRuns(const Pixels& p, int x0, int x1, int y0, int y1) {
    return letterRuns(p, x0, x1, y0, y1, white);
}

// The last row of the station's green front in a column, from a row on it down.
int frontBottom(const Pixels& p, int x, int y) {
    while (y + 1 < p.height && green(p.at(x, y + 1)))
        ++y;
    return y;
}

// The contrast between the two colours a box of letters on a plain ground holds most: bitmap letters
// have no blended edges, so these are the ground's and the letters'.
double contrastInBox(const Pixels& p, int x0, int x1, int y0, int y1) {
    std::map<std::tuple<int, int, int>, int> counts;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgb c = p.at(x, y);
            ++counts[{c.r, c.g, c.b}];
        }
    std::vector<std::pair<int, std::tuple<int, int, int>>> byCount;
    for (const auto& [colour, count] : counts)
        byCount.push_back({count, colour});
    std::sort(byCount.rbegin(), byCount.rend());
    if (byCount.size() < 2) return 1;
    const auto [r1, g1, b1] = byCount[0].second;
    const auto [r2, g2, b2] = byCount[1].second;
    return contrastOf({r1, g1, b1}, {r2, g2, b2});
}

// Empty, the end line draws nothing: the window is what it was without it.
TEST_F(TeleportOutcomeLabels, EmptyEndLineLeavesTheWindowAsItWas) {
    for (const fit::Size size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        resizeTo(size);
        const Pixels with = wholeWindow();
        window->endLine->hide();
        const Pixels without = wholeWindow();
        window->endLine->show();
        EXPECT_TRUE(with == without);
    }
}

// Alice's station shows two lines of white letters under its lamps, the numbers and under them the
// Bell states' names, both on the station's green front; Bob's unit shows the operations' names on
// its top face above the numbers of the dial.
TEST_F(TeleportOutcomeLabels, NamesStandByTheLampsAndTheDial) {
    for (const fit::Size size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        resizeTo(size);
        const double s = scene->w() / 994.0;
        const auto at = [s](int design) { return static_cast<int>(design * s); };
        const Pixels p = renderView(*scene);

        // Below the lamps: the white numbers, then the black names above the station's lower edge
        // (y 455 of the view at 1024 x 768).
        const std::vector<TextRun> numbers = whiteRuns(p, at(40), at(190), at(412), at(470));
        ASSERT_EQ(numbers.size(), 1u) << "the numbers";
        const int bottom = frontBottom(p, at(30), numbers[0].bottom);
        const std::vector<TextRun> names = letterRuns(p, at(40), at(190), numbers[0].bottom + 1, bottom + 1, black);
        ASSERT_EQ(names.size(), 1u) << "the names, on the station";
        EXPECT_GE(names[0].top - numbers[0].bottom, 2) << "the names keep clear of the numbers";
        EXPECT_LE(names[0].bottom - names[0].top, textHeight(TextFace::helvetica18)) << "one line of names";
        EXPECT_GE(bottom - names[0].bottom, 1) << "green under the names: on the station";

        // Above the dial's numbers, on the unit's top face (y 15-50 of the view at 1024 x 768).
        const std::vector<TextRun> bob = whiteRuns(p, at(835), at(975), at(15), at(100));
        ASSERT_EQ(bob.size(), 2u) << "names, then numbers";
        EXPECT_GE(bob[1].top - bob[0].bottom, 2);
        EXPECT_LT(bob[0].bottom, at(52)) << "on the top face";
    }
}

// The names of the states and operations, read from the screen, stand out from the face they are
// written on by at least 4.5:1 (relative luminance).
TEST_F(TeleportOutcomeLabels, NamesContrastWithTheirGround) {
    for (const fit::Size size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        resizeTo(size);
        const double s = scene->w() / 994.0;
        const auto at = [s](int design) { return static_cast<int>(design * s); };
        const Pixels screen = grabFromScreen(window);
        // The scene's part of the window's pixels.
        Pixels p;
        p.width = scene->w();
        p.height = scene->h();
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const Rgb c = screen.at(scene->x() + x, scene->y() + y);
                p.rgb.insert(p.rgb.end(), {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                           static_cast<std::uint8_t>(c.b)});
            }

        // Alice's: the rows between her numbers and the station's lower edge.
        const std::vector<TextRun> numbers = whiteRuns(p, at(40), at(190), at(412), at(470));
        ASSERT_FALSE(numbers.empty());
        const int bottom = frontBottom(p, at(30), numbers[0].bottom);
        EXPECT_GE(contrastInBox(p, at(40), at(190), numbers[0].bottom + 2, bottom - 1), 4.5) << "Bell states";
        // Bob's: the line above his numbers, on the unit's top face.
        const std::vector<TextRun> bob = whiteRuns(p, at(835), at(975), at(15), at(100));
        ASSERT_EQ(bob.size(), 2u);
        EXPECT_GE(contrastInBox(p, at(835), at(975), bob[0].top, bob[0].bottom), 4.5) << "operations";
    }
}

// A whole run ends with the line under the controls, white on the window's colour, naming the angle,
// the state and the operation; it is empty while the run goes on.
TEST_F(TeleportOutcomeLabels, ACompleteRunEndsWithTheLine) {
    window->bellOutcome.setState(77);
    bool emptyWhileRunning = true;
    int frames = 0;
    framePacing::setObserver([&] {
        ++frames;
        emptyWhileRunning = emptyWhileRunning && *window->endLine->label() == '\0';
    });
    window->startButton->do_callback();
    framePacing::setObserver(nullptr);
    EXPECT_GT(frames, 0);
    EXPECT_TRUE(emptyWhileRunning);
    ASSERT_EQ(scene->model.step, 11);
    EXPECT_EQ(window->endLine->label(),
              teleportEndLine(window->bellOutcome.value(), window->polarization.value() * 30));
    for (const fit::Size size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        resizeTo(size);
        Fl_Box* line = window->endLine;
        for (int i = 0; i < window->children(); ++i) {
            const Fl_Widget* other = window->child(i);
            if (other == line || other == window->backdrop || !other->visible()) continue;
            const bool apart = line->x() + line->w() <= other->x() || other->x() + other->w() <= line->x() ||
                               line->y() + line->h() <= other->y() || other->y() + other->h() <= line->y();
            EXPECT_TRUE(apart) << "overlaps child " << i;
        }
        const Pixels p = readWindow(window, line->x(), line->y(), line->w(), line->h());
        EXPECT_GT(p.countAll({255, 255, 255}, 40), 400);
    }
}

} // namespace
