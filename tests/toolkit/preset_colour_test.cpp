/*
 * Checks the colour components and stored index of PresetColour after default construction,
 * setPreset and the named setters. The tests read colours through expectColour, which labels each
 * failure with the case's name.
 */
#include "toolkit/preset_colour.h"

#include <gtest/gtest.h>

namespace {

struct Rgbf {
    float r, g, b;
};

// The float comparison allows a few units in the last place, so 0.6 or 0.3 need not match bit for
// bit.
void expectColour(const PresetColour& c, Rgbf want, const char* what) {
    EXPECT_FLOAT_EQ(c.red(), want.r) << what;
    EXPECT_FLOAT_EQ(c.green(), want.g) << what;
    EXPECT_FLOAT_EQ(c.blue(), want.b) << what;
}

const Rgbf orange{1, 0.75f, 0};

TEST(PresetColour, StartsWhite) {
    expectColour(PresetColour{}, {1, 1, 1}, "default");
}

// Starting from orange, which has no index, each preset either sets its colour or, outside 0..9,
// keeps orange; the index is stored either way.
TEST(PresetColour, DispatchesOnTheIndex) {
    struct Case {
        int index;
        Rgbf colour;
    };
    const Case cases[] = {
        {0, {1, 0, 0}},
        {1, {0, 1, 1}},
        {2, {1, 1, 0}},
        {3, {0, 1, 0}},
        {4, {1, 0, 1}},
        {5, {0.6f, 0.3f, 0}},
        {6, {0, 0, 1}},
        {7, {0, 0, 0}},
        {8, {0.4f, 0.4f, 0.4f}},
        {9, {1, 1, 1}},
        {10, orange},
        {12, orange},
        {-1, orange},
        {-2147483647 - 1, orange},
    };
    for (const Case& c : cases) {
        PresetColour colour;
        // A new object is white, just like preset 9, so starting from orange shows that index 9
        // really sets its colour and that 10 leaves the old one.
        colour.setOrange();
        colour.setPreset(c.index);
        EXPECT_EQ(colour.preset(), c.index);
        expectColour(colour, c.colour, ("preset " + std::to_string(c.index)).c_str());
    }
}

TEST(PresetColour, NamedSettersKeepThePresetIndex) {
    PresetColour colour;
    colour.setPreset(5);
    expectColour(colour, {0.6f, 0.3f, 0}, "brown");
    // The colour turns grey, which is preset 8, yet the index stays 5: it records the last
    // setPreset call, not the current colour.
    colour.setGrey();
    expectColour(colour, {0.4f, 0.4f, 0.4f}, "grey");
    EXPECT_EQ(colour.preset(), 5);
    colour.setOrange();
    expectColour(colour, orange, "orange");
    EXPECT_EQ(colour.preset(), 5);
}

} // namespace
