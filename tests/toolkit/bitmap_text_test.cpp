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

namespace {

// Texts are UTF-8; the fonts hold Latin-1. Each accented letter must be drawn as the font's own glyph
// for it, the same pixels as that glyph sent by its Latin-1 code, in every face and where a text moves
// along its line; neither blank, nor a question mark, nor the base letter, nor two glyphs for its two
// bytes. The advance measured for fitting is that glyph's too.
TEST(BitmapText, AccentedLettersAreTheFontsOwnGlyphs) {
    Probe probe(160, 60, 0, 160, 0, 60);
    struct Face {
        TextFace face;
        void* font;
    };
    const Face faces[] = {{TextFace::times24, GLUT_BITMAP_TIMES_ROMAN_24},
                          {TextFace::helvetica18, GLUT_BITMAP_HELVETICA_18},
                          {TextFace::helvetica12, GLUT_BITMAP_HELVETICA_12}};
    struct Letter {
        const char* utf8;
        unsigned char code; // Latin-1
        char base;
    };
    const Letter letters[] = {{"é", 0xE9, 'e'}, {"è", 0xE8, 'e'}, {"à", 0xE0, 'a'}, {"ç", 0xE7, 'c'},
                              {"ô", 0xF4, 'o'}, {"É", 0xC9, 'E'}, {"û", 0xFB, 'u'}};
    for (const Face& f : faces)
        for (const Letter& l : letters) {
            SCOPED_TRACE(std::string(l.utf8) + " in face " + std::to_string(static_cast<int>(f.face)));
            const std::string text = std::string("x") + l.utf8 + "x";
            const Pixels drawn = probe.render([&] { drawTextIn(f.face, 10, 20, text.c_str(), 30); });
            const auto glyphs = [&](unsigned char middle) {
                return probe.render([&] {
                    glRasterPos2f(40, 20);
                    glutBitmapCharacter(f.font, 'x');
                    glutBitmapCharacter(f.font, middle);
                    glutBitmapCharacter(f.font, 'x');
                });
            };
            EXPECT_GT(drawn.lit(0, 0, drawn.width, drawn.height), 0);
            EXPECT_TRUE(drawn == glyphs(l.code)) << "not the font's glyph";
            EXPECT_FALSE(drawn == glyphs('?'));
            EXPECT_FALSE(drawn == glyphs(static_cast<unsigned char>(l.base)));
            const unsigned char latin1Text[] = {'x', l.code, 'x', 0};
            EXPECT_EQ(textWidth(f.face, text.c_str()), glutBitmapLength(f.font, latin1Text));
        }
}

TEST(BitmapText, Latin1OfUtf8Texts) {
    struct Case {
        const char* utf8;
        const char* latin1;
    };
    const Case cases[] = {
        {"Start", "Start"},
        {"Clé", "Cl\xE9"},
        {"Téléportation à ç ô", "T\xE9l\xE9portation \xE0 \xE7 \xF4"},
        {"\xC2\xA0\xC3\xBF", "\xA0\xFF"},             // the first and last characters past ASCII
        {"Zone \xE2\x82\xAC 5 \xF0\x9F\x98\x80", "Zone ? 5 ?"}, // beyond Latin-1
        {"caf\xE9", "caf\xE9"},                      // a Latin-1 byte, not UTF-8: kept
        {"a\xC3", "a\xC3"},                          // a character cut short: kept
    };
    for (const Case& c : cases)
        EXPECT_EQ(latin1(c.utf8), std::string(c.latin1)) << c.utf8;
}

} // namespace
