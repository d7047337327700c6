#pragma once

// Names written on the teleportation apparatus, each under the current modelview matrix of the scene:
// the Bell state of each of Alice's outcome lamps, under its number, and the operation of each of
// Bob's dial positions, above its number. Both are static pieces of the scene.
void drawAliceStateNames();
void drawBobOperationNames();
