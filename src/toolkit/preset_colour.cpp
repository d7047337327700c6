#include "toolkit/preset_colour.h"

void PresetColour::setPreset(int index) {
    preset_ = index;
    // clang-format off
    switch (static_cast<unsigned>(index)) {
    case 0: setRed(); break;
    case 1: setCyan(); break;
    case 2: setYellow(); break;
    case 3: setGreen(); break;
    case 4: setMagenta(); break;
    case 5: setBrown(); break;
    case 6: setBlue(); break;
    case 7: setBlack(); break;
    case 8: setGrey(); break;
    case 9: setWhite(); break;
    default: break;
    }
    // clang-format on
}
