#pragma once

#include "toolkit/record_controls.h"

class TeleportWindow;

// The teleportation window's seed box, between "Start" and "Return", and "Save" under it in the strip
// at the window's foot; the notice of a save lies over that strip, left of Save.
void buildTeleportRecords(TeleportWindow& window);

// Where they lie: as above, or in projector mode right of the end line in the strip at the foot.
RecordControls::Layout teleportRecordsLayout(bool large);
