#include "teleport/outcome_names.h"

#include "teleport/station_frames.h"
#include "teleport/teleport_model.h"
#include "toolkit/projector_text.h"
#include "toolkit/text_fit.h"

#include <FL/gl.h>
#include <GL/glu.h>
#include <algorithm>

namespace {

constexpr int nameCount = outcomeDigitCount;
// Pixels kept clear between neighbouring names: a word space of the face.
constexpr int nameGap = 4;

struct Pixel {
    double x, y;
};

Pixel pixelOf(float x, float y) {
    GLdouble modelview[16], projection[16], wx, wy, wz;
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    gluProject(x, y, 0, modelview, projection, viewport, &wx, &wy, &wz);
    return {wx, wy};
}

double pixelX(float x, float y) {
    return pixelOf(x, y).x;
}

// The model y `pixels` below (x, y) in the view: bitmap text keeps its size while the view shrinks, so
// a line under another keeps its distance in pixels.
float pixelsBelow(float x, float y, int pixels) {
    const double perUnit = pixelOf(x, y).y - pixelOf(x, y - 1).y;
    return perUnit > 0 ? static_cast<float>(y - pixels / perUnit) : y;
}

// The face for a row of names centred on the digits of `row`: Helvetica 18 where every name keeps
// clear of its neighbours, Helvetica 12 otherwise.
TextFace nameFace(const char* const (&names)[nameCount], const DigitRow& row) {
    for (int i = 0; i + 1 < nameCount; ++i) {
        const double apart = pixelX(row.x[i + 1], row.y[i + 1]) - pixelX(row.x[i], row.y[i]);
        const int halves =
            (textWidth(TextFace::helvetica18, names[i]) + textWidth(TextFace::helvetica18, names[i + 1]) + 1) / 2;
        if (apart < halves + nameGap) return TextFace::helvetica12;
    }
    return TextFace::helvetica18;
}

// Writes each name centred on its digit of `row` (written in Times 24), its baseline at nameY.
void drawNameRow(TextFace face, const char* const (&names)[nameCount], const DigitRow& row, float nameY) {
    for (int i = 0; i < nameCount; ++i) {
        const int centre = textWidth(TextFace::times24, outcomeDigits[i]) / 2;
        drawTextIn(face, row.x[i], nameY, names[i], centre - textWidth(face, names[i]) / 2);
    }
}

// Pixels from the digits' baseline down to the names' baseline: in the design, the capitals (13 pixels
// high in Helvetica 18, 9 in Helvetica 12) start 6 pixels under it; in the projector face the names'
// plates start under the digits' plates.
int nameBaselineBelowDigits(TextFace face) {
    if (projectorText::active()) return 2 * projectorText::plateMargin + projectorText::ascent(face) + 1;
    return face == TextFace::helvetica18 ? 19 : 15;
}

} // namespace

// The names go on the station's front below its digits, their capitals (13 pixels high in Helvetica
// 18, 9 in Helvetica 12) starting 6 pixels under the digits' baseline, above the station's lower edge
// at every window size.
void drawAliceStateNames() {
    glNormal3f(0, 0.1f, 0.9f);
    aliceStation::sceneToDigits();
    // Black and unlit: lit, the letters come out white, which the station's lit green front holds at
    // less than 3:1; black holds at over 7:1.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL); // the colour comes back with the attributes, the material would not
    glColor3f(0, 0, 0);
    const char* names[nameCount];
    for (int m = 0; m < nameCount; ++m)
        names[m] = teleportOutcomes[m].bellState;
    const DigitRow& row = aliceStation::digits;
    const TextFace face = nameFace(names, row);
    drawNameRow(face, names, row, pixelsBelow(row.x[0], row.y[0], nameBaselineBelowDigits(face)));
    glPopAttrib();
}

// The names go on the unit's top face above its digits, clear of the pointer that swings below.
void drawBobOperationNames() {
    glNormal3f(0, 0.1f, 0.9f);
    operationUnit::sceneToDigits();
    glColor3f(0, 0, 0);
    const char* names[nameCount];
    for (int m = 0; m < nameCount; ++m)
        names[m] = teleportOutcomes[m].operation;
    drawNameRow(nameFace(names, operationUnit::digits), names, operationUnit::digits, 0.79f);
}
