#include "underline_reading.h"
#include "open_window.h"
#include "protocol_host.h"
#include "view_probe.h"

#include "bb84/qber_plot.h"
#include "bb84/verdict.h"
#include "support/program_windows.h"
#include "support/synthetic_keys.h"
#include "support/widget_layout.h"
#include "toolkit/paragraph_box.h"
#include "toolkit/projector_mode.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Value_Slider.H>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

void settle() {
    for (int i = 0; i < 15; ++i)
        Fl::wait(0.02);
}

// What taking a text away changes in the window's own pixels: how many change, the contrast of the
// one that stands out most against what lies under it, and how tall its first letter's ink is (the
// columns from the leftmost changed one on while each has a change, and in them the rows from the
// topmost changed one down while each has a change).
struct TextReading {
    std::string what;
    int pixels = 0;
    double contrast = 1;
    int firstLetterHeight = 0;
    // A line of the caption band, whose ink in the mode the shared look of the demonstration windows
    // gives (toolkit/projector_mode.h), not this window.
    bool onTheBand = false;
};

TextReading compare(const std::string& what, const Pixels& with, const Pixels& without) {
    TextReading r{what};
    const auto changed = [&](int x, int y) {
        const Rgb a = with.at(x, y), b = without.at(x, y);
        return a.r != b.r || a.g != b.g || a.b != b.b;
    };
    int left = -1;
    for (int x = 0; x < with.width && left < 0; ++x)
        for (int y = 0; y < with.height; ++y)
            if (changed(x, y)) {
                left = x;
                break;
            }
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x)
            if (changed(x, y)) {
                ++r.pixels;
                r.contrast = std::max(r.contrast, contrastOf(with.at(x, y), without.at(x, y)));
            }
    if (left < 0) return r;
    auto columnChanged = [&](int x) {
        for (int y = 0; y < with.height; ++y)
            if (changed(x, y)) return true;
        return false;
    };
    int right = left;
    while (right + 1 < with.width && columnChanged(right + 1))
        ++right;
    auto rowChanged = [&](int y) {
        for (int x = left; x <= right; ++x)
            if (changed(x, y)) return true;
        return false;
    };
    int top = 0;
    while (!rowChanged(top))
        ++top;
    int bottom = top;
    while (bottom + 1 < with.height && rowChanged(bottom + 1))
        ++bottom;
    r.firstLetterHeight = bottom - top + 1;
    return r;
}

void widgetsOf(Fl_Group& group, std::vector<Fl_Widget*>& out) {
    for (int i = 0; i < group.children(); ++i) {
        Fl_Widget* child = group.child(i);
        if (child->as_window()) continue; // a view draws its own pixels
        out.push_back(child);
        if (Fl_Group* inner = child->as_group()) widgetsOf(*inner, out);
    }
}

std::string nameOf(const Fl_Widget* w) {
    return w->label() && *w->label() ? std::string("\"") + w->label() + "\"" : std::string("unlabelled widget");
}

Pixels windowPicture(Fl_Window& window) {
    return readWindow(&window, 0, 0, window.w(), window.h());
}

// Every text the window's shown widgets write, each read by taking it away. A label is read as the
// letter "H" in the label's place and size (its capital height), a paragraph with its first letter
// made an "H" standing alone, a value as it stands (its first figure), and the plot's numbers and titles all at once
// (the first letter is the "Q" of its vertical axis's title).
std::vector<TextReading> readTexts(Fl_Window& window) {
    std::vector<Fl_Widget*> widgets;
    widgetsOf(window, widgets);
    std::vector<TextReading> readings;
    for (Fl_Widget* w : widgets) {
        if (!w->visible_r() || !w->active_r()) continue;
        if (auto* p = dynamic_cast<ParagraphBox*>(w)) {
            const std::string text = p->text();
            if (text.empty()) continue;
            p->text("H " + text.substr(1)); // a letter longer: written no larger than the text itself
            const Pixels with = windowPicture(window);
            p->text("");
            const Pixels without = windowPicture(window);
            p->text(text);
            readings.push_back(compare("paragraph \"" + text + "\"", with, without));
            continue;
        }
        if (auto* plot = dynamic_cast<QberPlot*>(w)) {
            const int size = plot->labelsize();
            const Pixels with = windowPicture(window);
            plot->labelsize(1);
            const Pixels without = windowPicture(window);
            plot->labelsize(size);
            readings.push_back(compare("the plot's texts", with, without));
            continue;
        }
        if (w->label() && *w->label() && w->labeltype() != FL_NO_LABEL) {
            const std::string label = w->label();
            w->copy_label("H");
            const Pixels with = windowPicture(window);
            const Fl_Labeltype type = w->labeltype();
            w->labeltype(FL_NO_LABEL);
            const Pixels without = windowPicture(window);
            w->labeltype(type);
            w->copy_label(label.c_str());
            readings.push_back(compare("label of \"" + label + "\"", with, without));
            const auto& band = static_cast<Bb84Window&>(window).steps.captionLines;
            readings.back().onTheBand = std::find(band.begin(), band.end(), w) != band.end();
        }
        Fl_Value_Slider* slider = dynamic_cast<Fl_Value_Slider*>(w);
        Fl_Value_Input* input = dynamic_cast<Fl_Value_Input*>(w);
        if (slider || input) {
            const int size = slider ? slider->textsize() : input->textsize();
            const Pixels with = windowPicture(window);
            slider ? slider->textsize(1) : input->textsize(1);
            const Pixels without = windowPicture(window);
            slider ? slider->textsize(size) : input->textsize(size);
            readings.push_back(compare("value of " + nameOf(w), with, without));
        }
    }
    window.redraw();
    Fl::flush();
    return readings;
}

