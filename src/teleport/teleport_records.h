#pragma once

class TeleportWindow;

// The teleportation window's seed box, between "Start" and "Return", and "Save" under it in the strip
// at the window's foot; the notice of a save lies over that strip, left of Save.
void buildTeleportRecords(TeleportWindow& window);
