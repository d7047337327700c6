/*
 * Draws each line alone in white on black and sums the lit pixels.
 */
#include "support/text_ink.h"

#include "support/gl_probe.h"

#include <FL/gl.h>

LinesInk inkOfLines(const std::vector<std::string>& lines, TextFace face, int width, int height) {
    LinesInk ink;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel, so the text position below is in pixels.
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glColor3f(1, 1, 1);
    for (const std::string& line : lines) {
        glClearColor(0, 0, 0, 1);
        // Clearing for each line keeps earlier letters from being counted again.
        glClear(GL_COLOR_BUFFER_BIT);
        drawTextIn(face, 2, height / 2.0f, line.c_str());
        ink.total += readBackBuffer(width, height).lit(0, 0, width, height);
    }
    return ink;
}
