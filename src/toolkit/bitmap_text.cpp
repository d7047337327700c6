#include "toolkit/bitmap_text.h"

#include <FL/gl.h>
#include <GL/glut.h>
#include <cmath>

void initGlut() {
    static bool done = false;
    if (done) return;
    done = true;
    int argc = 1;
    char name[] = "quantum-demos";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
}

void drawText24(float x, float y, const char* text) {
    glRasterPos2f(x, y);
    for (const char* c = text; *c; ++c)
        glutBitmapCharacter(GLUT_BITMAP_TIMES_ROMAN_24, *c);
}

void drawText18(float x, float y, const char* text) {
    glRasterPos2f(x, y);
    for (const char* c = text; *c; ++c)
        glutBitmapCharacter(GLUT_BITMAP_HELVETICA_18, *c);
}

void drawText12(float x, float y, const char* text) {
    glRasterPos2f(x, y);
    for (const char* c = text; *c; ++c)
        glutBitmapCharacter(GLUT_BITMAP_HELVETICA_12, *c);
}

void drawChar24(float x, float y, char c) {
    glRasterPos2f(x, y);
    glutBitmapCharacter(GLUT_BITMAP_TIMES_ROMAN_24, c);
}

PixelBox text24Box(float x, float y, const char* text) {
    // The letters of Times Roman 24 reach this many pixel rows above the baseline's row and below it.
    constexpr int ascent = 17, descent = 5;
    glRasterPos2f(x, y);
    GLint valid = GL_FALSE;
    glGetIntegerv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    if (!valid) return {};
    GLfloat position[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width =
        glutBitmapLength(GLUT_BITMAP_TIMES_ROMAN_24, reinterpret_cast<const unsigned char*>(text));
    const int baseX = static_cast<int>(std::floor(position[0]));
    const int baseRow = viewport[3] - 1 - static_cast<int>(std::floor(position[1]));
    return {baseX, baseRow - ascent, baseX + width - 1, baseRow + descent};
}
