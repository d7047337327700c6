#include "probe_view.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/text_fit.h"

#include <GL/glut.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

// A view drawing part of its picture again draws its texts inside a scissor box, and texts wholly
// outside the box are not sent. Strips one pixel wide along each edge of what the texts light must
// still hold every pixel a draw without the box puts there.
TEST(BitmapText, InsideAScissorBoxDrawsWhatTheWholeDrawPutsThere) {
    Probe probe(240, 120, 0, 240, 0, 120); // model units are pixels, y up
    struct Text {
        const char* name;
        std::function<void()> draw;
    };
    const Text texts[] = {
        {"Times 24", [] { drawText24(40, 50, "Wjgy|"); }},
        {"Helvetica 18", [] { drawText18(30, 85, "Qpjy"); }},
        {"Helvetica 12", [] { drawText12(150, 20, "gjpq"); }},
        {"a character", [] { drawChar24(200, 90, 'Q'); }},
        {"moved along its line", [] { drawTextIn(TextFace::helvetica18, 20, 15, "Wy", 60); }},
    };
    for (const Text& text : texts) {
        const Pixels whole = probe.render(text.draw);
        int left = whole.width, right = -1, top = whole.height, bottom = -1;
        for (int y = 0; y < whole.height; ++y)
            for (int x = 0; x < whole.width; ++x)
                if (whole.lit(x, y, 1, 1)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, left) << text.name << " drew nothing";
        struct Strip {
            const char* edge;
            int x, y, w, h; // from the top-left corner
        };
        const Strip strips[] = {
            {"left", left, top, 1, bottom - top + 1},
            {"right", right, top, 1, bottom - top + 1},
            {"top", left, top, right - left + 1, 1},
            {"bottom", left, bottom, right - left + 1, 1},
        };
        for (const Strip& s : strips) {
            const Pixels boxed = probe.render([&] {
                glEnable(GL_SCISSOR_TEST);
                glScissor(s.x, whole.height - s.y - s.h, s.w, s.h);
                text.draw();
                glDisable(GL_SCISSOR_TEST);
            });
            const std::string where = std::string(text.name) + ", " + s.edge + " edge";
            EXPECT_GT(whole.lit(s.x, s.y, s.w, s.h), 0) << where;
            EXPECT_EQ(boxed.lit(s.x, s.y, s.w, s.h), whole.lit(s.x, s.y, s.w, s.h)) << where;
            EXPECT_EQ(boxed.lit(0, 0, whole.width, whole.height), boxed.lit(s.x, s.y, s.w, s.h)) << where;
        }
    }
}

} // namespace
