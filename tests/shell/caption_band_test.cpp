// The caption band of the three demonstrations, read from the screen at the layout's size and at the
// smallest window: with "Steps" lit the caption's white letters stand on black in a band at the top
// of the scene's place, which the scene gives up; with "Steps" out the window is again exactly as it was.
#include "support/widget_layout.h"
#include "bb84/bb84_captions.h"
#include "bb84/bb84_protocol.h"
#include "bb84/bb84_scene.h"
#include "bb84/bb84_window.h"
#include "bell/bell_captions.h"
#include "bell/bell_scene.h"
#include "bell/bell_window.h"
#include "shell/navigation.h"
#include "shell/window_registry.h"
#include "support/gl_probe.h"
#include "support/quiet_bb84_host.h"
#include "support/teleport_run_values.h"
#include "teleport/teleport_captions.h"
#include "teleport/teleport_scene.h"
#include "teleport/teleport_window.h"
#include "toolkit/demo_window.h"
#include "toolkit/label_ink.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Light_Button.H>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>

using namespace windowRegistry;

namespace {

std::string bb84MeasuredWithEve() {
    Bb84Model model;
    model.eve.present = true;
    RandomSource random;
    QuietBb84Host host;
    Bb84Protocol protocol(model, random, host);
    protocol.resetPanels();
    random.setState(2024);
    protocol.start();
    protocol.runPhases();
    return bb84Caption({Bb84StepKind::photonMeasured, 3}, model);
}

std::string bellSettingsTaken() {
    bell::CaptionValues v;
    v.setting1 = 1;
    v.setting2 = 2;
    v.outcome = 0;
    v.count = 1;
    v.trial = 1;
    v.trials = 2;
    return bell::trialCaption(bell::TrialHold::settingsTaken, v);
}

// One demonstration: its opener, where its scene lies in the layout, the band it gives up and the
// band's width, a caption of a real run, and the least yellow its "Steps" light shows.
struct Band {
    const char* name;
    Fl_Callback* open;
    DemoWindow* (*current)();
    Fl_Widget* (*scene)(DemoWindow*);
    int sceneX, sceneY, sceneW, sceneH, band, bandWidth;
    std::string (*caption)();
    int leastYellow;
};

void PrintTo(const Band& b, std::ostream* os) {
    *os << b.name;
}

const Band bands[] = {
    {"Bell", openBellDemo, [] { return static_cast<DemoWindow*>(currentBellWindow); },
     [](DemoWindow* w) -> Fl_Widget* { return static_cast<BellWindow*>(w)->scene; }, 15, 340, 994, 390, 76, 994,
     bellSettingsTaken, 20},
    {"Teleport", openTeleportDemo, [] { return static_cast<DemoWindow*>(currentTeleportWindow); },
     [](DemoWindow* w) -> Fl_Widget* { return static_cast<TeleportWindow*>(w)->scene; }, 15, 15, 994, 670, 80,
     994, [] { return teleportCaption(8, drawnRun(120, 2)); }, 20},
    {"Bb84", openBb84Demo, [] { return static_cast<DemoWindow*>(currentBb84Window); },
     [](DemoWindow* w) -> Fl_Widget* { return static_cast<Bb84Window*>(w)->scene; }, 12, 443, 869, 290, 78, 767,
     bb84MeasuredWithEve, 10},
};

class CaptionBand : public testing::TestWithParam<Band> {
  protected:
    void SetUp() override {
        GetParam().open(nullptr, nullptr);
        window = GetParam().current();
        showAndWait(window);
    }
    void TearDown() override {
        window->hide();
        Fl::check();
    }
    void lightSteps(bool on) {
        window->steps.stepsButton->value(on);
        window->steps.stepsButton->do_callback();
    }
    DemoWindow* window = nullptr;
};

int colouredPixels(const Pixels& p, int x0, int y0, int w, int h) {
    int coloured = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const Rgb c = p.at(x, y);
            if (std::abs(c.r - c.g) > 8 || std::abs(c.g - c.b) > 8) ++coloured;
        }
    return coloured;
}

