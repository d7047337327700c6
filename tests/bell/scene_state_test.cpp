/*
 * Checks the scene's state on plain objects, with no window shown and nothing drawn. A trial code
 * goes into lightLamps and choosePhotonColours, and the lamps and photon colours left in the state
 * are compared with a table. The other tests read the values of a new scene and those after a
 * change of lighting mode or result angle. Each test builds its own state, so none depends on
 * another.
 */
#include "bell/bell_scene.h"
#include "bell/bell_scene_state.h"

#include <gtest/gtest.h>

namespace {

struct Colour {
    float r, g, b;
};
constexpr Colour red{1, 0, 0}, blue{0, 0, 1}, brown{0.6f, 0.3f, 0}, magenta{1, 0, 1}, green{0, 1, 0},
    yellow{1, 1, 0}, white{1, 1, 1};

::testing::AssertionResult is(const PresetColour& c, Colour want) {
    // Compared exactly, with no tolerance: a preset has to return the very float written in the
    // constants above, such as 0.6f for brown.
    if (c.red() == want.r && c.green() == want.g && c.blue() == want.b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << c.red() << ", " << c.green() << ", " << c.blue() << ")";
}

// The code's decimal digits are setting 1, setting 2 and outcome (0 to 3 for ++, +-, -+, --). So
// 120 is B, C, ++ and lights lamps 0 + 3 + 1 = 4 and 6 + 3 + 2 = 11. A B -- is written 13, since
// 013 would be octal.
struct CodeCase {
    int trialCode;
    int lamp1; // detector 1's lamp
    Colour colour1;
    int lamp2; // detector 2's lamp
    Colour colour2;
};

// Lamp = detector x 6 + (3 for "+") + setting; colours A +red -blue, B +brown -magenta, C +green -yellow.
const CodeCase codeCases[] = {
    {0, 3, red, 9, red},          // A A + +
    {1, 3, red, 6, blue},         // A A + -
    {2, 0, blue, 9, red},         // A A - +
    {3, 0, blue, 6, blue},        // A A -  -
    {120, 4, brown, 11, green},   // B C + +
    {203, 2, yellow, 6, blue},    // C A -  -
    {112, 1, magenta, 10, brown}, // B B - +
    {221, 5, green, 8, yellow},   // C C + -
    {13, 0, blue, 7, magenta},    // A B -  -
    {220, 5, green, 11, green},   // C C + +
};

TEST(LampsAndPhotonColours, TwoLampsAndBothPhotonsByTrialCode) {
    for (const CodeCase& c : codeCases) {
        BellSceneState scene;
        // A new scene has all lamps coloured, so without this the unlit ones would not be white.
        scene.clearLamps();
        scene.lightLamps(c.trialCode);
        scene.choosePhotonColours(c.trialCode);
        for (int lamp = 0; lamp < 12; ++lamp) {
            if (lamp == c.lamp1)
                EXPECT_TRUE(is(scene.lamps[lamp], c.colour1)) << "code " << c.trialCode << " lamp " << lamp;
            else if (lamp == c.lamp2)
                EXPECT_TRUE(is(scene.lamps[lamp], c.colour2)) << "code " << c.trialCode << " lamp " << lamp;
            else
                EXPECT_TRUE(is(scene.lamps[lamp], white)) << "code " << c.trialCode << " lamp " << lamp;
        }
        EXPECT_TRUE(is(scene.photonColour1, c.colour1)) << "code " << c.trialCode;
        EXPECT_TRUE(is(scene.photonColour2, c.colour2)) << "code " << c.trialCode;
    }
}

TEST(LampsAndPhotonColours, CodesOutsideTheTableChangeNothing) {
    // Each code has a digit out of range: outcome 4 in 4, 34 and 224, setting 3 in 34, 230 and
    // 300.
    for (int code : {-1, 4, 34, 224, 230, 300, 1000}) {
        BellSceneState scene;
        scene.clearLamps();
        // Cyan and grey belong to no result, so an overwritten photon colour would show.
        scene.photonColour1.setCyan();
        scene.photonColour2.setGrey();
        scene.lightLamps(code);
        scene.choosePhotonColours(code);
        for (const PresetColour& lamp : scene.lamps)
            EXPECT_TRUE(is(lamp, white)) << "code " << code;
        EXPECT_TRUE(is(scene.photonColour1, {0, 1, 1})) << "code " << code;
        EXPECT_TRUE(is(scene.photonColour2, {0.4f, 0.4f, 0.4f})) << "code " << code;
    }
}

TEST(BellSceneState, NewSceneShowsEveryLampInItsResultColour) {
    BellSceneState scene;
    const Colour expected[6] = {blue, magenta, yellow, red, brown, green};
    for (int lamp = 0; lamp < 12; ++lamp)
        EXPECT_TRUE(is(scene.lamps[lamp], expected[lamp % 6])) << lamp;
    EXPECT_TRUE(is(scene.photonColour1, white));
    EXPECT_EQ(scene.step, 0);
    EXPECT_EQ(scene.shownSetting1, 0);
    EXPECT_EQ(scene.shownSetting2, 0);
    EXPECT_TRUE(scene.brightLighting);
    EXPECT_FALSE(BellScene(0, 0, 100, 100, nullptr).descriptionHover) << "the description is folded";
    EXPECT_EQ(scene.stippleFactor, 1);
    EXPECT_EQ(scene.stipplePattern, 0x00FF);
}

TEST(BellSceneState, LightingLevelsFollowTheMode) {
    BellSceneState scene;
    // Dim comes first, so that the bright levels below must be set by the second call and cannot
    // be left over from construction.
    scene.brightLighting = false;
    scene.applyLighting();
    EXPECT_FLOAT_EQ(scene.ambientLevel, 0.0f);
    EXPECT_FLOAT_EQ(scene.diffuseLevel, 0.1f);
    EXPECT_FLOAT_EQ(scene.specularLevel, 0.3f);
    scene.brightLighting = true;
    scene.applyLighting();
    EXPECT_FLOAT_EQ(scene.ambientLevel, 0.1f);
    EXPECT_FLOAT_EQ(scene.diffuseLevel, 0.6f);
    EXPECT_FLOAT_EQ(scene.specularLevel, 1.0f);
}

TEST(BellSceneState, ResultAnglesTurnMinusResultsByNinetyDegrees) {
    BellSceneState scene;
    scene.setResultAngle1(true);
    scene.setResultAngle2(false);
    EXPECT_EQ(scene.resultAngle1, 90);
    EXPECT_EQ(scene.resultAngle2, 0);
    // Swapping the results shows that each setter also goes back to 0 and leaves the other
    // detector's angle alone.
    scene.setResultAngle1(false);
    scene.setResultAngle2(true);
    EXPECT_EQ(scene.resultAngle1, 0);
    EXPECT_EQ(scene.resultAngle2, 90);
}

} // namespace
