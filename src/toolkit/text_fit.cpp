#include "toolkit/text_fit.h"

#include "toolkit/bitmap_text.h"
#include "toolkit/projector_text.h"

#include <FL/gl.h>
#include <GL/glut.h>
#include <algorithm>
#include <cmath>

namespace {

void* glutFace(TextFace face) {
    switch (face) {
    case TextFace::times24:
        return GLUT_BITMAP_TIMES_ROMAN_24;
    case TextFace::helvetica18:
        return GLUT_BITMAP_HELVETICA_18;
    case TextFace::helvetica12:
        break;
    }
    return GLUT_BITMAP_HELVETICA_12;
}

struct WindowPoint {
    float x, y;
};

// Where a model point (z = 0) falls in the view's pixels under the current matrices, whether or not
// it lies inside the view.
WindowPoint project(float x, float y) {
    GLfloat m[16], p[16];
    GLint viewport[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    glGetIntegerv(GL_VIEWPORT, viewport);
    float eye[4], clip[4];
    for (int r = 0; r < 4; ++r)
        eye[r] = m[r] * x + m[4 + r] * y + m[12 + r];
    for (int r = 0; r < 4; ++r)
        clip[r] = p[r] * eye[0] + p[4 + r] * eye[1] + p[8 + r] * eye[2] + p[12 + r] * eye[3];
    const float w = clip[3] != 0 ? clip[3] : 1;
    return {viewport[0] + (clip[0] / w + 1) * viewport[2] / 2, viewport[1] + (clip[1] / w + 1) * viewport[3] / 2};
}

} // namespace

int textWidth(TextFace face, const char* text) {
    if (projectorText::active()) return projectorText::width(face, text);
    return bitmapTextWidth(glutFace(face), text);
}

int textHeight(TextFace face) {
    if (projectorText::active()) return projectorText::ascent(face) + projectorText::descent(face);
    switch (face) {
    case TextFace::times24:
        return 21;
    case TextFace::helvetica18:
        return 17;
    case TextFace::helvetica12:
        break;
    }
    return 11;
}

TextFit fitTextBlock(TextFace face, float x, float y, const char* const* lines, int count, const TextRoom& room) {
    const int start = static_cast<int>(std::floor(project(x, y).x));
    const int left = static_cast<int>(std::ceil(project(room.left, y).x));
    const int right = static_cast<int>(std::floor(project(room.right, y).x));
    const float pitch = room.lineStep > 0 ? std::fabs(project(x, y).y - project(x, y - room.lineStep).y) : 0;
    for (TextFace f = face;; f = static_cast<TextFace>(static_cast<int>(f) + 1)) {
        int widest = 0;
        for (int i = 0; i < count; ++i)
            widest = std::max(widest, textWidth(f, lines[i]));
        const int over = std::max(0, start + widest - 1 - right);
        const int shift = std::min(over, std::max(0, start - left));
        const bool fits = over == shift && (pitch == 0 || pitch + 0.01f >= textHeight(f));
        if (fits || f == TextFace::helvetica12) return {f, -shift};
    }
}

void drawTextIn(TextFace face, float x, float y, const char* text, int shift) {
    if (projectorText::active()) return projectorText::draw(face, x, y, text, shift);
    drawBitmapText(glutFace(face), x, y, text, shift);
}

PixelBox textBoxIn(TextFace face, float x, float y, const char* text) {
    if (projectorText::active()) return projectorText::box(face, x, y, text);
    // Rows the letters of each face reach above the baseline's row and below it.
    switch (face) {
    case TextFace::times24:
        return bitmapTextBox(glutFace(face), 17, 5, x, y, text);
    case TextFace::helvetica18:
        return bitmapTextBox(glutFace(face), 14, 4, x, y, text);
    case TextFace::helvetica12:
        break;
    }
    return bitmapTextBox(glutFace(face), 9, 3, x, y, text);
}