struct Bb84Projector : OpenBb84Window {
    void TearDown() override {
        projectorMode::setForThisRun(false);
        Fl::check();
        OpenBb84Window::TearDown();
    }

    void light(Fl_Light_Button* button) {
        button->value(1);
        button->do_callback();
    }

    // The window in projector mode with the texts of a finished run at their longest, the verdict in
    // the green of an accepted key (which stands 6:1 from the window's cyan), with the key panels or
    // (`lab`) the lab area with a discarded key's stages.
    void showInTheMode(bool lab) {
        projectorMode::setForThisRun(true);
        light(window->eveButton);
        if (lab) {
            light(window->countButton); // which covers the caption band too
            // A discarded key: its decision has the red line, over which the longest texts are written.
            window->manyRun = ManyPhotonRun();
            window->manyRun.accepted = false;
            window->manyRunDone = true;
            window->showManyPhotonRun();
        } else {
            light(window->steps.stepsButton); // the band shows its hint
        }
        showLongestTexts();
        KeyCheck accepted;
        accepted.done = true;
        window->verdictBox->labelcolor(verdictColour(accepted));
        resizeAndSettle(*window, 1024, 768);
    }
};

// In projector mode every text of the window's controls, of the verdict and odds, of the caption band,
// of the seed box and Save, and of the lab area's controls, note, stages and plot, has capitals at least 14 pixels tall at
// 1024 x 768 and grows with the window; each stands out 7:1 from what lies under it, there and at the
// smallest size.
TEST_F(Bb84Projector, EveryTextIsTallEnoughAndStandsOutSevenToOne) {
    for (const bool lab : {false, true}) {
        SCOPED_TRACE(lab ? "lab area" : "key panels");
        showInTheMode(lab);
        ASSERT_TRUE(window->verdictLines->visible_r());
        const std::vector<TextReading> design = readTexts(*window);
        EXPECT_GE(design.size(), lab ? 26u : 14u);
        for (const TextReading& r : design) {
            SCOPED_TRACE(r.what);
            EXPECT_GT(r.pixels, 0) << "not seen";
            EXPECT_GE(r.firstLetterHeight, 14) << "at 1024 x 768";
            if (!r.onTheBand) {
                EXPECT_GE(r.contrast, 7.0) << "at 1024 x 768";
            }
        }
        // At the screen's corner, so that the whole window is on the screen to be read.
        window->position(0, 0);
        resizeAndSettle(*window, 1200, 900);
        const std::vector<TextReading> larger = readTexts(*window);
        ASSERT_EQ(larger.size(), design.size());
        for (std::size_t i = 0; i < larger.size(); ++i) {
            SCOPED_TRACE(larger[i].what);
            EXPECT_GE(larger[i].firstLetterHeight, design[i].firstLetterHeight + 2) << "at 1200 x 900";
        }
        resizeAndSettle(*window, fit::minimumWidth, fit::minimumHeight);
        for (const TextReading& r : readTexts(*window)) {
            SCOPED_TRACE(r.what);
            if (!r.onTheBand) {
                EXPECT_GE(r.contrast, 7.0) << "at the smallest size";
            }
        }
        resizeAndSettle(*window, 1024, 768);
    }
}

