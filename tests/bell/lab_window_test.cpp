// "Visibility" and "CHSH" in the real window: their keys and mouse, what a series reads from them, the
// CHSH table, inequality row and lines against the counts shown and against the physics, and the
// three-setting lines below full visibility.
#include "bell_fixture.h"

#include "bell/bell_chsh.h"
#include "bell/bell_significance.h"
#include "support/synthetic_keys.h"
#include "toolkit/keyboard_access.h"
#include "toolkit/run_seeds.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Input.H>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

class BellLabWindow : public BellWindowTest {
  protected:
    void TearDown() override {
        runSeeds(Demonstration::bell).unfix();
        BellWindowTest::TearDown();
    }
    void countSeries(int trials, std::uint32_t seed) {
        runSeeds(Demonstration::bell).fix(seed);
        window->trialsInput->value(trials);
        light(window->countButton, true);
        press(window->startButton);
    }
    void focusOn(Fl_Widget* widget) {
        widget->take_focus();
        Fl::check();
    }
    // The count the table shows for a cell, as the student reads it.
    int shown(int i, int j, int k) const { return std::atoi(window->countDisplays[i][j][k]->label()); }
};

// Keys and clicks on the two controls, each from the state the case before left.
TEST_F(BellLabWindow, VisibilityAndCHSHWorkByKeysAndMouse) {
    KeyStepSlider* slider = window->visibilitySlider;
    Fl_Light_Button* chsh = window->chshButton;
    // The slider's value box is 35 pixels wide; its track starts inside its frame.
    const int trackLeft = slider->x() + 35 + Fl::box_dx(slider->box());
    const int middle = slider->y() + slider->h() / 2;
    struct Case {
        const char* what;
        std::function<void()> act;
        double visibility; // percent
        bool chshLit;
    };
    const Case cases[] = {
        {"Left", [&] { focusOn(slider), pressKey(window, FL_Left); }, 95, false},
        {"Left twice more", [&] { pressKey(window, FL_Left), pressKey(window, FL_Left); }, 85, false},
        {"Right", [&] { pressKey(window, FL_Right); }, 90, false},
        {"Home", [&] { pressKey(window, FL_Home); }, 0, false},
        {"Left at 0", [&] { pressKey(window, FL_Left); }, 0, false},
        {"End", [&] { pressKey(window, FL_End); }, 100, false},
        {"Right at 100", [&] { pressKey(window, FL_Right); }, 100, false},
        {"a click at the track's left end", [&] { clickAt(window, slider, trackLeft, middle); }, 0, false},
        {"End, the click having given the slider the keyboard", [&] { pressKey(window, FL_End); }, 100,
         false},
        {"Tab to CHSH and Space", [&] { focusOn(slider), pressKey(window, FL_Tab), pressKey(window, ' '); },
         100, true},
        {"Space again", [&] { pressKey(window, ' '); }, 100, false},
        {"a click on CHSH", [&] { clickAt(window, chsh); }, 100, true},
        {"Shift+Tab back to Visibility and Left",
         [&] { pressKey(window, FL_Tab, FL_SHIFT), pressKey(window, FL_Left); }, 95, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_EQ(slider->value(), c.visibility);
        EXPECT_EQ(chsh->value() != 0, c.chshLit);
        // "CHSH" sets the table out at once: CHSH's four titles over the first two columns of A and of B,
        // the C columns' place given to the notes.
        EXPECT_EQ(window->shownInequality,
                  c.chshLit ? bell::Inequality::chsh : bell::Inequality::threeSettings);
        EXPECT_EQ(window->chshHeaders[0]->visible() != 0, c.chshLit);
        EXPECT_EQ(window->tableHeader->visible() != 0, !c.chshLit);
        EXPECT_EQ(window->countDisplays[2][0][0]->visible() != 0, !c.chshLit);
        EXPECT_EQ(window->chshNoteLines[0]->visible() != 0, c.chshLit);
    }
    // A drag along the track lands on whole steps of 5 between the ends.
    Fl::e_x = trackLeft;
    Fl::e_y = middle;
    Fl::e_state = FL_BUTTON1;
    Fl::handle(FL_PUSH, window);
    for (int x = trackLeft; x < slider->x() + slider->w(); x += 3) {
        Fl::e_x = x;
        Fl::handle(FL_DRAG, window);
        const double v = slider->value();
        EXPECT_EQ(std::fmod(v, 5.0), 0.0) << v;
        EXPECT_TRUE(v >= 0 && v <= 100) << v;
    }
    Fl::e_state = 0;
    Fl::handle(FL_RELEASE, window);
    EXPECT_EQ(slider->value(), 100) << "dragged to the right end";
}

bool overlap(const Fl_Widget* a, const Fl_Widget* b) {
    return a->x() < b->x() + b->w() && b->x() < a->x() + a->w() && a->y() < b->y() + b->h() &&
           b->y() < a->y() + a->h();
}

// "Visibility", its caption and "CHSH" overlap no other widget; with CHSH lit, neither do its column
// titles and notes overlap anything shown. At each size the size tests use.
TEST_F(BellLabWindow, TheNewWidgetsOverlapNothingShown) {
    const std::vector<Fl_Widget*> controls = {window->visibilityCaption, window->visibilitySlider,
                                              window->chshButton};
    std::vector<Fl_Widget*> chshOnly(std::begin(window->chshHeaders), std::end(window->chshHeaders));
    chshOnly.insert(chshOnly.end(), std::begin(window->chshNoteLines), std::end(window->chshNoteLines));
    const fit::Size sizes[] = {{1024, 768}, {988, 741}, {924, 693}, {872, 654}};
    for (bool chsh : {false, true}) {
        window->chshButton->value(chsh);
        window->chshButton->do_callback();
        for (const fit::Size size : sizes) {
            SCOPED_TRACE(testing::Message() << size.w << " x " << size.h << (chsh ? ", CHSH" : ""));
            window->resize(window->x(), window->y(), size.w, size.h);
            Fl::check();
            for (int i = 0; i < window->children(); ++i) {
                Fl_Widget* other = window->child(i);
                if (other == window->backdrop) continue;
                for (Fl_Widget* w : controls)
                    if (w != other) {
                        EXPECT_FALSE(overlap(w, other))
                            << "child " << i << " under " << (w->label() ? w->label() : "the slider");
                    }
                if (!chsh || !other->visible()) continue;
                for (Fl_Widget* w : chshOnly)
                    if (w != other) {
                        EXPECT_FALSE(overlap(w, other)) << "child " << i << " under " << w->label();
                    }
            }
        }
    }
}

// A series runs at the visibility and inequality the controls show as it starts; a change while it runs
// waits for the next series.
TEST_F(BellLabWindow, ASeriesReadsTheControlsAtItsStart) {
    window->visibilitySlider->value(80);
    window->chshButton->value(1);
    window->chshButton->do_callback();
    bool changed = false;
    framePacing::setObserver([&] {
        if (changed) return;
        changed = true;
        window->visibilitySlider->value(30);
        window->chshButton->value(0);
        window->chshButton->do_callback();
    });
    window->trialsInput->value(2);
    press(window->startButton);
    ASSERT_TRUE(changed) << "no frame while the series ran";
    EXPECT_EQ(window->measurement.visibility, 0.8);
    EXPECT_EQ(window->measurement.inequality, bell::Inequality::chsh);
    EXPECT_EQ(window->shownInequality, bell::Inequality::chsh) << "the table changed under the series";
    int used = 0;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            for (int k = 0; k < 4; ++k)
                used += shown(i, j, k);
    EXPECT_EQ(used, 2);

    framePacing::setObserver(nullptr);
    press(window->startButton);
    EXPECT_EQ(window->measurement.visibility, 0.3);
    EXPECT_EQ(window->measurement.inequality, bell::Inequality::threeSettings);
    EXPECT_EQ(window->shownInequality, bell::Inequality::threeSettings);
}

// The correlation of a pair of settings from the four counts the table shows for it.
double shownCorrelation(const int (&n)[4]) {
    const int total = n[0] + n[1] + n[2] + n[3];
    return static_cast<double>(n[0] + n[3] - n[1] - n[2]) / total;
}

// A CHSH series of 20,000 pairs: the row's correlations are those of the table's counts, its S is
// |E(a,b) - E(a,b') + E(a',b) + E(a',b')| of them, and the numbers line gives that same S; S lies
// within 3 standard errors of 2 sqrt(2) V; the four used columns sum exactly to the trials performed
// and the others stay blank.
TEST_F(BellLabWindow, ChshRowAndLinesShowWhatTheTableCounts) {
    struct Case {
        int visibility;
        std::uint32_t seed;
        double expectedS;
    };
    const Case cases[] = {{100, 11, 2.828}, {90, 12, 2.546}, {60, 13, 1.697}};
    window->chshButton->value(1);
    window->chshButton->do_callback();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.visibility << " % visibility");
        window->visibilitySlider->value(c.visibility);
        countSeries(20000, c.seed);
        int sum = 0;
        double e[2][2];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                int n[4];
                for (int k = 0; k < 4; ++k) {
                    n[k] = shown(i, j, k);
                    sum += n[k];
                    if (i == 2 || j == 2) {
                        EXPECT_STREQ(window->countDisplays[i][j][k]->label(), "");
                    }
                }
                if (i < 2 && j < 2) e[i][j] = shownCorrelation(n);
            }
        EXPECT_EQ(sum, 20000);
        EXPECT_STREQ(window->performedDisplay->label(), "20000");

        // The row: "|E(a,b) - E(a,b') + E(a',b) + E(a',b')| = S <= 2", a negative E bracketed after an
        // operator.
        const std::string row = window->inequalityRow->label();
        const std::regex form(
            R"(\|(-?[0-9.]+) - \(?(-?[0-9.]+)\)? \+ \(?(-?[0-9.]+)\)? \+ \(?(-?[0-9.]+)\)?\| = ([0-9.]+) <= 2)");
        std::smatch m;
        ASSERT_TRUE(std::regex_match(row, m, form)) << row;
        const double rowE[4] = {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
        const double tableE[4] = {e[0][0], e[0][1], e[1][0], e[1][1]};
        for (int t = 0; t < 4; ++t)
            EXPECT_NEAR(rowE[t], tableE[t], 0.0005) << "term " << t << " of " << row;
        const double s = std::fabs(tableE[0] - tableE[1] + tableE[2] + tableE[3]);
        EXPECT_NEAR(std::stod(m[5]), s, 0.0005) << row;

        // The numbers line gives the row's S, and S is where quantum mechanics puts it: each E's standard
        // error is sqrt((1 - E^2) / n) for n of about 5,000 trials a pair.
        const std::string numbers = window->resultLines[0]->label();
        EXPECT_NE(numbers.find("= " + std::string(m[5]) + ","), std::string::npos) << numbers << " / " << row;
        double variance = 0;
        for (double x : tableE)
            variance += (1 - x * x) / 5000;
        EXPECT_NEAR(s, c.expectedS, 3 * std::sqrt(variance));
        if (c.visibility == 60) {
            EXPECT_EQ(window->resultLines[1]->label(), std::string(bell::verdict(false, 0, 0, 0.6)))
                << "not violated, and no number of trials would show it";
        }
        // The notes give the bound and the expectation at this visibility, 2 sqrt(2) V.
        std::string notes;
        for (Fl_Box* line : window->chshNoteLines)
            notes += std::string(line->label()) + " ";
        char expectedS[16];
        std::snprintf(expectedS, sizeof expectedS, "= %.2f", c.expectedS);
        EXPECT_NE(notes.find(expectedS), std::string::npos) << notes;
        EXPECT_NE(notes.find("2.83"), std::string::npos) << notes;
        EXPECT_FALSE(window->expectationLine->visible());
    }
}

