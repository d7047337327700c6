// Texts the program adds to the windows read at 4.5:1 or more against their ground, measured on the
// screen: "Next" while it waits for a hold, in all three demonstrations, and the BB84 verdict whether
// it accepts or discards the key.
#include "menu_fixture.h"

#include "bb84/bb84_window.h"
#include "bb84/verdict.h"
#include "bell/bell_window.h"
#include "shell/navigation.h"
#include "shell/window_registry.h"
#include "teleport/teleport_window.h"
#include "toolkit/colour_contrast.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <functional>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

using namespace windowRegistry;

namespace {

Rgb8 rgb8(Rgb c) {
    return {static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g), static_cast<unsigned char>(c.b)};
}

// The contrast of a text with its ground inside a rectangle of the screen: the ground is the colour
// most pixels have, the text's colour that of the pixel standing furthest from it (the letters' cores;
// their smoothed edges lie between the two).
double textContrast(const Pixels& p, std::string& described) {
    std::map<std::tuple<int, int, int>, int> seen;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const Rgb c = p.at(x, y);
            ++seen[{c.r, c.g, c.b}];
        }
    auto most = std::max_element(seen.begin(), seen.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    const Rgb8 ground{static_cast<unsigned char>(std::get<0>(most->first)),
                      static_cast<unsigned char>(std::get<1>(most->first)),
                      static_cast<unsigned char>(std::get<2>(most->first))};
    double best = 1.0;
    Rgb ink{ground.r, ground.g, ground.b};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (contrastRatio(rgb8(p.at(x, y)), ground) > best) {
                best = contrastRatio(rgb8(p.at(x, y)), ground);
                ink = p.at(x, y);
            }
    described = "text (" + std::to_string(ink.r) + ", " + std::to_string(ink.g) + ", " + std::to_string(ink.b) +
                ") on (" + std::to_string(ground.r) + ", " + std::to_string(ground.g) + ", " +
                std::to_string(ground.b) + ")";
    return best;
}

// What the screen shows inside a widget's box, its frame left out.
Pixels inside(Fl_Window* window, Fl_Widget* w) {
    settle();
    const Spot origin = screenOrigin(window);
    const int dx = Fl::box_dx(w->box()), dy = Fl::box_dy(w->box());
    return readScreen(origin.x + w->x() + dx, origin.y + w->y() + dy, w->w() - Fl::box_dw(w->box()),
                      w->h() - Fl::box_dh(w->box()));
}

using TextContrast = OnTheMenu;

template <class W> void expectLegibleNext(W* window) {
    showAndWait(window);
    window->steps.stepsButton->value(1);
    window->arrangeForSteps();
    ASSERT_FALSE(window->steps.nextButton->active()) << "\"Next\" waits for a hold";
    std::string described;
    const double ratio = textContrast(inside(window, window->steps.nextButton), described);
    EXPECT_GE(ratio, 4.5) << described;
}

TEST_F(TextContrast, InactiveNextReadsInEveryDemonstration) {
    {
        SCOPED_TRACE("Bell");
        openBellDemo(nullptr, nullptr);
        expectLegibleNext(currentBellWindow);
    }
    {
        SCOPED_TRACE("teleportation");
        openTeleportDemo(nullptr, nullptr);
        expectLegibleNext(currentTeleportWindow);
    }
    {
        SCOPED_TRACE("BB84");
        openBb84Demo(nullptr, nullptr);
        expectLegibleNext(currentBb84Window);
    }
}

TEST_F(TextContrast, Bb84VerdictReadsWhetherTheKeyIsAcceptedOrDiscarded) {
    openBb84Demo(nullptr, nullptr);
    Bb84Window* window = currentBb84Window;
    showAndWait(window);
    for (const int differing : {0, 3}) {
        SCOPED_TRACE(differing ? "discarded" : "accepted");
        window->model.check.done = true;
        window->model.check.kept = 32;
        window->model.check.compared = 16;
        window->model.check.differing = differing;
        window->showVerdict();
        std::string described;
        const double ratio = textContrast(inside(window, window->verdictBox), described);
        EXPECT_GE(ratio, 4.5) << described;
    }
}

} // namespace