// Expects the shown children of `group` (but `except`) to lie inside `bounds` and apart from each other.
void expectApart(const Fl_Group& group, const Fl_Widget* except, Box bounds) {
    std::vector<const Fl_Widget*> shown;
    for (int i = 0; i < group.children(); ++i) {
        const Fl_Widget* w = group.child(i);
        if (w->visible() && w != except) shown.push_back(w);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Fl_Widget* a = shown[i];
        SCOPED_TRACE(nameOf(a));
        EXPECT_GE(a->x(), bounds.x);
        EXPECT_GE(a->y(), bounds.y);
        EXPECT_LE(a->x() + a->w(), bounds.x + bounds.w);
        EXPECT_LE(a->y() + a->h(), bounds.y + bounds.h);
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Fl_Widget* b = shown[j];
            const bool apart = a->x() + a->w() <= b->x() || b->x() + b->w() <= a->x() || a->y() + a->h() <= b->y() ||
                               b->y() + b->h() <= a->y();
            EXPECT_TRUE(apart) << "over " << nameOf(b) << " at " << b->x() << "," << b->y();
        }
    }
}

// The mode's layout: every shown control, paragraph and view inside the window, none over another,
// and in the lab area, which hides the scene, the same. Out of the mode again, the window shows every
// pixel as before.
TEST_F(Bb84Projector, LaysOutWithoutOverlapAndGoesBackPixelForPixel) {
    light(window->eveButton);
    showLongestTexts();
    resizeAndSettle(*window, 1024, 768);
    const Pixels before = grabFromScreen(window);
    for (const bool lab : {false, true}) {
        SCOPED_TRACE(lab ? "lab area" : "key panels");
        if (lab) light(window->countButton);
        projectorMode::setForThisRun(true);
        resizeAndSettle(*window, 1024, 768);
        EXPECT_EQ(window->scene->visible() != 0, !lab);
        expectApart(*window, window->backdrop, {0, 0, window->w(), window->h()});
        if (lab) {
            const Fl_Group& area = *window->labArea;
            expectApart(area, nullptr, {area.x(), area.y(), area.w(), area.h()});
        }
        projectorMode::setForThisRun(false); // no resize after it, which would place every widget anew
        settle();
        if (lab) {
            window->countButton->value(0);
            window->countButton->do_callback();
            settle();
        }
        EXPECT_TRUE(window->scene->visible());
        EXPECT_EQ(grabFromScreen(window).differingFrom(before), 0);
    }
}

// How thick the line through `p` is across it: the longest run of pixels, within 20 of `p` along a
// column (`vertical`) or a row, whose luminance differs by more than 12 from the picture without it.
int thicknessAt(const GreyPicture& with, const GreyPicture& without, PixelPoint p, bool vertical) {
    auto differs = [&](int d) {
        const int x = vertical ? p.x : p.x + d, y = vertical ? p.y + d : p.y;
        return std::abs(with.at(x, y) - without.at(x, y)) > 12;
    };
    int best = 0;
    for (int start = -20; start <= 20; ++start) {
        if (!differs(start)) continue;
        int run = 0;
        while (start + run <= 20 && differs(start + run))
            ++run;
        best = std::max(best, run);
        start += run;
    }
    return best;
}

// In projector mode the lit detector of B's analyser is a line much thicker than the dark one, in
// grey and for colour-blind eyes, for a result along the analyser's axis and across it; out of the
// mode the two are as thick as each other and only their colour tells them apart.
TEST_F(Bb84Projector, TheLitDetectorIsThickerInGreyAndForColourBlindEyes) {
    Bb84Model& m = model();
    const struct {
        int preset; // of the result: 0 lights detector 0, along the axis; 2 lights detector 2, across it
        bool litAlong;
    } results[] = {{0, true}, {2, false}};
    for (const auto& result : results) {
        SCOPED_TRACE(result.litAlong ? "result 0" : "result 1");
        for (const bool on : {false, true}) {
            SCOPED_TRACE(on ? "mode on" : "mode off");
            projectorMode::setForThisRun(on);
            settle();
            m.scene.setPhase(12);
            const Pixels bare = renderView(*window->scene);
            m.scene.setPhase(5);
            m.scene.photonX = -10;
            m.scene.photonState = 0;
            m.scene.currentPosition = 0;
            m.scene.analyser.lit = true;
            m.scene.analyser.angle = 0;
            m.scene.analyser.diagonal = false;
            m.scene.analyser.colour.setPreset(result.preset);
            const Pixels lit = renderView(*window->scene);
            // Clear of the middle, where the two cross, and of the heads.
            const PixelPoint along = projectInView(*window->scene, 6.4 - 0.7 * 0.6, -1.55, -2);
            const PixelPoint across = projectInView(*window->scene, 6.4, -1.55 - 0.6, -2);
            for (const Eye& eye : eyes) {
                SCOPED_TRACE(eye.name);
                const GreyPicture g = seenAs(lit, eye.matrix), gBare = seenAs(bare, eye.matrix);
                const int alongWidth = thicknessAt(g, gBare, along, true);
                const int acrossWidth = thicknessAt(g, gBare, across, false);
                const int litWidth = result.litAlong ? alongWidth : acrossWidth;
                const int darkWidth = result.litAlong ? acrossWidth : alongWidth;
                EXPECT_GE(darkWidth, 3) << "the dark detector is seen";
                if (on) {
                    EXPECT_GE(litWidth, darkWidth + 5);
                } else {
                    EXPECT_LE(std::abs(litWidth - darkWidth), 1);
                }
            }
        }
    }
}

