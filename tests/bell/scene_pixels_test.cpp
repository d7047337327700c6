#include "bell_fixture.h"
#include "support/hover_points.h"

#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Input.H>
#include <FL/gl.h>
#include <GL/glu.h>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Result colours as the scene's light renders the dial lines (bright lighting), by setting and sign.
const Rgb litPlus[3] = {{255, 49, 49}, {177, 113, 49}, {49, 255, 49}};   // A red, B brown, C green
const Rgb litMinus[3] = {{49, 49, 255}, {255, 49, 255}, {255, 255, 49}}; // A blue, B magenta, C yellow
const Rgb litWhite = {255, 255, 255};

// The two dials, in scene pixels: below the apparatus, left and right of x = 736.
struct Region {
    int x, y, w, h;
};
const Region dials[2] = {{460, 215, 276, 175}, {736, 215, 258, 175}};
// Where the description unfolds, under the heading.
const Region description = {0, 228, 455, 162};

int countIn(const Pixels& p, Region r, Rgb colour) {
    return p.count(r.x, r.y, r.w, r.h, colour, 12);
}

// Where the point (x, y) of a dial d's line turned by `degrees` clockwise lands in the scene, in pixels
// from its top-left corner: the scene's orthographic camera, the scale along the beam, the dial's place
// and the turn. The scene's context must be current.
Region dialPixelTurned(const BellScene& view, int d, float degrees, float x, float y) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-6, 6, -6, 6, -3, 9);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    gluLookAt(0.9, 0.6, 3, 0, 0, -0.1, 0, 1, 0);
    glScalef(0.4f, 1, 1);
    glTranslatef(3, -2.9f, 0);
    glScalef(1.5f, 1.5f, 1);
    glTranslatef(6.1f * d, 0, 0);
    glRotatef(-degrees, 0, 0, 1);
    GLdouble model[16], projection[16], wx, wy, wz;
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    const GLint viewport[4] = {0, 0, view.w(), view.h()};
    gluProject(x, y, 0, model, projection, viewport, &wx, &wy, &wz);
    return {int(std::floor(wx)), view.h() - 1 - int(std::floor(wy)), 1, 1};
}

// The same for direction i (0-5: A-, B-, C-, A+, B+, C+) of the three-setting dial, 30 degrees a setting.
Region dialPixel(const BellScene& view, int d, int i, float x, float y) {
    return dialPixelTurned(view, d, 30.0f * (i % 3), x, y);
}

int greenTextIn(const Pixels& p, Region r) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            Rgb c = p.at(x, y);
            if (c.g > 200 && c.r < 170 && c.b < 170) ++n;
        }
    return n;
}

int brightestChannelIn(const Pixels& p, Region r) {
    int most = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            Rgb c = p.at(x, y);
            most = std::max({most, c.r, c.g, c.b});
        }
    return most;
}

using BellScenePixels = BellWindowTest;

TEST_F(BellScenePixels, NewSceneShowsAllDialLinesInTheirResultColours) {
    Pixels p = renderView(*scene);
    for (int d = 0; d < 2; ++d)
        for (int s = 0; s < 3; ++s) {
            EXPECT_GT(countIn(p, dials[d], litPlus[s]), 100) << "dial " << d << " setting " << s << " +";
            EXPECT_GT(countIn(p, dials[d], litMinus[s]), 100) << "dial " << d << " setting " << s << " -";
        }
    EXPECT_EQ(countIn(p, dials[0], litWhite), 0) << "no unlit lamp";
}

