// The lab side of the BB84 window: "Intercept" and "Noise" moved by keys and mouse, the photons typed
// for a many-photon run, the run's stages on the screen, its points on the plot, and the verdict of a
// noisy line without Eve.
#include "bb84/many_photon_texts.h"
#include "bb84/qber_plot.h"
#include "bb84/verdict.h"
#include "open_window.h"
#include "support/program_windows.h"
#include "support/synthetic_keys.h"
#include "support/widget_layout.h"

#include "bb84/eavesdropper_odds.h"
#include "toolkit/keyboard_access.h"
#include "toolkit/number_text.h"
#include "toolkit/paragraph_box.h"
#include "toolkit/run_seeds.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Input.H>
#include <cmath>
#include <cstring>
#include <string>

namespace {

struct Bb84Lab : OpenBb84Window {
    void TearDown() override {
        runSeeds(Demonstration::bb84).unfix();
        OpenBb84Window::TearDown();
    }

    void light(Fl_Light_Button* button, bool on) {
        if (button->value() == on) return;
        button->value(on);
        button->do_callback();
        Fl::check();
    }

    void click(int x, int y) {
        clickAt(window, x, y);
        Fl::check();
    }

    // Types text into the focused control as keystrokes.
    void type(const char* text) {
        for (const char* c = text; *c; ++c) {
            static char one[2] = "";
            one[0] = *c;
            Fl::e_keysym = static_cast<unsigned char>(*c);
            Fl::e_text = one;
            Fl::e_length = 1;
            Fl::e_state = 0;
            Fl::handle(FL_KEYBOARD, window);
        }
        Fl::e_text = nullptr;
        Fl::e_length = 0;
    }

