#pragma once

#include "toolkit/bitmap_text.h"
#include "toolkit/text_fit.h"

// Scene text for projector mode: FLTK's text in GL (gl_font and gl_draw, an X core font of the
// desktop's scalable faces turned into display lists), in a bold sans face whose size is fixed in
// pixels, so that it is as large at every window size. Each text lies on a black plate a little larger
// than its letters, in its colour as the lighting makes it, lightened where needed until it stands out
// at least 7:1 from the plate.
//
// A view takes it by holding a `Faces` over its draw: while projector mode is on, the toolkit's text
// routines (drawTextIn, drawText24, drawText18, drawText12, drawChar24) then write in it, and their
// measures (textWidth, textHeight, textBoxIn, text24Box, fitTextBlock) are those of what they write. A
// view that does not hold one keeps the design's faces in both modes.
namespace projectorText {

// The pixel size that stands for each design face: 28 for Times 24 and Helvetica 18, whose labels'
// capitals are then about 20 pixels high, and 20 for Helvetica 12 (capitals 14 pixels high), which
// blocks of lines fall back to where the larger face does not fit their room.
int pixelSize(TextFace face);

// The text's advance in pixels.
int width(TextFace face, const char* utf8);
// Pixel rows the face's letters reach above the baseline's row, and below it.
int ascent(TextFace face);
int descent(TextFace face);

// Writes the text on its plate at the raster position (x, y) of the current model coordinates, moved
// `shift` pixels along its line. A start point outside the view draws nothing.
void draw(TextFace face, float x, float y, const char* utf8, int shift = 0);
// Where the letters of draw(face, x, y, text) lie in the view; empty when nothing would be drawn.
PixelBox box(TextFace face, float x, float y, const char* utf8);

// The ink of a text whose colour, as lit, is (r, g, b) in 0-1: that colour, or lightened until it stands
// out `inkContrast`:1 from the black plate.
constexpr double inkContrast = 7.2;
void inkFor(const float lit[3], float ink[3]);
// Pixels of plate around the letters' box on every side.
constexpr int plateMargin = 3;

// Whether the text routines write in the projector face at this moment.
bool active();

// Held over a view's draw: the text routines write in the projector face while the mode is on.
class Faces {
  public:
    Faces();
    ~Faces();
    Faces(const Faces&) = delete;
    Faces& operator=(const Faces&) = delete;

  private:
    bool before_;
};

// Held over a block inside such a view that keeps the design's faces in both modes.
class DesignFaces {
  public:
    DesignFaces();
    ~DesignFaces();
    DesignFaces(const DesignFaces&) = delete;
    DesignFaces& operator=(const DesignFaces&) = delete;

  private:
    bool before_;
};

} // namespace projectorText
