#pragma once

// Bitmap text keeps its size in pixels while a view is scaled with its window. A block of text lines
// is given a room in its view; below the scale at which its lines fit there, it moves left inside the
// room, and where that is not enough it is written in the next smaller face.

// While a view holds projectorText::Faces in projector mode, these write and measure its projector
// face instead (projector_text.h).

// The faces the views write with, largest first: drawText24, drawText18 and drawText12.
enum class TextFace { times24, helvetica18, helvetica12 };

struct PixelBox;

// The advance of a text in pixels.
int textWidth(TextFace face, const char* text);
// Pixel rows between a line's baseline and the top of its tallest letters plus those below it to the
// lowest descender: lines drawn closer than this run into each other.
int textHeight(TextFace face);

// Where a block goes: the columns its letters may cover, as x of the current model coordinates at the
// block's height, and the model distance down from one line to the next (0 for a single line).
struct TextRoom {
    float left, right;
    float lineStep = 0;
};

// The face a block is written in and how many pixels it moves right (never positive).
struct TextFit {
    TextFace face;
    int shift;
};

// The fit of lines that start at (x, y) under the current matrices, written in `face` where that
// fits. The block keeps the largest face, from `face` down, whose widest line fits in the room
// (moved left no further than the room's left edge) and whose lines do not run into each other;
// otherwise it takes the smallest face, as far left as the room allows.
TextFit fitTextBlock(TextFace face, float x, float y, const char* const* lines, int count, const TextRoom& room);

// Where the letters of `text` written in `face` at (x, y) lie in the current view (see text24Box).
PixelBox textBoxIn(TextFace face, float x, float y, const char* text);

// Writes text in the face at (x, y), moved `shift` pixels sideways from the raster position.
void drawTextIn(TextFace face, float x, float y, const char* text, int shift = 0);