    void start() { runProtocol(window->startButton, nullptr); }
};

// Each slider from a value, by a key: Left and Right move by the control's step, Home and End go to its
// ends, and nothing passes an end.
TEST_F(Bb84Lab, InterceptAndNoiseMoveByTheirStepsFromTheKeyboard) {
    light(window->countButton, true);
    light(window->eveButton, true);
    KeyStepSlider* intercept = window->interceptSlider;
    KeyStepSlider* noise = window->noiseSlider;
    const struct {
        KeyStepSlider* slider;
        double from;
        int key;
        double to;
    } moves[] = {
        {intercept, 100, FL_Left, 95}, {intercept, 95, FL_Left, 90},  {intercept, 0, FL_Right, 5},
        {intercept, 100, FL_Right, 100}, {intercept, 0, FL_Left, 0},  {intercept, 45, FL_Home, 0},
        {intercept, 45, FL_End, 100},  {noise, 0, FL_Right, 1},       {noise, 5, FL_Left, 4},
        {noise, 20, FL_Right, 20},     {noise, 0, FL_Left, 0},        {noise, 7, FL_End, 20},
        {noise, 7, FL_Home, 0},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(testing::Message() << (move.slider == intercept ? "Intercept" : "Noise") << " from "
                                        << move.from << " key " << move.key);
        move.slider->value(move.from);
        ASSERT_TRUE(move.slider->take_focus());
        pressKey(window, move.key);
        EXPECT_DOUBLE_EQ(move.slider->value(), move.to);
        EXPECT_EQ(Fl::focus(), move.slider) << "the key moved the focus instead";
    }
}

// Clicks along a slider's track take it to whole steps, further right to larger values, and its ends to
// the range's ends; "Intercept" takes no click while "Eve" is out.
TEST_F(Bb84Lab, InterceptAndNoiseFollowTheMouseInWholeSteps) {
    light(window->countButton, true);
    const struct {
        KeyStepSlider* slider;
        double step, most;
    } sliders[] = {{window->interceptSlider, 5, 100}, {window->noiseSlider, 1, 20}};

    window->interceptSlider->value(35);
    click(window->interceptSlider->x() + window->interceptSlider->w() - 3, window->interceptSlider->y() + 15);
    EXPECT_EQ(window->interceptSlider->value(), 35) << "moved with Eve out";
    light(window->eveButton, true);

    for (const auto& s : sliders) {
        SCOPED_TRACE(s.most);
        Fl_Value_Slider* slider = s.slider;
        const int y = slider->y() + slider->h() / 2;
        double last = -1;
        // From the track's right end leftwards past its left end (the value box lies left of the track).
        const int right = slider->x() + slider->w() - 6;
        for (int x = right; x >= slider->x() + 40; x -= 23) {
            click(x, y);
            const double v = slider->value();
            EXPECT_GE(v, 0);
            EXPECT_LE(v, s.most);
            EXPECT_NEAR(std::remainder(v, s.step), 0, 1e-9) << "between steps at x " << x << ": " << v;
            if (last >= 0) {
                EXPECT_LE(v, last) << "a click further left gave more";
            }
            if (x == right) {
                EXPECT_EQ(v, s.most);
            }
            last = v;
        }
        EXPECT_LT(last, s.most / 4) << "the track's left part gave " << last;
    }
}

// "Intercept" can be changed only while "Eve" is lit, and each run takes both settings as it starts.
TEST_F(Bb84Lab, InterceptIsActiveOnlyWithEve) {
    EXPECT_FALSE(window->interceptSlider->active());
    light(window->eveButton, true);
    EXPECT_TRUE(window->interceptSlider->active());
    light(window->eveButton, false);
    EXPECT_FALSE(window->interceptSlider->active());
    light(window->countButton, true);
    window->interceptSlider->take_focus();
    EXPECT_NE(Fl::focus(), window->interceptSlider);
}

// Counts typed out of range are taken to the nearest allowed count and the lab area says so; letters and
// decimal points are refused as they are typed.
TEST_F(Bb84Lab, PhotonsTypedOutOfRangeAreTakenToTheNearestAllowedCount) {
    light(window->countButton, true);
    const struct {
        const char* typed;
        long taken;
        bool noted;
    } cases[] = {{"50", 100, true},        {"0", 100, true},       {"2000000", 1000000, true},
                 {"2500.4", 25004, false},  {"12x3", 123, false},   {"100", 100, false},
                 {"1000000", 1000000, false}, {"777", 777, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        window->photonsNote->text("");
        window->photonsInput->value(10000);
        ASSERT_TRUE(window->photonsInput->take_focus());
        window->photonsInput->input.position(0, window->photonsInput->input.size()); // select all
        type(c.typed);
        start();
        EXPECT_EQ(window->manyRun.photons, c.taken);
        EXPECT_EQ(window->photonsInput->value(), c.taken);
        EXPECT_EQ(window->photonsNote->text().empty(), !c.noted) << window->photonsNote->text();
        if (c.noted) {
            EXPECT_NE(window->photonsNote->text().find(withThousands(mostPhotons)), std::string::npos)
                << window->photonsNote->text();
        }
    }
}

// A many-photon run with a fixed seed shows on the screen the numbers the model gives for that seed and
// those settings, and its error rate is the physics' within three standard errors.
TEST_F(Bb84Lab, ManyPhotonRunShowsTheModelsNumbersForItsSeed) {
    light(window->countButton, true);
    light(window->eveButton, true);
    window->interceptSlider->value(50);
    window->noiseSlider->value(5);
    window->photonsInput->value(20000);
    for (int k = 0; k < manyPhotonStageCount; ++k)
        EXPECT_EQ(window->stageLines[k]->text(), "");
    const Pixels before = readWindow(window, 305, 20, 392, 68 * 6);
    runSeeds(Demonstration::bb84).fix(4242);
    start();

    EXPECT_EQ(window->manyRunSeed, 4242u);
    RandomSource random;
    random.reseed(4242);
    const ManyPhotonRun expected = runManyPhotons(20000, 0.5, 0.05, random);
    const ManyPhotonRun& shown = window->manyRun;
    EXPECT_EQ(shown.photons, 20000);
    EXPECT_EQ(shown.sifted, expected.sifted);
    EXPECT_EQ(shown.sample, expected.sample);
    EXPECT_EQ(shown.sampleErrors, expected.sampleErrors);
    EXPECT_EQ(shown.secretKey, expected.secretKey);
    EXPECT_EQ(shown.disclosed, expected.disclosed);
    for (int k = 0; k < manyPhotonStageCount; ++k)
        EXPECT_EQ(window->stageLines[k]->text(), manyPhotonStageText(static_cast<ManyPhotonStage>(k), expected))
            << k;
    // q = 1/8 of the photons turned by Eve's measurement, p = 5 % by the line.
    const double q = 0.5 / 4, p = 0.05, predicted = q * (1 - p) + (1 - q) * p;
    const double se = std::sqrt(predicted * (1 - predicted) / shown.sample);
    EXPECT_NEAR(shown.errorRate, predicted, 3 * se);
    EXPECT_FALSE(shown.accepted) << "16 % is above the threshold";
    EXPECT_EQ(shown.sifted + shown.dropped, 20000);
    EXPECT_EQ(shown.sample + shown.discarded, shown.sifted);

    // The counts as the student reads them: with the thousands separator, the sample's error rate.
    EXPECT_NE(window->stageLines[0]->text().find(withThousands(20000)), std::string::npos)
        << window->stageLines[0]->text();
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.2f", 100.0 * shown.sampleErrors / shown.sample);
    EXPECT_NE(window->stageLines[1]->text().find(rate), std::string::npos) << window->stageLines[1]->text();
    // Written on the screen: white letters where there were none.
    const Pixels after = readWindow(window, 305, 20, 392, 68 * 6);
    EXPECT_EQ(before.countAll({255, 255, 255}, 30), 0);
    EXPECT_GT(after.countAll({255, 255, 255}, 30), 1500);
    // Each stage's lines keep inside their own box.
    for (int k = 0; k < manyPhotonStageCount; ++k)
        EXPECT_LE(window->stageLines[k]->fittedHeight(), window->stageLines[k]->h()) << k;
}

// The plot as drawn: its frame found in the pixels, each point's mark at the place its values give in that
// frame, each Noise setting's mark in a colour of its own, and the threshold's line at 11 %.
TEST_F(Bb84Lab, PlotPointsSitWhereTheirValuesPutThem) {
    light(window->countButton, true);
    QberPlot* plot = window->plot;
    plot->add({20, 0, 0.05, 0.004});
    plot->add({60, 0, 0.15, 0.004});
    plot->add({80, 5, 0.30, 0.004});
    Fl::check();
    const Pixels picture = readWindow(window, plot->x(), plot->y(), plot->w(), plot->h());
    // The frame: the black column and row that run furthest, left and bottom.
    auto blackRun = [&](int x0, int y0, int dx, int dy, int n) {
        int count = 0;
        for (int i = 0; i < n; ++i)
            count += picture.count(x0 + i * dx, y0 + i * dy, 1, 1, {0, 0, 0}, 40);
        return count;
    };
    int left = -1, bottom = -1, right = -1, top = -1;
    for (int x = 0; x < picture.width / 2 && left < 0; ++x)
        if (blackRun(x, 0, 0, 1, picture.height) > picture.height / 2) left = x;
    for (int x = picture.width - 1; x > picture.width / 2 && right < 0; --x)
        if (blackRun(x, 0, 0, 1, picture.height) > picture.height / 2) right = x;
    for (int y = picture.height - 1; y > picture.height / 2 && bottom < 0; --y)
        if (blackRun(0, y, 1, 0, picture.width) > picture.width / 2) bottom = y;
    for (int y = 0; y < picture.height / 2 && top < 0; ++y)
        if (blackRun(0, y, 1, 0, picture.width) > picture.width / 2) top = y;
    ASSERT_GE(left, 0);
    ASSERT_GE(right, 0);
    ASSERT_GE(top, 0);
    ASSERT_GE(bottom, 0);
    // The vertical axis runs to 40 %.
    auto at = [&](double interceptPercent, double rate) {
        return std::make_pair(left + static_cast<int>(std::lround((right - left) * interceptPercent / 100)),
                              bottom - static_cast<int>(std::lround((bottom - top) * rate / 0.40)));
    };
    uchar r, g, b;
    Fl::get_color(QberPlot::markColour(QberPlot::Mark::disc), r, g, b);
    const Rgb first{r, g, b};
    Fl::get_color(QberPlot::markColour(QberPlot::Mark::square), r, g, b);
    const Rgb second{r, g, b};
    const struct {
        double f, e;
        Rgb colour, other;
    } marks[] = {{20, 0.05, first, second}, {60, 0.15, first, second}, {80, 0.30, second, first}};
    for (const auto& m : marks) {
        SCOPED_TRACE(m.f);
        const auto [x, y] = at(m.f, m.e);
        // The mark covers its place (a 5 x 5 patch at its centre) in its Noise setting's colour.
        EXPECT_EQ(picture.count(x - 2, y - 2, 5, 5, m.colour, 30), 25);
        EXPECT_EQ(picture.count(x - 2, y - 2, 5, 5, m.other, 30), 0);
        // and no mark lies a step of 5 % to the right of it.
        const auto [nx, ny] = at(m.f + 5, m.e);
        EXPECT_EQ(picture.count(nx - 2, ny - 2, 5, 5, m.colour, 30), 0);
    }
    // The threshold's dashed red line, at 11 %.
    const int ty = at(0, 0.11).second;
    int red = 0, redElsewhere = 0;
    for (int dy = -1; dy <= 1; ++dy)
        red += picture.count(left + 1, ty + dy, right - left - 1, 1, {200, 0, 0}, 40);
    redElsewhere = picture.count(left + 1, at(0, 0.20).second, right - left - 1, 1, {200, 0, 0}, 40);
    EXPECT_GT(red, (right - left) / 3);
    EXPECT_EQ(redElsewhere, 0);
}

// Without Eve, errors on a noisy line read as errors on the line: never as an eavesdropper detected.
TEST_F(Bb84Lab, VerdictWithEveOutAndNoiseOnSpeaksOfTheLine) {
    window->speedSlider->value(1.0);
    window->scene->hide(); // its flight frames are not drawn, to keep the test short
    window->noiseSlider->value(20);
    runSeeds(Demonstration::bb84).fix(77);
    start();
    const KeyCheck& check = model().check;
    ASSERT_TRUE(check.done);
    EXPECT_DOUBLE_EQ(model().line.noise, 0.20);
    EXPECT_FALSE(check.eavesdropper);
    ASSERT_GT(check.differing, 0) << "seed 77 left no error on the line";
    const std::string verdict = window->verdictBox->label(), odds = window->oddsBox->label();
    EXPECT_NE(verdict.find("errors on the line, key discarded"), std::string::npos) << verdict;
    EXPECT_EQ(verdict.find("eavesdropper"), std::string::npos) << verdict;
    EXPECT_EQ(odds, "The errors come from noise or an eavesdropper: A and B cannot tell which");
    EXPECT_EQ(verdict, verdictText(check));
}

// "Count" puts the lab area in the key panels' place and takes it away again; the panels come back as they
// were, pixel for pixel.
TEST_F(Bb84Lab, CountSwapsTheKeyPanelsForTheLabArea) {
    settle();
    const Pixels panels = readWindow(window, 12, 14, 997, 421);
    light(window->countButton, true);
    settle();
    EXPECT_FALSE(window->panelA->visible());
    EXPECT_FALSE(window->panelB->visible());
    const Pixels lab = readWindow(window, 12, 14, 997, 421);
    // The plot's white and the area's black, where the panels' grid lines were.
    EXPECT_GT(lab.count(700, 10, 290, 380, {255, 255, 255}, 10), 290 * 380 * 8 / 10);
    EXPECT_GT(lab.count(290, 0, 400, 421, {0, 0, 0}, 10), 400 * 421 * 9 / 10);
    light(window->countButton, false);
    settle();
    EXPECT_TRUE(window->panelA->visible());
    EXPECT_FALSE(window->labArea->visible());
    EXPECT_TRUE(readWindow(window, 12, 14, 997, 421) == panels);
}

// The stages' paragraphs, with a million photons, keep inside their boxes at a size a student reads, at
// each size the window takes, in the session's language.
TEST_F(Bb84Lab, StagesFitTheirBoxesAtEverySize) {
    light(window->countButton, true);
    showLongestTexts();
    for (const fit::Size size : {fit::Size{1024, 768}, fit::Size{988, 741}, fit::Size{924, 693},
                                 fit::Size{fit::minimumWidth, fit::minimumHeight}}) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        window->resize(window->x(), window->y(), size.w, size.h);
        settle();
        for (int k = 0; k < manyPhotonStageCount; ++k) {
            ParagraphBox* line = window->stageLines[k];
            SCOPED_TRACE(line->text());
            EXPECT_LE(line->fittedHeight(), line->h());
            EXPECT_GE(line->fittedSize(), 12) << "too small to read";
            // Inside the lab area, clear of the plot.
            EXPECT_LE(line->x() + line->w(), window->plot->x());
        }
    }
    window->resize(window->x(), window->y(), 1024, 768);
}

} // namespace
