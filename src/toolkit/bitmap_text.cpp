#include "toolkit/bitmap_text.h"

#include <FL/gl.h>
#include <GL/glut.h>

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

void drawChar24(float x, float y, char c) {
    glRasterPos2f(x, y);
    glutBitmapCharacter(GLUT_BITMAP_TIMES_ROMAN_24, c);
}
