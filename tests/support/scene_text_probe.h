#pragma once

#include "support/gl_probe.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/projector_mode.h"

#include <FL/gl.h>
#include <GL/glu.h>
#include <cmath>

// Projector mode for one test's time, for this run only (the user's settings are not written).
struct ProjectorModeOn {
    ProjectorModeOn() { projectorMode::setForThisRun(true); }
    ~ProjectorModeOn() { projectorMode::setForThisRun(false); }
    ProjectorModeOn(const ProjectorModeOn&) = delete;
    ProjectorModeOn& operator=(const ProjectorModeOn&) = delete;
};

// A view drawn with projector mode off and then on, with what `locate` finds in it in each mode: the
// mode may give the view another box, so that its points lie elsewhere.
template <class Found> struct DrawnInBothModes {
    Pixels off, on;
    Found offFound, onFound;
};
template <class View, class Locate> auto drawInBothModes(View& view, Locate locate) {
    DrawnInBothModes<decltype(locate())> both;
    both.off = renderView(view);
    both.offFound = locate();
    ProjectorModeOn projector;
    both.on = renderView(view);
    both.onFound = locate();
    return both;
}

struct ViewPoint {
    int x, y; // pixels from the view's top-left corner
};

// Where the point (x, y, z) of the frame that `toFrame` sets up from the view's own camera lands in
// the view: the view's set-up runs first, in its own context.
template <class View, class ToFrame> ViewPoint pointInView(View& view, ToFrame toFrame, float x, float y, float z = 0) {
    view.make_current();
    view.setupView();
    glPushMatrix();
    toFrame();
    GLdouble model[16], projection[16], wx, wy, wz;
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glPopMatrix();
    gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
    return {static_cast<int>(std::floor(wx)), viewport[3] - 1 - static_cast<int>(std::floor(wy))};
}

// The rows from the first to the last that hold a pixel brighter than `threshold` (its brightest
// channel) among the columns left..right and the rows top..bottom: the height of what is written there.
int inkHeight(const Pixels& p, int left, int right, int top, int bottom, int threshold = 90);

// The rows of a text's capitals and digits in the projector face, from its raster position `at` over
// `width` columns: 18 rows up to the baseline's row, which every capital and digit of the face fills
// and no part of the scene reaches past the text's plate.
inline PixelBox capitalRows(ViewPoint at, int width) {
    return {at.x, at.y - 17, at.x + width - 1, at.y};
}

// The letters of a text in a box of the view and the ground they lie on, the colour just left of the
// box: the ink is every pixel of the box that differs from the ground, and its contrast the lowest
// between an ink pixel and the ground.
struct TextOnGround {
    int inkPixels = 0;
    double contrast = 21;
};
TextOnGround textOnGround(const Pixels& p, const PixelBox& box);
