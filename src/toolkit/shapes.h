#pragma once

#include "toolkit/preset_colour.h"

// A photon's polarization symbol: a straight double-headed arrow along local y, or a curved arrow
// with one head. Each draw remembers its arguments.
struct PolarizationArrow {
    bool counterClockwise = true;
    float halfLength = 1.0f;
    float radius = 1.0f;
    float lineWidth = 5.0f;
    float headScale = 1.0f;
    PresetColour colour; // kept for the owning scene; the draws do not read it

    void drawStraight(float halfLength, float lineWidth, float headScale);
    void drawCurved(float radius, float lineWidth, float headScale, bool counterClockwise);
};

// A helical line around +z starting with a segment from the axis. Sets no colour, width or matrix.
struct Helix {
    unsigned vertexCount = 1;
    unsigned pointsPerTurn = 20;
    float pitch = 1.0f;
    float radius = 1.0f;

    void draw(unsigned pointsPerTurn, float radius, float lengthFactor, float pitch);
};

// The ruled frame of a table of bits with a label column. Leaves colour, line width and a small
// z translation changed; callers wrap it in a matrix push and pop.
struct TableGrid {
    unsigned rows = 4;
    unsigned columns = 5;
    float unit = 1.0f;

    void draw(unsigned rows, unsigned columns, float size, bool highlighted);
};
