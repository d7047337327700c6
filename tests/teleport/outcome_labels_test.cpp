#include "teleport_fixture.h"

#include "teleport/teleport_model.h"
#include "toolkit/text_fit.h"
#include "toolkit/frame_clock.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <string>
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

// Rows of a view's column range [x0, x1) between y0 and y1 that hold white letters, grouped into runs
// of consecutive rows: each run is a line of text.
struct TextRun {
    int top, bottom;
};
std::vector<TextRun> whiteRuns(const Pixels& p, int x0, int x1, int y0, int y1) {
    std::vector<TextRun> runs;
    for (int y = y0; y < y1; ++y) {
        int count = 0;
        for (int x = x0; x < x1; ++x)
            count += white(p.at(x, y));
        if (count < 2) continue;
        if (!runs.empty() && runs.back().bottom == y - 1)
            runs.back().bottom = y;
        else
            runs.push_back({y, y});
    }
    return runs;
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

        // Below the lamps, down to under the station's lower edge (y 455 of the view at 1024 x 768).
        const std::vector<TextRun> alice = whiteRuns(p, at(40), at(190), at(412), at(470));
        ASSERT_EQ(alice.size(), 2u) << "numbers, then names";
        EXPECT_GE(alice[1].top - alice[0].bottom, 2) << "the names keep clear of the numbers";
        EXPECT_LE(alice[1].bottom - alice[1].top, textHeight(TextFace::helvetica18)) << "one line of names";
        const Rgb under = p.at(at(60), alice[1].bottom + 1);
        EXPECT_TRUE(under.g > 100 && under.r < 100 && under.b < 100)
            << "green under the names: on the station";

        // Above the dial's numbers, on the unit's top face (y 15-50 of the view at 1024 x 768).
        const std::vector<TextRun> bob = whiteRuns(p, at(835), at(975), at(15), at(100));
        ASSERT_EQ(bob.size(), 2u) << "names, then numbers";
        EXPECT_GE(bob[1].top - bob[0].bottom, 2);
        EXPECT_LT(bob[0].bottom, at(52)) << "on the top face";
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
    char expected[160];
    teleportEndLine(window->bellOutcome.value(), window->polarization.value() * 30, expected,
                    sizeof expected);
    EXPECT_STREQ(window->endLine->label(), expected);
    for (const fit::Size size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        resizeTo(size);
        Fl_Box* line = window->endLine;
        for (int i = 0; i < window->children(); ++i) {
            const Fl_Widget* other = window->child(i);
            if (other == line || other == window->backdrop) continue;
            const bool apart = line->x() + line->w() <= other->x() || other->x() + other->w() <= line->x() ||
                               line->y() + line->h() <= other->y() || other->y() + other->h() <= line->y();
            EXPECT_TRUE(apart) << "overlaps child " << i;
        }
        const Pixels p = readWindow(window, line->x(), line->y(), line->w(), line->h());
        EXPECT_GT(p.countAll({255, 255, 255}, 40), 400);
    }
}

} // namespace
