#include "teleport/station_frames.h"

#include <FL/gl.h>

const char* const outcomeDigits[outcomeDigitCount] = {"0", "1", "2", "3"};

namespace aliceStation {

void toBlock() {
    glScalef(0.8f, 0.8f, 0.8f);
    glTranslatef(-5.8f, 0, 1);
    glScalef(1.3f, 1, 0.8f);
}

void toFirstLamp() {
    glTranslatef(-0.67f, 0.5f, 0.95f);
    glScalef(0.72f, 1, 1.25f);
}

void toNextLamp() {
    glTranslatef(0.62f, 0, 0);
}

void toDigits() {
    glTranslatef(-1.95f, -0.75f, 0.25f);
}

void sceneToDigits() {
    toBlock();
    toFirstLamp();
    for (int lamp = 1; lamp < outcomeDigitCount; ++lamp)
        toNextLamp();
    toDigits();
}

const DigitRow digits = {{0, 0.63f, 1.26f, 1.88f}, {0, 0, 0, 0}};

} // namespace aliceStation

namespace operationUnit {

void toBlock() {
    glTranslatef(4.7f, 0.5f, -10);
    glScalef(1, 1.3f, 0.7f);
}

void toDigits() {
    glTranslatef(-0.5f, 0.45f, 1.21f);
}

void sceneToDigits() {
    toBlock();
    toDigits();
}

const DigitRow digits = {{0, 0.4f, 0.8f, 1.2f}, {0, 0.14f, 0.14f, 0.06f}};

} // namespace operationUnit
