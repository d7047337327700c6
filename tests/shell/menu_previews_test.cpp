#include "menu_fixture.h"

#include "shell/menu_previews.h"
#include "shell/menu_window.h"
#include "shell/window_registry.h"

#include <FL/Fl_Button.H>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace windowRegistry;

namespace {

// Where a model point lands in a 290 x 190 preview: orthographic x from -5.3 to 5.3 and y from -3.5
// to 3.5, seen from (0, 0.1, 1), which tilts the view's y axis by a tenth of z.
Spot toPixel(float x, float y, float z = 0) {
    double yView = (y - 0.1 * z) / 1.004987562;
    return {static_cast<int>((x + 5.3) / 10.6 * 290), static_cast<int>((3.5 - yView) / 7.0 * 190)};
}

using Hue = std::function<bool(Rgb)>;
const Hue blue = [](Rgb c) { return c.b >= 100 && c.b > c.r + 80 && c.b > c.g + 80; };
const Hue yellow = [](Rgb c) { return c.r >= 150 && c.g >= 150 && c.b < std::min(c.r, c.g) - 80; };
const Hue green = [](Rgb c) { return c.g >= 120 && c.g > c.r + 80 && c.g > c.b + 80; };
const Hue magenta = [](Rgb c) { return c.r >= 120 && c.b >= 120 && c.g < std::min(c.r, c.b) - 80; };
const Hue red = [](Rgb c) { return c.r >= 120 && c.g * 3 < c.r && c.b * 3 < c.r; };
const Hue orange = [](Rgb c) {
    return c.r >= 150 && c.g * 10 >= c.r * 3 && c.g * 10 <= c.r * 8 && c.b < c.g - 30;
};
// The laser's dark brown face towards the light, brightened by the highlight: red over green over blue.
const Hue brown = [](Rgb c) { return c.r >= 100 && c.r > c.g + 30 && c.g > c.b; };
const Hue neutral = [](Rgb c) {
    return std::min({c.r, c.g, c.b}) >= 100 && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 30;
};

struct Probe {
    const char* what;
    Spot centre;
    int radius; // the probe looks at the square of side 2 radius + 1 around the centre
    Hue hue;
    int atLeast; // pixels of that hue in the square
};

int countHue(const Pixels& p, const Probe& probe) {
    int n = 0;
    for (int y = probe.centre.y - probe.radius; y <= probe.centre.y + probe.radius; ++y)
        for (int x = probe.centre.x - probe.radius; x <= probe.centre.x + probe.radius; ++x)
            if (x >= 0 && y >= 0 && x < p.width && y < p.height && probe.hue(p.at(x, y))) ++n;
    return n;
}

void expectProbes(const Pixels& pixels, const std::vector<Probe>& probes, const char* ppm) {
    bool failed = false;
    for (const Probe& probe : probes) {
        Rgb c = pixels.at(probe.centre.x, probe.centre.y);
        int n = countHue(pixels, probe);
        EXPECT_GE(n, probe.atLeast) << probe.what << " at (" << probe.centre.x << ", " << probe.centre.y
                                    << "), centre pixel " << c.r << " " << c.g << " " << c.b;
        failed |= n < probe.atLeast;
    }
    if (failed) savePpm(pixels, ppm);
}

// Beside each object lies black: the view's own background.
void expectBlackAt(const Pixels& pixels, std::initializer_list<Spot> spots) {
    for (Spot s : spots)
        EXPECT_EQ(pixels.lit(s.x - 2, s.y - 2, 5, 5), 0) << "at " << s.x << ", " << s.y;
}

class MenuPreviews : public testing::Test {
  protected:
    MenuScreen screen;
};

TEST_F(MenuPreviews, BellPreviewShowsLaserBeamPhotonCrystalAndBothCones) {
    Pixels p = renderView(*bellPreview);
    expectProbes(p,
                 {
                     {"brown laser", toPixel(-4, -0.3f), 4, brown, 70},
                     {"yellow beam between rings and photon", toPixel(-2.15f, 0), 2, yellow, 20},
                     {"magenta rings around the beam", toPixel(-2.7f, 0), 2, magenta, 20},
                     {"magenta photon", toPixel(-0.8f, 0), 4, magenta, 70},
                     {"blue crystal", toPixel(1.6f, 0), 4, blue, 75},
                     // Above the two cones' common axis only the upper one, below it only the lower.
                     {"orange upper cone", toPixel(4.5f, 1.0f), 4, orange, 75},
                     {"green lower cone", toPixel(4.5f, -1.1f), 4, green, 75},
                 },
                 "/tmp/menu-bell-preview.ppm");
    expectBlackAt(p, {toPixel(-1.5f, 0), toPixel(0.4f, 0), toPixel(-0.8f, 2), toPixel(1.6f, -2.5f)});
}

TEST_F(MenuPreviews, TeleportPreviewShowsSourceCrystalBeamsStationsAndHelix) {
    Pixels p = renderView(*teleportPreview);
    // The helix lies at y = -1.6 and z = 6 from x = -2.4 to 2.4: two grey strands crossing its axis.
    Spot helixStart = toPixel(-2.2f, -1.6f, 6), helixEnd = toPixel(2.2f, -1.6f, 6);
    int helixPixels = 0;
    for (int x = helixStart.x; x <= helixEnd.x; ++x)
        for (int y = helixStart.y - 7; y <= helixStart.y + 7; ++y)
            helixPixels += neutral(p.at(x, y));
    EXPECT_GE(helixPixels, 250);
    expectProbes(p,
                 {
                     // The crystal hides the source's lower half.
                     {"white source above the crystal", toPixel(0, 1.9f, -6), 2, neutral, 20},
                     {"blue crystal", toPixel(-1.2f, 0.9f, -2), 4, blue, 81},
                     {"yellow left beam", toPixel(-1, 0.2f, 2.5f), 2, yellow, 8},
                     {"yellow right beam", toPixel(1, 0.2f, 2.5f), 2, yellow, 8},
                     {"yellow left photon", toPixel(-2, -0.6f, 4.2f), 2, yellow, 10},
                     {"yellow right photon", toPixel(2, -0.6f, 4.2f), 2, yellow, 10},
                     {"red left station", toPixel(-3.2f, -1.6f, 7), 4, red, 50},
                     {"red right station", toPixel(3.2f, -1.6f, 7), 4, red, 50},
                 },
                 "/tmp/menu-teleport-preview.ppm");
    expectBlackAt(p, {toPixel(-4, 2), toPixel(0, -0.4f, 4), toPixel(-4.5f, -1.6f, 7), toPixel(0, -3)});
}

TEST_F(MenuPreviews, Bb84PreviewShowsArrowsTableSphereAndKeyBits) {
    Pixels p = renderView(*bb84Preview);
    // The table's magenta frame: top edge from the label column to the last cell, the label column's
    // right edge, and its left edge; the table is scaled by (2, 0.5) from (-3, 1).
    Spot frameTop = toPixel(-1, 1), labelEdge = toPixel(-3, 0), frameLeft = toPixel(-4.4f, -1);
    // The bit row starts 0.3 inside the left edge, at y = -2.5 (baseline) in front of the table.
    Spot bitsStart = toPixel(-5, -2.5f, 0.1f);
    int whiteBits = p.count(bitsStart.x, bitsStart.y - 14, 270, 15, {255, 255, 255}, 30);
    EXPECT_GE(whiteBits, 600);
    EXPECT_EQ(p.lit(0, bitsStart.y - 14, bitsStart.x - 1, 15), 0) << "nothing left of the first bit";
    expectProbes(p,
                 {
                     {"yellow horizontal arrow", toPixel(-2, 1.6f, -1), 2, yellow, 6},
                     {"yellow diagonal arrow", toPixel(0.3f, 1.9f), 2, yellow, 8},
                     {"yellow curved arrow, right of its arc", toPixel(4.1f, 1.2f), 2, yellow, 6},
                     {"yellow vertical arrow", toPixel(3.4f, -0.7f, 0.1f), 2, yellow, 15},
                     {"magenta table top", frameTop, 2, magenta, 6},
                     {"magenta label-column edge", labelEdge, 2, magenta, 6},
                     {"magenta table left", frameLeft, 2, magenta, 6},
                     {"blue sphere", toPixel(1.1f, -1), 4, blue, 70},
                 },
                 "/tmp/menu-bb84-preview.ppm");
    expectBlackAt(p, {toPixel(-4.5f, 2.5f), toPixel(4.6f, 2.5f), toPixel(-1, 2.8f)});
}

// Where a picture stands in a read-back of the screen: the place within `reach` pixels of `expected` at
// which the fewest pixels differ from it (by more than a change of light), and how many differ there.
struct Placement {
    Spot at;
    int differing;
};
Placement whereShown(const Pixels& screen, const Pixels& picture, Spot expected, int reach) {
    Placement best{expected, picture.width * picture.height + 1};
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            int differing = 0;
            for (int y = 0; y < picture.height && differing < best.differing; ++y)
                for (int x = 0; x < picture.width; ++x) {
                    const Rgb a = picture.at(x, y), b = screen.at(expected.x + dx + x, expected.y + dy + y);
                    differing += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 40;
                }
            if (differing < best.differing) best = {{expected.x + dx, expected.y + dy}, differing};
        }
    return best;
}

