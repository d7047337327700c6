#include "menu_fixture.h"

#include "shell/menu_previews.h"
#include "shell/window_registry.h"
#include "support/scene_text_probe.h"
#include "toolkit/projector_text.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace windowRegistry;

// The BB84 preview in projector mode: its key bits in the projector face, as many as the picture
// holds whole, and the key table's thin rules 3 pixels wide.
namespace {

class ProjectorPreviews : public testing::Test {
  protected:
    MenuScreen screen;
};

// The first bit's raster position: the bits are written at (-5, -2.5) in front of the table.
ViewPoint firstBit() {
    return pointInView(*bb84Preview, [] { glTranslatef(0, 0, 0.1f); }, -5, -2.5f);
}

// Pixels of the table's dark green rules in a row across the rule between its third and fourth
// columns, halfway down the second row of cells.
int ruleWidth(const Pixels& p) {
    const ViewPoint rule = pointInView(*bb84Preview, [] {
        glTranslatef(-3, 1, 0);
        glScalef(2, 0.5f, 1);
    }, 3 * 0.5f * 0.6f, -1.5f * 3.3f * 0.6f);
    int run = 0;
    for (int x = rule.x - 6; x <= rule.x + 6; ++x) {
        const Rgb c = p.at(x, rule.y);
        run += c.g >= 40 && c.g > c.r + 20 && c.g > c.b + 20;
    }
    return run;
}

} // namespace

TEST_F(ProjectorPreviews, KeyBitsTakeTheProjectorFaceAndStayWhole) {
    const ViewPoint start = firstBit();
    const int designDigit =
        inkHeight(renderView(*bb84Preview), start.x, start.x + textWidth(TextFace::helvetica18, "1") - 1, start.y - 30,
                  start.y + 3);
    EXPECT_LT(designDigit, 16) << "the design's Helvetica 18";
    ProjectorModeOn projector;
    const Pixels p = renderView(*bb84Preview);
    const int digit = inkHeight(p, start.x, start.x + projectorText::width(TextFace::helvetica18, "1") - 1,
                                start.y - 30, start.y + 3);
    EXPECT_GE(digit, 19);
    EXPECT_LE(digit, 22);
    // The row runs across the picture and ends inside it: no bit is cut by the right edge.
    int lastLit = -1;
    for (int x = 0; x < p.width; ++x)
        if (p.lit(x, start.y - 24, 1, 28, 90) > 0) lastLit = x;
    EXPECT_GT(lastLit, p.width * 3 / 4) << "the bits reach across the picture";
    EXPECT_LT(lastLit, p.width - 2) << "the last bit is whole";
}

TEST_F(ProjectorPreviews, TheKeyTablesThinRulesAreThreePixelsWide) {
    EXPECT_LT(ruleWidth(renderView(*bb84Preview)), 3) << "the design's half-pixel rule";
    ProjectorModeOn projector;
    EXPECT_GE(ruleWidth(renderView(*bb84Preview)), 3);
}

// Switching the mode asks the three pictures to draw again at once, either way.
TEST_F(ProjectorPreviews, SwitchingTheModeAsksThePicturesToDrawAgain) {
    Fl_Gl_Window* previews[] = {bellPreview, teleportPreview, bb84Preview};
    for (bool on : {true, false}) {
        for (int i = 0; i < 100 && (bellPreview->damage() || teleportPreview->damage() || bb84Preview->damage()); ++i)
            Fl::wait(0.01);
        projectorMode::setForThisRun(on);
        for (Fl_Gl_Window* preview : previews)
            EXPECT_NE(preview->damage(), 0) << (on ? "on" : "off");
    }
}
