#include "toolkit/bitmap_text.h"

#include "toolkit/projector_text.h"
#include "toolkit/window_manager_check.h"

#include <FL/gl.h>
#include <FL/x.H>
#include <GL/glut.h>
#include <cmath>

void initGlut() {
    static bool done = false;
    if (done) return;
    done = true;
    int argc = 1;
    char name[] = "quantum-demos";
    char* argv[] = {name, nullptr};
    // glutInit reads the window manager's check window and ends the process when the window the root
    // names is gone, as a window manager that has ended leaves it; catching the X error does not help,
    // since it then stops on the failed read. That stale name is taken off the root first.
    fl_open_display();
    removeStaleWindowManagerCheck(fl_display, RootWindow(fl_display, fl_screen));
    glutInit(&argc, argv);
}

std::string latin1(const char* utf8) {
    std::string out;
    const auto* c = reinterpret_cast<const unsigned char*>(utf8);
    while (*c) {
        int length = 0;
        unsigned code = *c;
        if (*c >= 0xC2 && *c <= 0xDF) length = 2, code = *c & 0x1F;
        else if (*c >= 0xE0 && *c <= 0xEF) length = 3, code = *c & 0x0F;
        else if (*c >= 0xF0 && *c <= 0xF4) length = 4, code = *c & 0x07;
        int i = 1;
        for (; i < length && (c[i] & 0xC0) == 0x80; ++i)
            code = code << 6 | (c[i] & 0x3F);
        if (length == 0 || i < length) { // ASCII, or a byte that starts no UTF-8 character
            out += static_cast<char>(*c++);
            continue;
        }
        out += code <= 0xFF ? static_cast<char>(code) : '?';
        c += length;
    }
    return out;
}

namespace {

bool isAscii(const char* text) {
    for (const char* c = text; *c; ++c)
        if (static_cast<unsigned char>(*c) >= 0x80) return false;
    return true;
}

} // namespace

int bitmapTextWidth(void* font, const char* utf8) {
    if (isAscii(utf8)) return glutBitmapLength(font, reinterpret_cast<const unsigned char*>(utf8));
    const std::string bytes = latin1(utf8);
    return glutBitmapLength(font, reinterpret_cast<const unsigned char*>(bytes.c_str()));
}

namespace {

// Whether text from the current raster position, moved `shift` pixels along, lies wholly outside the
// scissor box. A view that draws part of its picture again draws only inside that box, and each
// bitmap character costs a draw of its own.
bool outsideScissorBox(void* font, const char* text, int shift) {
    if (!glIsEnabled(GL_SCISSOR_TEST)) return false;
    GLint valid = GL_FALSE;
    glGetIntegerv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    if (!valid) return true; // nothing would be drawn
    GLfloat position[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    const float width = static_cast<float>(bitmapTextWidth(font, text));
    const float left = position[0] + static_cast<float>(shift) - glyphReach::left;
    const float right = position[0] + static_cast<float>(shift) + width + glyphReach::right;
    const float bottom = position[1] - glyphReach::below, top = position[1] + glyphReach::above;
    return right < static_cast<float>(box[0]) || left >= static_cast<float>(box[0] + box[2]) ||
           top < static_cast<float>(box[1]) || bottom >= static_cast<float>(box[1] + box[3]);
}

} // namespace

void drawBitmapText(void* font, float x, float y, const char* text, int shift) {
    glRasterPos2f(x, y);
    if (outsideScissorBox(font, text, shift)) return;
    if (shift != 0) glBitmap(0, 0, 0, 0, static_cast<GLfloat>(shift), 0, nullptr);
    const std::string converted = isAscii(text) ? std::string() : latin1(text);
    for (const char* c = converted.empty() ? text : converted.c_str(); *c; ++c)
        glutBitmapCharacter(font, static_cast<unsigned char>(*c));
}

void drawText24(float x, float y, const char* text) {
    if (projectorText::active()) return projectorText::draw(TextFace::times24, x, y, text);
    drawBitmapText(GLUT_BITMAP_TIMES_ROMAN_24, x, y, text);
}

void drawText18(float x, float y, const char* text) {
    if (projectorText::active()) return projectorText::draw(TextFace::helvetica18, x, y, text);
    drawBitmapText(GLUT_BITMAP_HELVETICA_18, x, y, text);
}

void drawText12(float x, float y, const char* text) {
    if (projectorText::active()) return projectorText::draw(TextFace::helvetica12, x, y, text);
    drawBitmapText(GLUT_BITMAP_HELVETICA_12, x, y, text);
}

void drawChar24(float x, float y, char c) {
    const char text[2] = {c, 0};
    if (projectorText::active()) return projectorText::draw(TextFace::times24, x, y, text);
    drawBitmapText(GLUT_BITMAP_TIMES_ROMAN_24, x, y, text);
}

PixelBox text24Box(float x, float y, const char* text) {
    if (projectorText::active()) return projectorText::box(TextFace::times24, x, y, text);
    // The letters of Times Roman 24 reach this many pixel rows above the baseline's row and below it.
    return bitmapTextBox(GLUT_BITMAP_TIMES_ROMAN_24, 17, 5, x, y, text);
}

bool rasterPixel(float x, float y, int& column, int& baselineRow) {
    glRasterPos2f(x, y);
    GLint valid = GL_FALSE;
    glGetIntegerv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    if (!valid) return false;
    GLfloat position[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    column = static_cast<int>(std::floor(position[0]));
    baselineRow = viewport[3] - 1 - static_cast<int>(std::floor(position[1]));
    return true;
}

PixelBox bitmapTextBox(void* font, int ascent, int descent, float x, float y, const char* text) {
    int baseX = 0, baseRow = 0;
    if (!rasterPixel(x, y, baseX, baseRow)) return {};
    return {baseX, baseRow - ascent, baseX + bitmapTextWidth(font, text) - 1, baseRow + descent};
}
