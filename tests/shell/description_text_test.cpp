// The scenes' descriptions and the title's about text: each paragraph is translated whole and broken
// into lines where it is drawn. The English lines break as laid out, and in every language each line
// is drawn whole inside its room, over nothing of the scene.
#include "menu_fixture.h"
#include "support/text_ink.h"

#include "bb84/bb84_scene.h"
#include "bb84/bb84_window.h"
#include "bell/bell_scene.h"
#include "bell/bell_window.h"
#include "shell/navigation.h"
#include "shell/title_window.h"
#include "shell/window_registry.h"
#include "teleport/teleport_scene.h"
#include "teleport/teleport_window.h"
#include "toolkit/description_key.h"
#include "toolkit/scaled_window.h"

#include <FL/Fl.H>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace windowRegistry;

namespace {

// A demonstration's scene: its window as the tests open and close it, and how to read its description.
struct SceneCase {
    const char* name;
    std::function<ScaledWindow*()> open;
    std::function<Pixels()> render; // draws the scene once and reads it back
    std::function<PixelBox()> heading;
    std::function<void()> makeCurrent;
    std::function<std::vector<std::string>()> lines;
    std::function<bool(int)> key; // hands a key event to the scene's description
    std::function<void()> close;
    std::vector<std::string> english; // the English lines, as laid out
};

std::vector<SceneCase> sceneCases() {
    return {
        {"bell",
         programWindow("bell").open,
         [] { return renderView(*currentBellScene); },
         [] { return currentBellScene->headingBox; },
         [] { currentBellScene->make_current(); },
         [] { return currentBellScene->descriptionLines(); },
         [](int e) { return currentBellScene->handleDescriptionKey(e); },
         programWindow("bell").close,
         {"Pairs of photons in the entangled state", "(|H>|V> - |V>|H>)  are generated in a nonlinear",
          "crystal, and are analyzed by polarization detectors,",
          "each of which can be set in three different directions.",
          "The results contradict either the assumption of the",
          "existence of a polarization property independently of", "the measurement, or locality."}},
        {"teleport",
         programWindow("teleport").open,
         [] { return renderView(*currentTeleportScene); },
         [] { return currentTeleportScene->headingBox; },
         [] { currentTeleportScene->make_current(); },
         [] { return currentTeleportScene->descriptionLines(); },
         [](int e) { return currentTeleportScene->handleDescriptionKey(e); },
         programWindow("teleport").close,
         {"Simulation of a quantum teleportation", "experiment with polarized photons.",
          "The state of photon 1 is teleported to become", "the state of one member (3) of the entangled",
          "photon pair 2 and 3, generated in a nonlinear", "crystal.",
          "Bob reproduces the arbitrary state of photon", "1, by performing one operation out of the",
          "possible four, depending on the measurement", "result of Alice, which is communicated to him",
          "through a classical channel."}},
        {"bb84",
         programWindow("bb84").open,
         [] { return renderView(*currentBb84Scene); },
         [] { return currentBb84Scene->headingBox; },
         [] { currentBb84Scene->make_current(); },
         [] { return currentBb84Scene->descriptionLines(); },
         [](int e) { return currentBb84Scene->handleDescriptionKey(e); },
         programWindow("bb84").close,
         {"A secret key is generated and shared by A and B.",
          "A sends photons in four possible polarization states to B. In cases when",
          "the polarization of the transmitted photon is an eigenstate of the measuring",
          "apparatus of B, A and B can be sure to have identical values of that bit, which",
          "remains unknown to a third person. These cases can be identified via a classical channel."}},
    };
}

// Presses the description's key, as the window hands it on.
bool pressDescriptionKey(const SceneCase& c) {
    Fl::e_keysym = descriptionKey;
    Fl::e_state = 0;
    return c.key(FL_KEYBOARD);
}

// The pixels of a picture that differ from the same pixels of another, except those of the heading's
// red letters in the other: how many, where they lie, and how many of them were not black before.
struct Difference {
    int count = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int overScene = 0;
};

bool headingRed(Rgb c) {
    return c.r > 140 && c.g < 110 && c.b < 110;
}

Difference differenceOf(const Pixels& before, const Pixels& after) {
    Difference d;
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x) {
            const Rgb p = before.at(x, y), q = after.at(x, y);
            if ((p.r == q.r && p.g == q.g && p.b == q.b) || headingRed(p)) continue;
            ++d.count;
            d.left = std::min(d.left, x), d.right = std::max(d.right, x);
            d.top = std::min(d.top, y), d.bottom = std::max(d.bottom, y);
            if (p.r > 24 || p.g > 24 || p.b > 24) ++d.overScene;
        }
    return d;
}

class DescriptionText : public testing::Test {
  protected:
    void TearDown() override {
        Fl::e_x_root = Fl::e_y_root = -5000;
        settle();
    }
};

// The English paragraphs break where the scenes' lines are laid out.
TEST_F(DescriptionText, EnglishLinesBreakAsLaidOut) {
    for (const SceneCase& c : sceneCases()) {
        SCOPED_TRACE(c.name);
        c.open();
        EXPECT_EQ(c.lines(), c.english);
        c.close();
    }
}

// Opened by its key, each description adds exactly its lines to the scene: all their letters, none
// cut by the view's edges, hidden behind the apparatus or left out, clear of the edges and all on the
// black ground (over no part of the apparatus), at 1024 x 768 and in the smallest window.
TEST_F(DescriptionText, EveryLineIsDrawnWholeInsideItsRoom) {
    constexpr int clearance = 2;
    for (const SceneCase& c : sceneCases()) {
        ScaledWindow* window = c.open();
        showAndWait(window);
        settle();
        const std::vector<std::string> lines = c.lines();
        for (const fit::Size size :
             {fit::Size{1024, 768}, fit::Size{fit::minimumWidth, fit::minimumHeight}}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(size.w) + " x " +
                         std::to_string(size.h));
            window->resize(window->x(), window->y(), size.w, size.h);
            settle();
            Fl::e_x_root = Fl::e_y_root = -5000;
            c.render();
            const Pixels folded = c.render();
            ASSERT_TRUE(pressDescriptionKey(c));
            const Pixels open = c.render();
            ASSERT_TRUE(pressDescriptionKey(c));
            ASSERT_TRUE(c.render() == folded) << "closed again, the scene is not as before";
            // Outside the heading, whose letters turn green as the description opens.
            const Difference text = differenceOf(folded, open);
            c.makeCurrent();
            bool whole = false;
            std::string alone;
            // In the smallest window a block may take the smaller face; at 1024 x 768 its room holds it.
            const bool full = size.w == 1024;
            for (const TextFace face : {TextFace::helvetica18, TextFace::helvetica12}) {
                if (full && face != TextFace::helvetica18) continue;
                const LinesInk ink = inkOfLines(lines, face, open.width, open.height);
                whole = whole || ink.whole(text.count);
                alone += " " + std::to_string(ink.total);
            }
            EXPECT_TRUE(whole) << text.count << " pixels of letters, against (Helvetica 18, 12)" << alone
                               << " in the lines drawn alone";
            EXPECT_GE(text.left, clearance) << "columns left of the description";
            EXPECT_GE(open.width - 1 - text.right, clearance) << "columns right of the description";
            EXPECT_GE(open.height - 1 - text.bottom, clearance) << "rows under the description";
            EXPECT_EQ(text.overScene, 0) << "pixels of the apparatus under the description's letters";
        }
        c.close();
    }
}

} // namespace