// Each dial's six directions, each line in its lamp's colour: the "+" lines solid, the "-" lines
// dashed (8 pixels on, 8 off). Each line is sampled along both arms, clear of the centre, where all
// six cross, and of the labels beyond their ends.
TEST_F(BellScenePixels, DialsDrawThePlusDirectionsSolidAndTheMinusDirectionsDashed) {
    const char* names[6] = {"A-", "B-", "C-", "A+", "B+", "C+"};
    const Pixels p = renderView(*scene);
    for (int d = 0; d < 2; ++d)
        for (int i = 0; i < 6; ++i) {
            const bool plus = i >= 3;
            const Rgb colour = plus ? litPlus[i - 3] : litMinus[i];
            int samples = 0, inColour = 0, dark = 0;
            for (int arm : {-1, 1})
                for (int k = 0; k <= 40; ++k) {
                    const float along = arm * (0.45f + 0.02f * k); // the "+" lines run along y, the "-" along x
                    const Region at = dialPixel(*scene, d, i, plus ? 0 : along, plus ? along : 0);
                    ++samples;
                    inColour += countIn(p, at, colour);
                    dark += p.lit(at.x, at.y, 1, 1) == 0;
                }
            SCOPED_TRACE(testing::Message() << "dial " << d + 1 << ", " << names[i]);
            if (plus) {
                EXPECT_GE(inColour, samples * 95 / 100);
            } else {
                EXPECT_GE(inColour, samples * 3 / 10);
                EXPECT_GE(dark, samples * 3 / 10) << "the gaps between the dashes";
                EXPECT_EQ(inColour + dark, samples);
            }
        }
}

// With "CHSH" lit each dial shows its detector's two settings at CHSH's angles, a and a' at 0 and 45
// degrees, b and b' at 22.5 and 67.5, in the colours of settings A and B; no line stands where the
// three-setting directions CHSH does not use would be, and no lamp of setting C is drawn. Putting
// "CHSH" out brings the three directions back.
TEST_F(BellScenePixels, WithCHSHLitTheDialsShowTheCHSHAngles) {
    struct Line {
        int dial;
        float degrees;
        int colourOf; // the setting whose colour the line takes; -1 for no line
    };
    const Line lines[] = {
        {0, 0, 0},   {0, 45, 1},  {1, 22.5f, 0}, {1, 67.5f, 1},              // drawn
        {0, 30, -1}, {0, 60, -1}, {1, 0, -1},    {1, 30, -1},   {1, 60, -1}, // left empty
    };
    clickAt(window, window->chshButton);
    ASSERT_EQ(window->chshButton->value(), 1);
    ASSERT_EQ(scene->state.inequality, bell::Inequality::chsh);
    const Pixels p = renderView(*scene);
    for (const Line& l : lines)
        for (bool plus : {true, false}) {
            SCOPED_TRACE(testing::Message() << "dial " << l.dial + 1 << " at " << l.degrees << " degrees, "
                                            << (plus ? "+" : "-"));
            int samples = 0, inColour = 0, dark = 0;
            for (int arm : {-1, 1})
                for (int k = 0; k <= 40; ++k) {
                    // Clear of the centre, where the lines cross, and of the labels beyond their ends.
                    const float along = arm * (0.7f + 0.02f * k);
                    const Region at =
                        dialPixelTurned(*scene, l.dial, l.degrees, plus ? 0 : along, plus ? along : 0);
                    ++samples;
                    if (l.colourOf >= 0)
                        inColour += countIn(p, at, plus ? litPlus[l.colourOf] : litMinus[l.colourOf]);
                    dark += p.lit(at.x, at.y, 1, 1) == 0;
                }
            if (l.colourOf < 0) {
                EXPECT_GE(dark, samples * 9 / 10) << "a line where CHSH has none";
            } else if (plus) {
                EXPECT_GE(inColour, samples * 95 / 100);
            } else {
                EXPECT_GE(inColour, samples * 3 / 10);
                EXPECT_GE(dark, samples * 3 / 10) << "the gaps between the dashes";
            }
        }
    for (int d = 0; d < 2; ++d) {
        EXPECT_EQ(countIn(p, dials[d], litPlus[2]), 0) << "setting C's + lamp on dial " << d + 1;
        EXPECT_EQ(countIn(p, dials[d], litMinus[2]), 0) << "setting C's - lamp on dial " << d + 1;
    }

    clickAt(window, window->chshButton);
    ASSERT_EQ(window->chshButton->value(), 0);
    const Pixels back = renderView(*scene);
    for (int d = 0; d < 2; ++d)
        EXPECT_GT(countIn(back, dials[d], litPlus[2]), 100) << "setting C back on dial " << d + 1;
}

