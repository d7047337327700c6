#pragma once

// GLUT's shapes and bitmap fonts need glutInit once per process; safe to call repeatedly.
void initGlut();

#include <string>

// GLUT's bitmap fonts hold the Latin-1 characters. Texts are written in UTF-8: a text with letters
// beyond ASCII is converted to Latin-1 bytes before its glyphs are drawn or measured, and a character
// outside Latin-1 becomes '?'. Bytes that are not UTF-8 are kept as they are.
std::string latin1(const char* utf8);
// The text's advance in pixels in a GLUT bitmap font.
int bitmapTextWidth(void* font, const char* utf8);

// Bitmap text at a raster position in the current model coordinates (in the projector face while a
// view holds projectorText::Faces in projector mode). A start point outside the
// view invalidates the raster position and OpenGL skips the whole text.
void drawText24(float x, float y, const char* text); // Times Roman 24
void drawText18(float x, float y, const char* text); // Helvetica 18
void drawText12(float x, float y, const char* text); // Helvetica 12, where a scaled-down view has no room for 18
void drawChar24(float x, float y, char c);           // Times Roman 24
// How far a glyph of the toolkit's faces may reach from its raster position, in pixels: the faces
// place their glyphs within a few pixels left of and below it and less than 30 pixels right of and
// above it; these leave room to spare.
namespace glyphReach {
constexpr float left = 8;
constexpr float below = 12;
constexpr float right = 40;
constexpr float above = 40;
} // namespace glyphReach

// The routine behind them, for a GLUT bitmap font, the text moved `shift` pixels along its line.
// Text wholly outside the scissor box, while the scissor test is on, is not sent.
void drawBitmapText(void* font, float x, float y, const char* text, int shift = 0);

// A rectangle of a view in pixels from its top-left corner, edges included; empty when right < left.
struct PixelBox {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left || bottom < top; }
};

// Where a raster position set at (x, y) of the current model coordinates lies in the view: the pixel
// column it starts at and the pixel row of its baseline, counted from the view's top-left corner.
// False where the point lies outside the view, which invalidates the raster position.
bool rasterPixel(float x, float y, int& column, int& baselineRow);

// Where drawText24(x, y, text) puts its letters in the current view: from the raster position over
// the text's advance, and from the font's tallest letters down to its lowest descenders. Empty when
// the start point lies outside the view, where nothing is drawn.
PixelBox text24Box(float x, float y, const char* text);
// The same for a GLUT bitmap font whose letters reach `ascent` rows above the baseline and `descent` below.
PixelBox bitmapTextBox(void* font, int ascent, int descent, float x, float y, const char* text);