// A's basis cells turn red where B's basis is the same and grey where it differs; in projector mode
// the first have a solid bar under them and the others a dashed one, in grey and for colour-blind
// eyes. B's cells, which only turn grey as B announces them, have no mark.
TEST_F(Bb84Projector, ComparedBasesCarryTheirMarkInGreyAndForColourBlindEyes) {
    Bb84Model& m = model();
    ScriptedHost host(m);
    RandomSource random;
    runSeeded(m, random, host, 4711);
    ASSERT_TRUE(m.check.done);
    projectorMode::setForThisRun(true);
    settle();
    auto check = [&](auto& panel, bool panelA) {
        SCOPED_TRACE(panelA ? "panel A" : "panel B");
        const Pixels on = renderView(panel);
        std::vector<Box> zones;
        for (int k = 0; k < positionCount; ++k) {
            const double x = -5.24 + keyTable::columnX[k], baseline = 5.7 - 4.0;
            const PixelPoint a = projectInView(panel, x - 0.03, baseline - 0.2, 0.02),
                             b = projectInView(panel, x + 0.21, baseline - 0.5, 0.02);
            zones.push_back({a.x - 1, a.y, b.x - a.x + 3, b.y - a.y});
        }
        int solid = 0, dashed = 0;
        for (const Eye& eye : eyes) {
            SCOPED_TRACE(eye.name);
            const GreyPicture g = seenAs(on, eye.matrix);
            for (int k = 0; k < positionCount; ++k) {
                SCOPED_TRACE(testing::Message() << "position " << k + 1);
                const bool same = m.panelA.basisRow[k].symbol == m.panelB.basisRow[k].symbol;
                const Underline expected = !panelA ? Underline::none : same ? Underline::solid : Underline::dashed;
                EXPECT_STREQ(nameOf(underlineIn(g, zones[k])), nameOf(expected));
                solid += panelA && same;
                dashed += panelA && !same;
            }
        }
        if (panelA) {
            EXPECT_GT(solid, 0);
            EXPECT_GT(dashed, 0);
        }
    };
    check(*window->panelA, true);
    check(*window->panelB, false);
}

// In projector mode each slider's value box is wider, and the track is where it is drawn: a click on
// the value moves nothing, one just right of it takes the slider to the range's start, and one at the
// track's right end to (almost) its end.
TEST_F(Bb84Projector, TheSlidersFollowTheMouseAlongTheTrackRightOfTheirValue) {
    light(window->eveButton);
    light(window->countButton);
    projectorMode::setForThisRun(true);
    resizeAndSettle(*window, 1024, 768);
    for (WideValueSlider* slider : {window->speedSlider, window->interceptSlider, window->noiseSlider}) {
        SCOPED_TRACE(nameOf(slider));
        const int box = slider->valueWidth();
        ASSERT_GT(box, 50) << "the toolkit's box";
        const int y = slider->y() + slider->h() / 2;
        const double lo = slider->minimum(), hi = slider->maximum();
        slider->value((lo + hi) / 2);
        clickAt(window, slider->x() + box - 8, y); // on the value, where the toolkit's own track begins
        EXPECT_EQ(slider->value(), (lo + hi) / 2) << "a click on the value moved the knob";
        // The toolkit brings the knob's near edge to a click beside it.
        clickAt(window, slider->x() + box + 2, y);
        EXPECT_EQ(slider->value(), lo);
        clickAt(window, slider->x() + slider->w() - 3, y);
        EXPECT_GE(slider->value(), hi - (hi - lo) / 20);
    }
}

} // namespace
