#include "toolkit/scaled_window.h"

#include <FL/Fl_Box.H>
#include <gtest/gtest.h>

namespace {

struct OpeningCase {
    const char* name;
    fit::Size workArea;
    fit::Frame frame;
    fit::Size expected;
};

TEST(OpeningSize, IsTheLayoutsSizeWhenItFitsElseTheLargest4By3Size) {
    const OpeningCase cases[] = {
        {"no window manager, 1280 x 1024", {1280, 1024}, {0, 0, 0, 0}, {1024, 768}},
        {"no window manager, 1366 x 768", {1366, 768}, {0, 0, 0, 0}, {1024, 768}},
        {"exactly room with the frame", {1026, 793}, {1, 1, 20, 5}, {1024, 768}},
        {"one pixel short in height", {1026, 792}, {1, 1, 20, 5}, {1020, 765}},
        {"one pixel short in width", {1025, 793}, {1, 1, 20, 5}, {1020, 765}},
        {"laptop under a title bar", {1366, 768}, {1, 1, 20, 5}, {988, 741}},
        {"laptop with a 32-pixel panel", {1366, 736}, {1, 1, 20, 5}, {948, 711}},
        {"projector under a title bar", {1280, 720}, {1, 1, 20, 5}, {924, 693}},
        {"1920 x 1080 under a title bar", {1920, 1080}, {1, 1, 20, 5}, {1024, 768}},
        {"tiny screen: the minimum", {640, 480}, {1, 1, 20, 5}, {fit::minimumWidth, fit::minimumHeight}},
    };
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fit::Size size = fit::openingSize(c.workArea, c.frame);
        EXPECT_EQ(size.w, c.expected.w);
        EXPECT_EQ(size.h, c.expected.h);
        EXPECT_EQ(size.w * 3, size.h * 4) << "not 4:3";
    }
}

struct PlacementCase {
    const char* name;
    int w, h;
    double scale;
    int offsetX, offsetY;
};

// A window opens centred in the work area with its frame; where it does not fit, against the work
// area's top-left corner.
// A window manager with a title bar under 20 pixels (openbox without its usual fonts draws 18) or
// none at all: the window is still sized and placed for the 20 pixels the toolkit keeps above it.
TEST(OpeningPosition, KeepsClearWhatTheToolkitKeepsClear) {
    const fit::Frame none = fit::frameToKeepClear({0, 0, 0, 0});
    EXPECT_EQ(none.left, 1);
    EXPECT_EQ(none.right, 1);
    EXPECT_EQ(none.top, 20);
    EXPECT_EQ(none.bottom, 1);
    const fit::Frame thin = fit::frameToKeepClear({1, 1, 18, 5});
    const fit::Size size = fit::openingSize({1366, 768}, thin);
    const fit::Point at = fit::centredPosition({0, 0, 1366, 768}, size, thin);
    EXPECT_GE(at.y, 20);
    EXPECT_LE(at.y + size.h + 5, 768);
    const fit::Frame wide = fit::frameToKeepClear({4, 4, 30, 8});
    EXPECT_EQ(wide.top, 30);
    EXPECT_EQ(wide.left, 4);
}

TEST(OpeningPosition, CentresTheFramedWindowInTheWorkArea) {
    struct Case {
        fit::Area workArea;
        fit::Size client;
        fit::Frame frame;
        fit::Point expected;
    };
    const Case cases[] = {
        {{0, 0, 1366, 768}, {988, 741}, {1, 1, 20, 5}, {189, 21}},
        {{0, 0, 1280, 1024}, {1024, 768}, {0, 0, 0, 0}, {128, 128}},
        {{0, 30, 1920, 1050}, {1024, 768}, {2, 2, 24, 2}, {448, 182}},
        {{10, 0, 800, 600}, {872, 654}, {1, 1, 20, 5}, {11, 20}},
    };
    for (const Case& c : cases) {
        const fit::Point at = fit::centredPosition(c.workArea, c.client, c.frame);
        EXPECT_EQ(at.x, c.expected.x) << c.workArea.w << " x " << c.workArea.h;
        EXPECT_EQ(at.y, c.expected.y) << c.workArea.w << " x " << c.workArea.h;
    }
}

TEST(Placement, OneScaleForBothAxesAndTheLayoutCentred) {
    const PlacementCase cases[] = {
        {"layout size", 1024, 768, 1.0, 0, 0},
        {"4:3 smaller", 924, 693, 924.0 / 1024, 0, 0},
        {"wide: bars left and right", 1920, 1061, 1061.0 / 768, (1920 - 1415) / 2, 0},
        {"tall: bars above and below", 1024, 1000, 1.0, 0, 116},
        {"double", 2048, 1536, 2.0, 0, 0},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fit::Placement p = fit::placementFor(c.w, c.h);
        EXPECT_DOUBLE_EQ(p.scale, c.scale);
        EXPECT_EQ(p.offsetX, c.offsetX);
        EXPECT_EQ(p.offsetY, c.offsetY);
    }
}

TEST(Placement, LabelSizesRoundToWholePixelsAndNeverVanish) {
    EXPECT_EQ(fit::scaledFontSize(26, 1.0), 26);
    EXPECT_EQ(fit::scaledFontSize(26, 0.9), 23);
    EXPECT_EQ(fit::scaledFontSize(30, 1061.0 / 768), 41);
    EXPECT_EQ(fit::scaledFontSize(1, 0.2), 1);
}

// Widgets that touch in the layout, as the two key panels of the BB84 window do at y = 225, still
// touch at every scale: sizes rounded one by one would leave gaps or overlaps.
TEST(ScaledWindowLayout, WidgetsThatTouchKeepTouching) {
    ScaledWindow window(1024, 768);
    auto* upper = new Fl_Box(12, 14, 997, 211);
    auto* lower = new Fl_Box(12, 225, 997, 210);
    window.end();
    for (int h = 600; h <= 1536; h += 7) {
        window.resize(0, 0, h * 4 / 3, h);
        ASSERT_EQ(upper->y() + upper->h(), lower->y()) << "height " << h;
    }
}

// A window that was never shown: resizing it scales and centres its children, and a point on the
// label size set by the program stays under the scale.
TEST(ScaledWindowLayout, ResizeScalesChildrenAndLabels) {
    ScaledWindow window(1024, 768);
    auto* box = new Fl_Box(100, 200, 300, 40, "label");
    box->labelsize(30);
    window.end();

    window.resize(0, 0, 1920, 1061);
    const fit::Placement p = window.placement();
    EXPECT_EQ(box->x(), fit::scaled(100, p.scale, p.offsetX));
    EXPECT_EQ(box->y(), fit::scaled(200, p.scale, p.offsetY));
    EXPECT_EQ(box->w(), fit::scaled(400, p.scale) - fit::scaled(100, p.scale));
    EXPECT_EQ(box->labelsize(), 41);

    // A label size set by the program while scaled is kept under the scale.
    window.setDesignLabelSize(box, 20);
    EXPECT_EQ(box->labelsize(), fit::scaledFontSize(20, p.scale));
    window.resize(0, 0, 1024, 768);
    EXPECT_EQ(box->labelsize(), 20);
    EXPECT_EQ(box->x(), 100);
    EXPECT_EQ(box->w(), 300);
}

} // namespace
