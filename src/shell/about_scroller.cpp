#include "shell/title_window.h"

#include "toolkit/bitmap_text.h"
#include "toolkit/view_setup.h"

#include <FL/gl.h>

const AboutLine aboutText[16] = {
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
    {0.06f, -2.54f, ""},
    {0, -3.0f, "teachers and students who use it in class."},
    {0, -3.6f, "December 2026, Quantum Demonstrations"},
    {0.05f, -3.44f, ""},
};

AboutScroller::AboutScroller(int x, int y, int w, int h, const char* label)
    : Fl_Gl_Window(x, y, w, h, label) {}

void AboutScroller::setupView() {
    setupSequenceA(viewParameters::aboutScroller);
}

void AboutScroller::draw() {
    setupView();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glTranslatef(-3.7f, scrollPosition - 3.3f, 0);
    for (const AboutLine& line : aboutText)
        drawText24(line.x, line.y, line.text);
}