TEST_F(BellScenePixels, AfterATrialExactlyItsTwoLampsAreLitInTheirColours) {
    window->trialsInput->value(2);
    int checked = 0;
    framePacing::setObserver([&] {
        // The first frame in which the photons leave: results still shown.
        static int lastStep = 0;
        const bool entered = scene->state.step == 8 && lastStep != 8;
        lastStep = scene->state.step;
        if (!entered) return;
        const int code = window->measurement.trialCode;
        const int settings[2] = {code / 100, code / 10 % 10};
        const bool minus[2] = {code % 10 >= 2, code % 10 == 1 || code % 10 == 3};
        Pixels p = renderView(*scene);
        for (int d = 0; d < 2; ++d) {
            for (int s = 0; s < 3; ++s)
                for (bool m : {false, true}) {
                    const int n = countIn(p, dials[d], m ? litMinus[s] : litPlus[s]);
                    if (s == settings[d] && m == minus[d])
                        EXPECT_GT(n, 80) << "code " << code << " dial " << d;
                    else
                        EXPECT_LT(n, 5) << "code " << code << " dial " << d << " setting " << s << m;
                }
            EXPECT_GT(countIn(p, dials[d], litWhite), 500) << "the other lines stay white";
        }
        ++checked;
    });
    press(window->startButton);
    EXPECT_EQ(checked, 2);
}

TEST_F(BellScenePixels, CountModeLightsTheSceneDimly) {
    Pixels bright = renderView(*scene);
    light(window->countButton, true);
    EXPECT_FALSE(scene->state.brightLighting);
    EXPECT_FLOAT_EQ(scene->state.ambientLevel, 0.0f);
    EXPECT_FLOAT_EQ(scene->state.diffuseLevel, 0.1f);
    EXPECT_FLOAT_EQ(scene->state.specularLevel, 0.3f);
    Pixels dim = renderView(*scene);
    for (const Region& dial : dials) {
        EXPECT_EQ(brightestChannelIn(bright, dial), 255);
        EXPECT_LT(brightestChannelIn(dim, dial), 110);
        EXPECT_GT(dim.lit(dial.x, dial.y, dial.w, dial.h), 2000) << "dim, but still drawn";
    }
    light(window->countButton, false);
    EXPECT_EQ(renderView(*scene), bright);
}

bool headingRed(Rgb c) {
    return c.r > 150 && c.g < 110 && c.b < 110;
}

// The heading's letters take the lighting: "Count" dims them too, also when the dials were drawn
// again just before, as "CHSH" does.
TEST_F(BellScenePixels, CountDimsTheHeadingAfterTheDialsChanged) {
    renderView(*scene);
    const PixelBox heading = scene->headingBox;
    ASSERT_FALSE(heading.empty());
    auto redInHeading = [&](const Pixels& p) {
        int n = 0;
        for (int y = heading.top; y <= heading.bottom; ++y)
            for (int x = heading.left; x <= heading.right; ++x)
                n += headingRed(p.at(x, y));
        return n;
    };
    clickAt(window, window->chshButton);
    EXPECT_GT(redInHeading(renderView(*scene)), 50) << "bright with CHSH lit";
    light(window->countButton, true);
    EXPECT_EQ(redInHeading(renderView(*scene)), 0) << "still bright in count mode";
}

// The description opens while the pointer is on the heading's letters as drawn, wherever the window
// lies on the screen.
TEST_F(BellScenePixels, DescriptionShowsWhileThePointerIsOnTheHeading) {
    for (int placement = 0; placement < 2; ++placement) {
        if (placement == 1) {
            window->position(130, 70);
            Fl::check();
        }
        movePointer(-5000, -5000);
        const InkBounds heading = inkBoundsWhere(renderView(*scene), 0, 150, 455, 90, headingRed);
        ASSERT_GT(heading.count, 300) << "the red heading";
        for (const HoverPoint& point : hoverPointsAround(heading)) {
            SCOPED_TRACE(testing::Message() << "window placement " << placement << ", " << point.where);
            movePointer(scene->x_root() + point.x, scene->y_root() + point.y);
            Pixels p = renderView(*scene);
            EXPECT_EQ(scene->descriptionHover, point.opens);
            EXPECT_EQ(window->pointerX, scene->x_root() + point.x);
            if (point.opens)
                EXPECT_GT(greenTextIn(p, description), 1500);
            else
                EXPECT_EQ(greenTextIn(p, description), 0);
        }
    }
}

} // namespace
