/*
 * Scans the zone's rows from top to bottom for bright runs: a solid row ends the search at once,
 * while a dashed row is only remembered, so a solid one further down still wins.
 */
#include "underline_reading.h"

#include <vector>

const char* nameOf(Underline u) {
    return u == Underline::none ? "none" : u == Underline::solid ? "solid" : "dashed";
}

Underline underlineIn(const GreyPicture& g, Box zone) {
    Underline best = Underline::none;
    for (int y = zone.y; y < zone.y + zone.h; ++y) {
        std::vector<int> runs;
        int run = 0;
        // Goes one column past the zone, counted as no ink without reading the picture, so a run
        // touching the right edge is closed too.
        for (int x = zone.x; x <= zone.x + zone.w; ++x) {
            const bool ink = x < zone.x + zone.w && g.at(x, y) > 40;
            if (ink) {
                ++run;
            } else {
                if (run >= 4) runs.push_back(run);
                run = 0;
            }
        }
        if (runs.size() == 1 && runs[0] >= zone.w * 0.6) return Underline::solid;
        if (runs.size() == 2 && runs[0] < zone.w * 0.5 && runs[1] < zone.w * 0.5) best = Underline::dashed;
    }
    return best;
}
