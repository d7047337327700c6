/*
 * Turns model points into view pixels and measures coloured marks in a picture. Both colour
 * searches hand their own pixel test to one scan, which clips the box to the picture and sums
 * positions into a blob. The direction is then judged from that blob's spreads and correlation
 * alone.
 */
#include "view_probe.h"

#include <FL/gl.h>
#include <GL/glu.h>
#include <algorithm>
#include <cstdlib>

PixelPoint projectInView(const Fl_Gl_Window& view, double x, double y, double z) {
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx, wy, wz;
    gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
    // OpenGL counts window y from the bottom, so it is flipped against the view's height.
    return {static_cast<int>(std::lround(wx)), view.h() - static_cast<int>(std::lround(wy))};
}

namespace {

template <class Match> Blob findWhere(const Pixels& pixels, Box box, Match match) {
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    Blob blob;
    for (int y = std::max(box.y, 0); y < box.y + box.h && y < pixels.height; ++y)
        for (int x = std::max(box.x, 0); x < box.x + box.w && x < pixels.width; ++x) {
            if (!match(pixels.at(x, y))) continue;
            ++blob.count;
            sx += x;
            sy += y;
            sxx += double(x) * x;
            syy += double(y) * y;
            sxy += double(x) * y;
        }
    // With no match the blob stays all zero, and the divisions by the count are skipped.
    if (blob.count == 0) return blob;
    const double n = blob.count;
    blob.centreX = sx / n;
    blob.centreY = sy / n;
    const double vx = sxx / n - blob.centreX * blob.centreX;
    const double vy = syy / n - blob.centreY * blob.centreY;
    const double cxy = sxy / n - blob.centreX * blob.centreY;
    // Rounding can leave a variance slightly below zero, which would make the root NaN.
    blob.spreadX = std::sqrt(std::max(vx, 0.0));
    blob.spreadY = std::sqrt(std::max(vy, 0.0));
    if (blob.spreadX > 0 && blob.spreadY > 0) blob.correlation = cxy / (blob.spreadX * blob.spreadY);
    return blob;
}

} // namespace

Blob findColour(const Pixels& pixels, Box box, Rgb c, int tolerance) {
    return findWhere(pixels, box, [&](Rgb p) {
        return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
               std::abs(p.b - c.b) <= tolerance;
    });
}

Blob findHue(const Pixels& pixels, Box box, float r, float g, float b) {
    const float top = std::max({r, g, b});
    return findWhere(pixels, box, [&](Rgb p) {
        const int bright = std::max({p.r, p.g, p.b});
        // Also keeps black pixels, whose brightest channel is 0, out of the division below.
        if (bright < 60) return false;
        auto near = [&](int channel, float wanted) {
            // For a wanted 1, 0.5, 0, the pixel 100, 60, 10 gives 1, 0.6, 0.1 and matches.
            return std::abs(float(channel) / bright - wanted / top) < 0.25f;
        };
        return near(p.r, r) && near(p.g, g) && near(p.b, b);
    });
}

Direction directionOf(const Blob& blob) {
    if (blob.count == 0) return Direction::none;
    // A single pixel has both spreads 0, so it passes neither strict test and ends as none.
    if (blob.spreadX > 3 * blob.spreadY) return Direction::horizontal;
    if (blob.spreadY > 3 * blob.spreadX) return Direction::vertical;
    // As y grows downwards, a line climbing to the right has falling y, hence a negative
    // correlation.
    if (blob.correlation < -0.5) return Direction::rising;
    if (blob.correlation > 0.5) return Direction::falling;
    return Direction::none;
}
