#include "support/gl_probe.h"
#include "title_fixture.h"

#include <cmath>

using namespace windowRegistry;

namespace {

// The scroller is 473 x 728 pixels onto a view 8 x 6 units: 121.3 pixels a unit vertically. The
// camera looks down from (0, 0.5, 1), which shortens heights by 1 / sqrt(1.25).
constexpr int viewWidth = 473;
constexpr int viewHeight = 728;
constexpr int centreRow = viewHeight / 2;
const double rowsPerUnit = viewHeight / 6.0 / std::sqrt(1.25);

class AboutScrollerDraw : public TitleTest {
  protected:
    Pixels renderAt(float position) {
        aboutScroller->scrollPosition = position;
        return renderView(*aboutScroller);
    }
};

TEST_F(AboutScrollerDraw, StartsWithTheFirstLineAboveTheCentre) {
    buildTitleScreen();
    ASSERT_EQ(aboutScroller->w(), viewWidth);
    ASSERT_EQ(aboutScroller->h(), viewHeight);
    renderAt(4.0f); // a first draw, so the light follows the camera as at every later frame
    const Pixels pixels = renderAt(4.0f);

    // Line 1 stands 0.7 units above the centre line; its baseline row, and letters above it.
    const int firstBaseline = centreRow - static_cast<int>(0.7 * rowsPerUnit);
    EXPECT_GT(pixels.lit(0, firstBaseline - 18, viewWidth, 19), 300);
    EXPECT_EQ(pixels.lit(0, 0, viewWidth, firstBaseline - 24), 0);                // nothing above it
    EXPECT_GT(pixels.lit(0, centreRow, viewWidth, viewHeight - centreRow), 3000); // the rest below

    // Lines 0.3 units apart: an empty gap between line 1 and line 2 just above line 2's capitals.
    const int secondBaseline = firstBaseline + static_cast<int>(0.3 * rowsPerUnit);
    EXPECT_EQ(pixels.lit(0, firstBaseline + 7, viewWidth, secondBaseline - 18 - firstBaseline - 7), 0);
    EXPECT_GT(pixels.lit(0, secondBaseline - 14, viewWidth, 15), 100);

    // The text starts 0.3 units inside the left border, in the lit white of its current colour.
    EXPECT_EQ(pixels.lit(0, 0, 15, viewHeight), 0);
    EXPECT_GT(pixels.count(0, 0, viewWidth, viewHeight, {255, 255, 255}, 40), 1000);
}

TEST_F(AboutScrollerDraw, NothingIsVisibleAfterAWrapOrAtTheTop) {
    buildTitleScreen();
    for (float position : {-0.5f, 10.5f}) {
        const Pixels pixels = renderAt(position);
        EXPECT_EQ(pixels.lit(0, 0, viewWidth, viewHeight), 0) << "at " << position;
    }
}

// Line 1 lies at position - 3.3: from about -0.05 on it stands inside the view, alone at the bottom.
TEST_F(AboutScrollerDraw, LineOneEntersFirstAtTheBottom) {
    buildTitleScreen();
    const Pixels pixels = renderAt(0.1f);
    const int bottomBand = 40;
    EXPECT_GT(pixels.lit(0, viewHeight - bottomBand, viewWidth, bottomBand), 300);
    EXPECT_EQ(pixels.lit(0, 0, viewWidth, viewHeight - bottomBand), 0);
}

} // namespace
