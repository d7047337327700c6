#pragma once

#include "screenshot.h"

#include <vector>

// What a user sees of the program: window titles, and where the controls are in window coordinates.
namespace layout {

constexpr const char* titleWindow = "Demonstrations";
constexpr const char* menuWindow = "Main menu";
constexpr const char* bellWindow = "Bell-inequality";
constexpr const char* teleportWindow = "Quantum-teleportation";
constexpr const char* bb84Window = "The BB84 Protocol";

namespace title {
constexpr Rect go{284, 353, 120, 40};
constexpr Rect exit{13, 693, 120, 40};
constexpr Rect quantumLabel{20, 40, 400, 70};
constexpr Rect scroller{535, 15, 473, 728};
constexpr Colour green{0, 255, 0};
} // namespace title

namespace menu {
constexpr Rect bellFrame{120, 60, 300, 200};
constexpr Rect teleportFrame{590, 60, 300, 200};
constexpr Rect bb84Frame{120, 360, 300, 200};
constexpr Rect bellPreview{125, 65, 290, 190};
constexpr Rect teleportPreview{595, 65, 290, 190};
constexpr Rect bb84Preview{125, 365, 290, 190};
constexpr Rect exit{799, 596, 120, 40};
constexpr Colour gold{255, 218, 0};
} // namespace menu

// A point on the black frame of a menu button, outside the preview view that covers its centre.
inline Rect frameEdge(Rect frame) {
    return {frame.x, frame.y + frame.h / 2 - 1, 4, 2};
}

// One demonstration as the menu opens it, with its controls.
struct Demo {
    const char* name;
    const char* title;
    Rect menuFrame;
    Rect start, stop, returnButton;
    Rect scene;     // its main 3D view
    Rect plainArea; // a place outside every 3D view, painted by the window itself
    Rect extras[3]; // its other controls and views
};

constexpr Demo bell{"bell",
                    bellWindow,
                    menu::bellFrame,
                    {732, 158, 148, 70},
                    {898, 214, 110, 42},
                    {898, 282, 110, 42},
                    {15, 340, 994, 390},
                    {750, 295, 40, 30},
                    {{898, 158, 110, 42}, {761, 242, 120, 42}, {875, 32, 108, 36}}};
constexpr Demo teleport{
    "teleport",          teleportWindow,      menu::teleportFrame,
    {672, 692, 120, 47}, {532, 697, 110, 40}, {898, 697, 110, 40},
    {15, 15, 994, 670},  {820, 698, 40, 38},  {{325, 696, 70, 35}, {15, 15, 994, 120}, {15, 560, 994, 125}}};
constexpr Demo bb84{"bb84",
                    bb84Window,
                    menu::bb84Frame,
                    {891, 610, 117, 60},
                    {901, 560, 100, 40},
                    {901, 692, 100, 40},
                    {12, 443, 869, 290},
                    {960, 740, 30, 20},
                    {{901, 445, 100, 40}, {891, 500, 120, 30}, {12, 14, 997, 421}}};

inline std::vector<const Demo*> allDemos() {
    return {&bell, &teleport, &bb84};
}

} // namespace layout
