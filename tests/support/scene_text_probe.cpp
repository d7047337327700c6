/*
 * Scans pixels read from a view, within the picture's edges, for the height of bright writing or
 * for a label's ink and its weakest contrast with its ground.
 */
#include "support/scene_text_probe.h"

#include <algorithm>
#include <cstdlib>

int inkHeight(const Pixels& p, int left, int right, int top, int bottom, int threshold) {
    int first = -1, last = -1;
    for (int y = std::max(0, top); y <= std::min(p.height - 1, bottom); ++y)
        for (int x = std::max(0, left); x <= std::min(p.width - 1, right); ++x) {
            const Rgb c = p.at(x, y);
            if (std::max({c.r, c.g, c.b}) > threshold) {
                if (first < 0) first = y;
                last = y;
                break;
            }
        }
    // Dark rows between the first and last bright ones count too: rows 10 and 27 give 18.
    return first < 0 ? 0 : last - first + 1;
}

TextOnGround textOnGround(const Pixels& p, const PixelBox& box) {
    TextOnGround t;
    const Rgb ground = p.at(std::max(0, box.left - 2), std::clamp((box.top + box.bottom) / 2, 0, p.height - 1));
    for (int y = std::max(0, box.top); y <= std::min(p.height - 1, box.bottom); ++y)
        for (int x = std::max(0, box.left); x <= std::min(p.width - 1, box.right); ++x) {
            const Rgb c = p.at(x, y);
            // The three channel differences are summed: 15 in each makes 45 and is ground, 16 in
            // each makes 48 and is ink.
            if (std::abs(c.r - ground.r) + std::abs(c.g - ground.g) + std::abs(c.b - ground.b) < 48) continue;
            ++t.inkPixels;
            t.contrast = std::min(t.contrast, contrastOf(c, ground));
        }
    // Without ink the contrast keeps its initial 21, so a caller must check inkPixels as well.
    return t;
}
