#pragma once

// Alice's station with its four outcome lamps, and Bob's operation unit with its dial: where each
// stands in the teleportation scene, and where its digits 0-3 are written. Each digit is drawn with
// drawText24 at (x[i], y[i]) in the device's digits' frame. The scene draws the devices and their
// digits through these, and the names of the outcomes are written in the same frames, centred on the
// same digits, so a name cannot stand apart from its lamp or dial position.

constexpr int outcomeDigitCount = 4;

// The digits of a device, "0" to "3", and where each stands in the digits' frame.
struct DigitRow {
    float x[outcomeDigitCount];
    float y[outcomeDigitCount];
};
extern const char* const outcomeDigits[outcomeDigitCount];

namespace aliceStation {
// From the scene's frame to the station's green block, a cube of 2.
void toBlock();
// From the block to lamp 0, and from each lamp to the next one on its right.
void toFirstLamp();
void toNextLamp();
// From lamp 3 to the frame of the digits, which stand under the lamps.
void toDigits();
// From the scene's frame straight to the digits' frame, past the block and the lamps.
void sceneToDigits();
extern const DigitRow digits;
} // namespace aliceStation

namespace operationUnit {
// From the scene's frame to the unit's block, a cube of 2.
void toBlock();
// From the block to the frame of the digits on its front; the dial turns below them.
void toDigits();
// From the scene's frame straight to the digits' frame.
void sceneToDigits();
extern const DigitRow digits;
} // namespace operationUnit
