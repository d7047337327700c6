#pragma once

#include "support/gl_probe.h"

#include <cmath>

// Where a model point lands in a view, in pixels from the view's top-left corner. Valid right after
// renderView: the views' draws leave their camera matrix current.
struct PixelPoint {
    int x, y;
};
PixelPoint projectInView(const Fl_Gl_Window& view, double x, double y, double z);

struct Box {
    int x, y, w, h;
};
inline Box around(PixelPoint p, int halfWidth, int halfHeight) {
    return {p.x - halfWidth, p.y - halfHeight, 2 * halfWidth + 1, 2 * halfHeight + 1};
}

// The pixels of one colour inside a box: how many, and how their positions spread.
struct Blob {
    int count = 0;
    double spreadX = 0, spreadY = 0; // standard deviations in pixels
    double correlation = 0;          // of x with y (y grows downwards)
    double centreX = 0, centreY = 0;
};
Blob findColour(const Pixels& pixels, Box box, Rgb colour, int tolerance = 6);
// Shaded shapes: pixels brighter than a threshold whose colour has the given hue (channel ratios to
// the brightest channel within 0.25), whatever the light makes of it.
Blob findHue(const Pixels& pixels, Box box, float r, float g, float b);

// Which way a line of pixels runs on the screen.
enum class Direction { none, horizontal, vertical, rising, falling };
Direction directionOf(const Blob& blob);