// "Steps" lit: the band in its place at the scene's top, the scene below it down to its own foot, the
// caption's lines inside the band in white letters on black only, every label in its box, the yellow
// light. "Steps" out: not one pixel differs from before, and the band is gone.
TEST_P(CaptionBand, InPlaceWithWhiteLettersOnBlackAndGoneWithStepsOut) {
    const Band& b = GetParam();
    const std::string caption = b.caption();
    Fl_Widget* scene = b.scene(window);
    for (auto [w, h] : {std::pair<int, int>{1024, 768}, std::pair<int, int>{872, 654}}) {
        SCOPED_TRACE(w);
        resizeAndSettle(*window, w, h);
        const double s = window->placement().scale;
        const int ox = window->placement().offsetX, oy = window->placement().offsetY;
        Fl::focus(nullptr);
        const Pixels before = grabFromScreen(window);
        lightSteps(true);
        window->steps.showCaption(*window, caption);
        const Pixels lit = grabFromScreen(window);

        const Fl_Box* band = window->steps.captionGround;
        EXPECT_EQ(band->x(), fit::scaled(b.sceneX, s, ox));
        EXPECT_EQ(band->y(), fit::scaled(b.sceneY, s, oy));
        EXPECT_EQ(band->x() + band->w(), fit::scaled(b.sceneX + b.bandWidth, s, ox));
        EXPECT_EQ(band->y() + band->h(), fit::scaled(b.sceneY + b.band - 2, s, oy));
        EXPECT_EQ(scene->y(), fit::scaled(b.sceneY + b.band, s, oy)) << "the scene gives up the band";
        EXPECT_EQ(scene->y() + scene->h(), fit::scaled(b.sceneY + b.sceneH, s, oy)) << "the scene's foot stays";
        EXPECT_EQ(window->steps.captionText(), caption);
        for (const Fl_Box* line : window->steps.captionLines) {
            EXPECT_TRUE(line->visible());
            EXPECT_GE(line->labelsize(), s == 1.0 ? 18 : 15);
            EXPECT_TRUE(labelKeepsToItsBox(*line)) << line->label();
            EXPECT_GE(line->x(), band->x());
            EXPECT_LE(line->x() + line->w(), band->x() + band->w());
            EXPECT_GE(line->y(), band->y());
            EXPECT_LE(line->y() + line->h(), band->y() + band->h());
            if (*line->label()) {
                EXPECT_GT(lit.count(line->x(), line->y(), line->w(), line->h(), {255, 255, 255}, 40), 200)
                    << line->label();
            }
        }
        for (int i = 0; i < window->children(); ++i) {
            Fl_Widget* child = window->child(i);
            if (child->visible() && !child->as_gl_window()) {
                EXPECT_TRUE(labelKeepsToItsBox(*child)) << "\"" << child->label() << "\" runs out of its box";
            }
        }
        // White letters, a fair share of the band, and nothing but black and white (and their blends).
        EXPECT_GT(lit.count(band->x(), band->y(), band->w(), band->h(), {255, 255, 255}, 40),
                  band->w() * band->h() / 50);
        EXPECT_EQ(colouredPixels(lit, band->x(), band->y(), band->w(), band->h()), 0);
        const Rgb ground = lit.at(band->x() + band->w() - 3, band->y() + band->h() - 3);
        EXPECT_GE(contrastOf({255, 255, 255}, ground), 7.0);
        // "Steps" lit: its light is yellow.
        const Fl_Light_Button* steps = window->steps.stepsButton;
        EXPECT_GT(lit.count(steps->x(), steps->y(), steps->h(), steps->h(), {255, 255, 0}, 30), b.leastYellow);

        lightSteps(false);
        Fl::focus(nullptr);
        const Pixels after = grabFromScreen(window);
        EXPECT_EQ(after.differingFrom(before), 0) << "\"Steps\" out left the window changed";
        EXPECT_FALSE(band->visible());
        for (const Fl_Box* line : window->steps.captionLines)
            EXPECT_FALSE(line->visible());
    }
}

INSTANTIATE_TEST_SUITE_P(Demonstrations, CaptionBand, testing::ValuesIn(bands),
                         [](const testing::TestParamInfo<Band>& info) { return std::string(info.param.name); });

} // namespace
