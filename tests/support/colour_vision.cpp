#include "support/colour_vision.h"

#include <algorithm>
#include <cmath>

const ColourMatrix normalVision = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
const ColourMatrix deuteranope = {
    {0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
const ColourMatrix protanope = {
    {0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}};

const Eye eyes[3] = {{"grey", normalVision}, {"deuteranope", deuteranope}, {"protanope", protanope}};

namespace {

double linear(int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double encoded(double v) {
    v = std::min(1.0, std::max(0.0, v));
    return 255 * (v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055);
}

} // namespace

GreyPicture seenAs(const Pixels& p, const ColourMatrix& m) {
    GreyPicture g{p.width, p.height, {}};
    g.lum.reserve(static_cast<std::size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const Rgb c = p.at(x, y);
            const double in[3] = {linear(c.r), linear(c.g), linear(c.b)};
            double out[3];
            for (int i = 0; i < 3; ++i)
                out[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
            g.lum.push_back(encoded(0.2126 * out[0] + 0.7152 * out[1] + 0.0722 * out[2]));
        }
    return g;
}
