#pragma once

#include "toolkit/text_fit.h"

#include <string>
#include <vector>

// What a block of lines shows when none of them is cut, covered or left out: the pixels of all their
// letters, each line drawn alone in `face` in the current GL context (which
// is cleared) at the left edge of a view `width` x `height`.
struct LinesInk {
    int total = 0;
    // Whether `count` pixels read from a view are these lines whole: where two lines' letters meet a
    // pixel is counted once, so a few pixels may be missing, never a letter's worth.
    bool whole(int count) const { return count <= total && count >= total - 10; }
};
LinesInk inkOfLines(const std::vector<std::string>& lines, TextFace face, int width, int height);
