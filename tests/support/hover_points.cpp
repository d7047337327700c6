#include "support/hover_points.h"

InkBounds inkBoundsWhere(const Pixels& pixels, int x0, int y0, int w, int h, bool (*match)(Rgb)) {
    InkBounds blob;
    for (int y = y0; y < y0 + h && y < pixels.height; ++y)
        for (int x = x0; x < x0 + w && x < pixels.width; ++x) {
            if (!match(pixels.at(x, y))) continue;
            if (blob.count++ == 0) {
                blob.left = blob.right = x;
                blob.top = blob.bottom = y;
            }
            blob.left = x < blob.left ? x : blob.left;
            blob.right = x > blob.right ? x : blob.right;
            blob.top = y < blob.top ? y : blob.top;
            blob.bottom = y > blob.bottom ? y : blob.bottom;
        }
    return blob;
}

std::vector<HoverPoint> hoverPointsAround(const InkBounds& b) {
    const int midX = (b.left + b.right) / 2, midY = (b.top + b.bottom) / 2;
    return {
        {"the middle of the letters", midX, midY, true},
        {"the top-left corner of the letters", b.left, b.top, true},
        {"the bottom-right corner of the letters", b.right, b.bottom, true},
        {"the top-right corner of the letters", b.right, b.top, true},
        {"2 pixels above and left", b.left - 2, b.top - 2, true},
        {"2 pixels below and right", b.right + 2, b.bottom + 2, true},
        {"6 pixels left", b.left - 6, midY, false},
        {"6 pixels right", b.right + 6, midY, false},
        {"6 pixels above", midX, b.top - 6, false},
        {"6 pixels below", midX, b.bottom + 6, false},
        {"far below", midX, b.bottom + 40, false},
    };
}
