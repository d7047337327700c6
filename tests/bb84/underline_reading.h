#pragma once

#include "support/colour_vision.h"
#include "view_probe.h"

enum class Underline { none, solid, dashed };
const char* nameOf(Underline u);

// The line under a symbol, read from the row of `zone` with the most ink (pixels brighter than the
// black ground): runs shorter than 4 pixels are grid lines or stray digit pixels. One run over most of
// the zone's width is a solid bar, two short ones a dashed bar.
Underline underlineIn(const GreyPicture& g, Box zone);
