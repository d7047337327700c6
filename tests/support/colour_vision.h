#pragma once

#include "support/gl_probe.h"

#include <vector>

// A picture as a person sees it: luminance 0 to 255 of each pixel, after an optional colour-vision
// simulation (a matrix applied to linear RGB).
struct GreyPicture {
    int width = 0, height = 0;
    std::vector<double> lum;
    double at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return lum[static_cast<std::size_t>(y) * width + x];
    }
};

using ColourMatrix = double[3][3];
extern const ColourMatrix normalVision;
// Full deuteranopia and protanopia (Machado, Oliveira and Fernandes, 2009).
extern const ColourMatrix deuteranope;
extern const ColourMatrix protanope;

GreyPicture seenAs(const Pixels& p, const ColourMatrix& m);

// The three ways of seeing a mark that must survive: in grey, and as a deuteranope and a protanope.
struct Eye {
    const char* name;
    const ColourMatrix& matrix;
};
extern const Eye eyes[3];
