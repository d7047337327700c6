#pragma once

class BellWindow;

// The Bell window's seed box and "Save", in the strip under the scene, right of the result lines; the
// notice of a save lies over the strip left of them.
void buildBellRecords(BellWindow& window);
