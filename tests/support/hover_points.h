#pragma once

#include "support/gl_probe.h"

#include <vector>

// Where pixels of one kind lie in a rectangle of a view: their bounds, edges included.
struct InkBounds {
    int left = 0, top = 0, right = -1, bottom = -1;
    int count = 0;
};
InkBounds inkBoundsWhere(const Pixels& pixels, int x, int y, int w, int h, bool (*match)(Rgb));

// Pointer positions around a description's heading, in view pixels, and whether the description
// opens there: on the heading's drawn letters and within 2 pixels of them it opens, 6 pixels or more
// away from them it stays folded.
struct HoverPoint {
    const char* where;
    int x, y;
    bool opens;
};
std::vector<HoverPoint> hoverPointsAround(const InkBounds& heading);
