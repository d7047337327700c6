#include "support/gl_probe.h"
#include "support/text_ink.h"
#include "title_fixture.h"

#include <FL/gl.h>
#include <GL/glut.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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

// Where a point of the scroller's text coordinates lands, as the last draw left the matrices: the
// raster position's column, and its row from the top.
struct RasterPoint {
    int x, row;
};
RasterPoint rasterAt(float x, float y) {
    glRasterPos2f(x, y);
    GLfloat position[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    return {static_cast<int>(std::floor(position[0])),
            viewHeight - 1 - static_cast<int>(std::floor(position[1]))};
}

int advanceOf(const char* text, std::size_t length) {
    int width = 0;
    for (std::size_t i = 0; i < length; ++i)
        width += glutBitmapWidth(GLUT_BITMAP_TIMES_ROMAN_24, text[i]);
    return width;
}

// The middle column of the lit pixels in a band of the view; -1 when nothing is lit there.
double inkMiddle(const Pixels& p, int left, int right, int top, int bottom) {
    int first = -1, last = -1;
    for (int x = std::max(0, left); x <= right && x < p.width; ++x)
        for (int y = top; y <= bottom; ++y)
            if (p.lit(x, y, 1, 1, 80)) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return first < 0 ? -1 : (first + last) / 2.0;
}

// Each comma of an accent line stands centred over the vowel it accents in the line below.
TEST_F(AboutScrollerDraw, EachAccentStandsOverItsLetter) {
    buildTitleScreen();
    renderAt(4.0f);
    const Pixels pixels = renderAt(4.0f); // every line of the credits inside the view
    int accents = 0;
    const std::vector<AboutLine> lines = aboutLines();
    for (const AboutLine& accentLine : lines) {
        const std::string marks = accentLine.text;
        if (!accentLine.accents) continue;
        ASSERT_EQ(marks.find_first_not_of(" ,"), std::string::npos);
        const AboutLine* textLine = nullptr;
        for (const AboutLine& line : lines)
            if (std::abs(line.y + 0.16f - accentLine.y) < 1e-4f) textLine = &line;
        ASSERT_NE(textLine, nullptr) << "no text line under \"" << marks << "\"";
        const RasterPoint markStart = rasterAt(accentLine.x, accentLine.y);
        const RasterPoint textStart = rasterAt(textLine->x, textLine->y);
        for (std::size_t c = marks.find(','); c != std::string::npos; c = marks.find(',', c + 1)) {
            ++accents;
            const int markLeft = markStart.x + advanceOf(marks.c_str(), c);
            const int markWidth = glutBitmapWidth(GLUT_BITMAP_TIMES_ROMAN_24, ',');
            // The comma's dot and tail, above the letters' tops in the line below.
            const double mark =
                inkMiddle(pixels, markLeft, markLeft + markWidth - 1, markStart.row - 4, markStart.row + 1);
            ASSERT_GE(mark, 0) << "no comma drawn in \"" << marks << "\"";
            // The letter whose place in the line below the comma's middle lies over.
            const std::string text = textLine->text;
            std::size_t letter = 0;
            while (letter < text.size() && textStart.x + advanceOf(text.c_str(), letter + 1) <= mark)
                ++letter;
            ASSERT_LT(letter, text.size());
            SCOPED_TRACE(text.substr(0, letter) + "[" + text[letter] + "]");
            EXPECT_NE(std::string("aeiouAEIOU").find(text[letter]), std::string::npos) << "not a vowel";
            const int letterLeft = textStart.x + advanceOf(text.c_str(), letter);
            const int letterRight =
                letterLeft + glutBitmapWidth(GLUT_BITMAP_TIMES_ROMAN_24, text[letter]) - 1;
            const double middle =
                inkMiddle(pixels, letterLeft, letterRight, textStart.row - 10, textStart.row);
            EXPECT_NEAR(mark, middle, 1.5) << "the accent is off its letter";
        }
    }
    EXPECT_GE(accents, 2);
}

// The English paragraphs break where the about text's lines are laid out: 0.3 apart, one blank line
// before the signature, the accents over "Universite" and "Montreal".
TEST(AboutText, EnglishLinesBreakAsLaidOut) {
    struct Line {
        float x, y;
        std::string text;
    };
    const std::vector<Line> expected = {
        {0, 0, "This program contains simulations of three"},
        {0, -0.3f, "quantum experiments."},
        {0, -0.6f, "-Violation of a Bell inequality"},
        {0, -0.9f, "-Quantum teleportation"},
        {0, -1.2f, "-BB84 quantum key distribution protocol"},
        {0, -1.5f, "Written in C++ with FLTK and OpenGL as a"},
        {0, -1.8f, "teaching aid. BB84 is due to C. H. Bennett"},
        {0, -2.1f, "(IBM) and G. Brassard (Universite de"},
        {0.035f, -1.94f, "                                                       ,"},
        {0, -2.4f, "Montreal) in 1984; the Bell test follows"},
        {0.06f, -2.24f, "          ,"},
        {0, -2.7f, "J. S. Bell (1964). Our thanks go to the"},
        {0, -3.0f, "teachers and students who use it in class."},
        {0, -3.6f, "December 2026, Quantum Demonstrations"},
    };
    const std::vector<AboutLine> lines = aboutLines();
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(lines[i].text, expected[i].text);
        EXPECT_NEAR(lines[i].x, expected[i].x, 1e-5);
        EXPECT_NEAR(lines[i].y, expected[i].y, 1e-5);
    }
}

// In every language each line of the about text is drawn whole inside the view, its accents included,
// clear of the view's sides, with the whole text inside the view.
TEST_F(AboutScrollerDraw, EveryLineIsDrawnWholeInsideTheView) {
    buildTitleScreen();
    renderAt(4.5f);
    const Pixels pixels = renderAt(4.5f);
    int left = viewWidth, right = -1, top = viewHeight, bottom = -1, count = 0;
    for (int y = 0; y < viewHeight; ++y)
        for (int x = 0; x < viewWidth; ++x)
            if (pixels.lit(x, y, 1, 1)) {
                ++count;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    std::vector<std::string> texts;
    for (const AboutLine& line : aboutLines())
        texts.push_back(line.text);
    aboutScroller->make_current();
    const LinesInk ink = inkOfLines(texts, TextFace::times24, viewWidth, viewHeight);
    EXPECT_TRUE(ink.whole(count)) << count << " pixels of letters, against " << ink.total
                                  << " in the lines drawn alone";
    EXPECT_GE(left, 3);
    EXPECT_GE(viewWidth - 1 - right, 3) << "columns right of the longest line";
    EXPECT_GE(top, 3);
    EXPECT_GE(viewHeight - 1 - bottom, 3);
}

} // namespace
