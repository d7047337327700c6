#include "bell_fixture.h"

#include "bell/bell_chsh.h"
#include "bell/bell_significance.h"

#include "toolkit/keyboard_access.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Input.H>
#include <cstdlib>
#include <string>

namespace {

const fit::Size sizes[] = {{1024, 768}, {fit::minimumWidth, fit::minimumHeight}};

void resizeTo(BellWindow* window, fit::Size size) {
    window->resize(window->x(), window->y(), size.w, size.h);
    for (int i = 0; i < 10; ++i)
        Fl::check();
}

Pixels wholeWindow(BellWindow* window) {
    return readWindow(window, 0, 0, window->w(), window->h());
}

bool overlaps(const Fl_Widget* a, const Fl_Widget* b) {
    return a->x() < b->x() + b->w() && b->x() < a->x() + a->w() && a->y() < b->y() + b->h() &&
           b->y() < a->y() + a->h();
}

class BellResultLines : public BellWindowTest {
  protected:
    void countSeries(int trials) {
        window->trialsInput->value(trials);
        light(window->countButton, true);
        press(window->startButton);
    }
};

// Empty, the two lines draw nothing: the window is what it was without them.
TEST_F(BellResultLines, EmptyLinesLeaveTheWindowAsItWas) {
    for (const fit::Size size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        resizeTo(window, size);
        const Pixels with = wholeWindow(window);
        for (Fl_Box* line : window->resultLines)
            line->hide();
        const Pixels without = wholeWindow(window);
        for (Fl_Box* line : window->resultLines)
            line->show();
        EXPECT_TRUE(with == without);
    }
}

// After a series the lines say what its counts say, in black letters inside their boxes under the
// scene, clear of every other widget shown; a new series takes them off while it runs.
TEST_F(BellResultLines, ASeriesIsReportedUnderTheScene) {
    countSeries(1000);
    const bell::ViolationLines expected = bell::violationLines(bell::violationOf(window->measurement.counts));
    ASSERT_NE(expected.numbers, "");
    EXPECT_EQ(window->resultLines[0]->label(), expected.numbers);
    EXPECT_EQ(window->resultLines[1]->label(), expected.meaning);
    for (const fit::Size size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        resizeTo(window, size);
        for (Fl_Box* line : window->resultLines) {
            EXPECT_GE(line->y(), scene->y() + scene->h()) << "under the scene";
            for (int i = 0; i < window->children(); ++i) {
                if (window->child(i) != line && window->child(i) != window->backdrop && window->child(i)->visible()) {
                    EXPECT_FALSE(overlaps(line, window->child(i))) << line->label() << " overlaps child " << i;
                }
            }
            const Pixels p = readWindow(window, line->x(), line->y(), line->w(), line->h());
            EXPECT_GT(p.countAll({0, 0, 0}, 40), 400) << line->label();
        }
    }
    resizeTo(window, sizes[0]);

    // Every event pass of the series looks at the lines.
    struct Watch {
        BellWindow* window;
        int passes = 0;
        bool empty = true;
    } watch{window};
    auto look = [](void* data) {
        auto* w = static_cast<Watch*>(data);
        if (!w->window->runInProgress()) return;
        ++w->passes;
        for (Fl_Box* line : w->window->resultLines)
            w->empty = w->empty && *line->label() == '\0';
    };
    Fl::add_check(look, &watch);
    countSeries(999999); // long enough for event passes while it runs
    Fl::remove_check(look, &watch);
    EXPECT_GT(watch.passes, 0);
    EXPECT_TRUE(watch.empty);
    EXPECT_EQ(window->resultLines[0]->label(),
              bell::violationLines(bell::violationOf(window->measurement.counts)).numbers);
}

// The counts as the table's displays show them.
void shownCounts(BellWindow* window,
                 int (&counts)[bell::settingCount][bell::settingCount][bell::outcomeCount]) {
    for (int i = 0; i < bell::settingCount; ++i)
        for (int j = 0; j < bell::settingCount; ++j)
            for (int k = 0; k < bell::outcomeCount; ++k)
                counts[i][j][k] = std::atoi(window->countDisplays[i][j][k]->label());
}

// A series of the measurement's inequality at its visibility is reported from the counts the table
// shows: S for CHSH, D otherwise, each with the trials a violation needs at that visibility.
TEST_F(BellResultLines, ReportTheMeasurementsInequalityAtItsVisibilityFromTheTable) {
    struct Case {
        bell::Inequality inequality;
        double visibility;
    };
    const Case cases[] = {
        {bell::Inequality::threeSettings, 0.8},
        {bell::Inequality::threeSettings, 0.6},
        {bell::Inequality::chsh, 0.9},
        {bell::Inequality::chsh, 0.6},
    };
    for (const Case& c : cases) {
        const bool chsh = c.inequality == bell::Inequality::chsh;
        SCOPED_TRACE(std::string(chsh ? "CHSH" : "three settings") + " at " + std::to_string(c.visibility));
        window->chshButton->value(chsh);
        window->visibilitySlider->value(c.visibility * 100);
        countSeries(2000);
        int counts[bell::settingCount][bell::settingCount][bell::outcomeCount];
        shownCounts(window, counts);
        const bell::ViolationLines expected =
            chsh ? bell::chshLines(bell::chshOf(counts), c.visibility)
                 : bell::violationLines(bell::violationOf(counts), c.visibility);
        ASSERT_NE(expected.numbers, "");
        EXPECT_EQ(window->resultLines[0]->label(), expected.numbers);
        EXPECT_EQ(window->resultLines[1]->label(), expected.meaning);
    }
}

} // namespace
