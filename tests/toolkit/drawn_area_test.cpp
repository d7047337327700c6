#include "toolkit/drawn_area.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Rect = DrawnArea::Rect;

DrawnArea viewArea() {
    DrawnArea area;
    area.reset(100, 50); // 7 x 4 tiles, the last column and row partial
    return area;
}

// What feedback reports for one primitive, and tiles that must and must not be marked.
TEST(DrawnArea, MarksWhatEachFeedbackTokenReportsWithRoomForRasterization) {
    struct Case {
        const char* name;
        std::vector<float> feedback;
        Rect inside, outside;
    };
    const float polygon = GL_POLYGON_TOKEN, line = GL_LINE_TOKEN, bitmap = GL_BITMAP_TOKEN;
    const Case cases[] = {
        {"triangle", {polygon, 3, 20, 20, 30, 20, 25, 28}, {16, 16, 16, 16}, {48, 16, 16, 16}},
        {"triangle edge pixels", {polygon, 3, 33, 20, 40, 20, 36, 28}, {16, 16, 16, 16}, {0, 0, 16, 16}},
        {"wide line", {line, 10, 40, 12, 40}, {0, 32, 16, 16}, {32, 0, 16, 16}},
        {"character right of and above its raster position", {bitmap, 2, 2}, {32, 32, 16, 16}, {64, 0, 16, 16}},
        {"pass-through marker skipped", {GL_PASS_THROUGH_TOKEN, 7, polygon, 3, 90, 40, 95, 40, 92, 45},
         {96, 32, 4, 16}, {0, 0, 16, 16}},
    };
    for (const Case& c : cases) {
        DrawnArea area = viewArea();
        area.addFeedback(c.feedback.data(), static_cast<int>(c.feedback.size()));
        EXPECT_TRUE(area.touches(c.inside)) << c.name;
        EXPECT_FALSE(area.touches(c.outside)) << c.name;
        EXPECT_FALSE(area.whole()) << c.name;
    }
}

// Pixel rectangles report no size, and a buffer cut short reports too little: the whole view.
TEST(DrawnArea, TakesTheWholeViewForWhatItCannotMeasure) {
    const std::vector<std::vector<float>> buffers = {
        {GL_DRAW_PIXEL_TOKEN, 10, 10},
        {GL_COPY_PIXEL_TOKEN, 10, 10},
        {GL_POLYGON_TOKEN, 3, 20, 20, 30, 20},
        {GL_POLYGON_TOKEN},
        {12345},
    };
    for (const auto& b : buffers) {
        DrawnArea area = viewArea();
        area.addFeedback(b.data(), static_cast<int>(b.size()));
        EXPECT_TRUE(area.whole()) << b[0];
    }
}

TEST(DrawnArea, ClampsBoxesToTheView) {
    DrawnArea area = viewArea();
    area.markBox(-50, -50, -1, -1);
    area.markBox(100, 50, 300, 300);
    EXPECT_TRUE(area.empty());
    area.markBox(95, 45, 300, 300);
    EXPECT_TRUE(area.touches({96, 48, 4, 2}));
    EXPECT_EQ(area.rects().size(), 1u);
}

// The rectangles cover the marked tiles exactly, joining rows with the same span, and stay in the view.
TEST(DrawnArea, RectanglesCoverTheMarkedTilesExactly) {
    DrawnArea area = viewArea();
    area.markBox(0, 0, 20, 20);   // columns 0-1, rows 0-1
    area.markBox(90, 0, 99, 49);  // column 5-6, all rows
    area.markBox(40, 40, 41, 41); // column 2, row 2
    const std::vector<Rect> rects = area.rects();
    ASSERT_EQ(rects.size(), 3u);
    int pixels = 0;
    for (const Rect& r : rects) {
        EXPECT_LE(r.x + r.w, 100);
        EXPECT_LE(r.y + r.h, 50);
        pixels += r.w * r.h;
    }
    EXPECT_EQ(pixels, 32 * 32 + (100 - 80) * 50 + 16 * 16);

    DrawnArea copy = viewArea();
    for (const Rect& r : rects)
        copy.markBox(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.w - 1),
                     static_cast<float>(r.y + r.h - 1));
    EXPECT_EQ(copy.rects().size(), rects.size());
    DrawnArea other = viewArea();
    other.add(copy);
    EXPECT_TRUE(other.touches({40, 40, 1, 1}));
    EXPECT_FALSE(other.touches({60, 20, 16, 16}));
}

// Copies and redraws go by boxes: rectangles are merged while a merge adds fewer pixels than a box
// costs, or until there are as many as asked; every marked tile stays covered.
TEST(DrawnArea, MergesRectanglesWhereAMergeCostsLessThanABox) {
    DrawnArea area = viewArea();
    area.markBox(0, 0, 20, 20);   // A: 32 x 32 at the origin
    area.markBox(90, 0, 99, 49);  // B: 20 x 50 at the right edge
    area.markBox(40, 40, 41, 41); // C: 16 x 16 at (32, 32); joining A and C adds 1024 pixels
    const Rect aAndC{0, 0, 48, 48}, all{0, 0, 100, 50};
    struct Case {
        const char* name;
        std::vector<Rect> boxes;
        std::vector<Rect> expected;
    };
    const Case cases[] = {
        {"a box costs as much as the cheapest merge", area.cheapestBoxes(1024), area.rects()},
        {"a box costs more than joining A and C", area.cheapestBoxes(1025), {aAndC, {80, 0, 20, 50}}},
        {"a box costs more than joining everything", area.cheapestBoxes(1697), {all}},
        {"two boxes asked", area.boxes(std::size_t(2)), {aAndC, {80, 0, 20, 50}}},
        {"one box asked", area.boxes(std::size_t(1)), {all}},
    };
    auto sameRect = [](const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
    for (const Case& c : cases) {
        ASSERT_EQ(c.boxes.size(), c.expected.size()) << c.name;
        for (const Rect& want : c.expected) {
            bool found = false;
            for (const Rect& got : c.boxes)
                found = found || sameRect(got, want);
            EXPECT_TRUE(found) << c.name << ": no box " << want.x << "," << want.y << " " << want.w << "x" << want.h;
        }
    }
    EXPECT_TRUE(viewArea().cheapestBoxes(1 << 20).empty());
}

} // namespace