// Each picture stands in its frame button inside a black rim of 5 pixels on every side: the preview
// lies there, and the screen shows the picture it draws exactly there, not shifted in the frame.
TEST_F(MenuPreviews, EachPictureStandsInItsFrameInsideARimOfFivePixels) {
    const struct {
        const char* name;
        Fl_Gl_Window* preview;
        Pixels (*render)();
        Fl_Button* frame;
        Spot frameAt;
    } pictures[] = {
        {"Bell", bellPreview, [] { return renderView(*bellPreview); }, menuWindow->bellButton, {120, 60}},
        {"teleportation", teleportPreview, [] { return renderView(*teleportPreview); }, menuWindow->teleportButton,
         {590, 60}},
        {"BB84", bb84Preview, [] { return renderView(*bb84Preview); }, menuWindow->bb84Button, {120, 360}},
    };
    const Pixels screen = readOnScreen(menuWindow);
    for (const auto& c : pictures) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.frame->x(), c.frameAt.x);
        EXPECT_EQ(c.frame->y(), c.frameAt.y);
        EXPECT_EQ(c.frame->w(), 300);
        EXPECT_EQ(c.frame->h(), 200);
        const Spot inside{c.frameAt.x + 5, c.frameAt.y + 5};
        EXPECT_EQ(c.preview->parent(), menuWindow);
        EXPECT_EQ(c.preview->x(), inside.x);
        EXPECT_EQ(c.preview->y(), inside.y);
        EXPECT_EQ(c.preview->w(), 290);
        EXPECT_EQ(c.preview->h(), 190);

        const Pixels picture = c.render();
        const Placement shown = whereShown(screen, picture, inside, 8);
        EXPECT_LT(shown.differing, picture.width * picture.height / 100);
        EXPECT_EQ(shown.at.x - c.frameAt.x, 5) << "columns of the rim left of the picture";
        EXPECT_EQ(shown.at.y - c.frameAt.y, 5) << "rows of the rim above the picture";
    }
}

// The pictures hold no state: once a view has drawn, every later draw repeats its picture exactly.
// (The very first draw of a view lights it from a slightly different direction: the light is placed
// under whatever matrix the previous draw left current, the identity at first.)
TEST_F(MenuPreviews, DrawingTwiceGivesTheSamePicture) {
    auto twice = [](auto& view) {
        renderView(view);
        Pixels first = renderView(view);
        Pixels second = renderView(view);
        EXPECT_GT(first.lit(0, 0, first.width, first.height), 2000);
        return first == second;
    };
    EXPECT_TRUE(twice(*bellPreview));
    EXPECT_TRUE(twice(*teleportPreview));
    EXPECT_TRUE(twice(*bb84Preview));
}

} // namespace