// Below full visibility a three-setting series also says what D to expect for its trials; the series'
// D lies within 3 standard deviations of it. At full visibility no such line is shown.
TEST_F(BellLabWindow, BelowFullVisibilityTheThreeSettingLinesSayWhatToExpect) {
    struct Case {
        int visibility;
        std::uint32_t seed;
        double dPerTrial; // (3V - 2) / 72
    };
    const Case cases[] = {{80, 21, 0.4 / 72}, {60, 22, -0.2 / 72}, {100, 23, 1.0 / 72}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.visibility << " % visibility");
        window->visibilitySlider->value(c.visibility);
        countSeries(20000, c.seed);
        const int d = shown(0, 2, 0) - shown(1, 2, 0) - shown(0, 1, 0);
        const double sigma = std::sqrt(static_cast<double>(shown(0, 2, 0) + shown(1, 2, 0) + shown(0, 1, 0)));
        EXPECT_NEAR(d, 20000 * c.dPerTrial, 3 * sigma);
        if (c.visibility == 100) {
            EXPECT_FALSE(window->expectationLine->visible());
            continue;
        }
        ASSERT_TRUE(window->expectationLine->visible());
        const std::string line = window->expectationLine->label();
        char expected[32];
        std::snprintf(expected, sizeof expected, "= %.1f ", 20000 * c.dPerTrial);
        EXPECT_NE(line.find(expected), std::string::npos) << line;
        EXPECT_EQ(line.find("2/3") != std::string::npos, c.visibility <= 65) << line;
        // Three lines share the strip under the scene, none over another.
        Fl_Widget* lines[3] = {window->resultLines[0], window->resultLines[1], window->expectationLine};
        for (int n = 0; n < 3; ++n) {
            EXPECT_GE(lines[n]->y(), scene->y() + scene->h());
            EXPECT_LE(lines[n]->y() + lines[n]->h(), window->h());
            if (n > 0) {
                EXPECT_GE(lines[n]->y(), lines[n - 1]->y() + lines[n - 1]->h());
            }
            const Pixels p = readWindow(window, lines[n]->x(), lines[n]->y(), lines[n]->w(), lines[n]->h());
            EXPECT_GT(p.countAll({0, 0, 0}, 40), 200) << "line " << n;
        }
    }
}

} // namespace
