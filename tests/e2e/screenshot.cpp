/*
 * Answers questions about a grabbed image by counting the pixels that pass a test, and writes the
 * image out as a binary PPM. The counting methods share one clipped loop and differ only in the
 * test they hand it, which reads pixels through at().
 */
#include "screenshot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Clipping here keeps at() within the image; an area wholly outside it, or an empty one, gives 0.
template <class F> int countWhere(const Screenshot& shot, Rect area, F test) {
    const int x0 = std::max(0, area.x), y0 = std::max(0, area.y);
    const int x1 = std::min(shot.width, area.x + area.w), y1 = std::min(shot.height, area.y + area.h);
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (test(x, y)) ++n;
    return n;
}

} // namespace

Colour Screenshot::at(int x, int y) const {
    // Rows are packed without padding, three bytes a pixel: at width 1024, pixel (2, 1) starts at
    // byte 3 * (1024 + 2) = 3078. There is no bounds check, so callers must pass coordinates
    // inside the image.
    const std::uint8_t* p = &rgb[3 * (static_cast<std::size_t>(y) * width + x)];
    return {p[0], p[1], p[2]};
}

int Screenshot::count(Rect area, Colour colour, int tolerance) const {
    return countWhere(*this, area, [&](int x, int y) {
        Colour c = at(x, y);
        return std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance &&
               std::abs(c.b - colour.b) <= tolerance;
    });
}

int Screenshot::lit(Rect area, int threshold) const {
    return countWhere(*this, area, [&](int x, int y) {
        Colour c = at(x, y);
        return std::max({c.r, c.g, c.b}) > threshold;
    });
}

int Screenshot::differing(const Screenshot& other, Rect area, int tolerance) const {
    // Images of unequal size count as wholly different, with the area unclipped; this also keeps
    // other.at() from reading outside its pixels.
    if (other.width != width || other.height != height) return area.w * area.h;
    return countWhere(*this, area, [&](int x, int y) {
        Colour a = at(x, y), b = other.at(x, y);
        return std::abs(a.r - b.r) > tolerance || std::abs(a.g - b.g) > tolerance ||
               std::abs(a.b - b.b) > tolerance;
    });
}

bool Screenshot::savePpm(const std::string& path) const {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", width, height);
    std::fwrite(rgb.data(), 1, rgb.size(), f);
    return std::fclose(f) == 0;
}
