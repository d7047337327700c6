#pragma once

#include "toolkit/record_controls.h"

class BellWindow;

// The Bell window's seed box and "Save", in the strip under the scene, right of the result lines; the
// notice of a save lies over the strip left of them.
void buildBellRecords(BellWindow& window);

// Where they lie: as above, or in projector mode with room for the larger letters, the notice over the
// result lines.
RecordControls::Layout bellRecordsLayout(bool large);
