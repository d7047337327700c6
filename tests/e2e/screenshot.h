#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rect {
    int x, y, w, h;
};

struct Colour {
    int r, g, b;
};

// Pixels grabbed from the screen, with (0, 0) at the top-left corner of the grabbed area.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    Colour at(int x, int y) const;
    // Pixels in the rectangle within `tolerance` of the colour in every channel (clipped to the image).
    int count(Rect area, Colour colour, int tolerance = 24) const;
    // Pixels in the rectangle whose brightest channel exceeds `threshold`.
    int lit(Rect area, int threshold = 40) const;
    // Pixels in the rectangle that differ from `other` (same size) by more than `tolerance` in a channel.
    int differing(const Screenshot& other, Rect area, int tolerance = 0) const;
    bool savePpm(const std::string& path) const;
};
