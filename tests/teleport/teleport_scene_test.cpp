#include "shell/navigation.h"
#include "shell/window_registry.h"
#include "support/gl_probe.h"
#include "support/hover_points.h"
#include "teleport_fixture.h"
#include "teleport/teleport_scene.h"
#include "teleport/teleport_sequence.h"
#include "teleport/teleport_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/gl.h>
#include <GL/glu.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <gtest/gtest.h>

using namespace windowRegistry;

namespace {

struct Point {
    int x, y;
};

// Where a point of the current model coordinates lands in the view, from its top-left corner.
Point project(double x, double y, double z) {
    GLdouble model[16], projection[16], wx, wy, wz;
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
    return {static_cast<int>(wx + 0.5), viewport[3] - 1 - static_cast<int>(wy + 0.5)};
}

// Which legend colour a pixel shows: 0 red, 1 cyan, 2 yellow, 3 green, 4 magenta, 5 brown; -1 for
// black or gray, whatever the lighting did to its brightness.
int presetOf(Rgb p) {
    int high = std::max({p.r, p.g, p.b}), low = std::min({p.r, p.g, p.b});
    if (high < 40 || high - low < 40) return -1;
    double r = double(p.r - low) / (high - low), g = double(p.g - low) / (high - low),
           b = double(p.b - low) / (high - low);
    if (b > 0.7) return r > 0.7 ? 4 : (g > 0.7 ? 1 : 6);
    if (b > 0.3) return -1;
    if (r < 0.3) return 3;
    if (g < 0.2) return 0;
    if (g < 0.7) return 5;
    return 2;
}

class TeleportSceneTest : public OpenTeleportWindow {
  protected:
    void SetUp() override {
        OpenTeleportWindow::SetUp();
        pointAt(5, 5);
    }
    // The pointer as the toolkit last reported it, relative to the window's client area.
    void pointAt(int x, int y) {
        Fl::e_x_root = window->x_root() + x;
        Fl::e_y_root = window->y_root() + y;
    }
    Pixels render() { return renderView(*scene); }
};

// What a small square of pixels around a point shows: the one legend colour found there, -1 when
// it is lit but gray, -2 when it is dark or mixes colours.
int colourAround(const Pixels& pixels, Point at, int half = 2) {
    int found = -2;
    bool lit = false;
    for (int y = at.y - half; y <= at.y + half; ++y)
        for (int x = at.x - half; x <= at.x + half; ++x) {
            Rgb p = pixels.at(x, y);
            int preset = presetOf(p);
            if (preset >= 0) {
                if (found >= 0 && found != preset) return -2;
                found = preset;
            } else if (std::max({p.r, p.g, p.b}) >= 40) {
                lit = true;
            }
        }
    return found >= 0 ? found : (lit ? -1 : -2);
}

// The legend spoke i drawn in this frame, read on its shaft below the legend's centre.
int spokeColour(const Pixels& pixels, int i) {
    glPushMatrix();
    glTranslatef(-2, -3, 2.6f);
    glScalef(0.65f, 1, 1);
    glRotatef(90 + 30 * i, 0, 0, 1);
    Point a = project(0, 0.6, 0), b = project(0, -0.6, 0);
    glPopMatrix();
    return colourAround(pixels, a.y > b.y ? a : b);
}

void enterRun(TeleportWindow* window, TeleportScene* scene, int step) {
    window->startButton->deactivate();
    scene->model.step = step;
}

TEST_F(TeleportSceneTest, IdleLegendShowsEveryDirectionInItsOwnColour) {
    for (int step : {0, 11}) {
        scene->model.step = step;
        Pixels pixels = render();
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(spokeColour(pixels, i), i) << "step " << step << " spoke " << i;
    }
}

TEST_F(TeleportSceneTest, RunningLegendIsGrayUntilStep7ThenShowsOnlyPhoton1sDirection) {
    for (int k = 0; k < 6; ++k) {
        scene->model.polarization = k;
        for (int step = 1; step <= 10; ++step) {
            enterRun(window, scene, step);
            Pixels pixels = render();
            for (int i = 0; i < 6; ++i) {
                int expected = step >= 7 && i == k ? i : -1;
                ASSERT_EQ(spokeColour(pixels, i), expected)
                    << "k " << k << " step " << step << " spoke " << i;
            }
        }
    }
}

TEST_F(TeleportSceneTest, TeleportedStateHasTheColourOfPhoton1sSpoke) {
    for (int k = 0; k < 6; ++k) {
        scene->model.polarization = k;
        scene->model.outputArrow.colour.setPreset(k);
        scene->model.outputZ = -1.97f;
        for (int step : {10, 11}) {
            scene->model.step = step;
            Pixels pixels = render();
            glPushMatrix();
            glTranslatef(3.26f, -0.45f, scene->model.outputZ);
            Point centre = project(0, 0, 0);
            glPopMatrix();
            EXPECT_EQ(colourAround(pixels, centre, 1), k) << "k " << k << " step " << step;
        }
    }
}

Point projectAt(float x, float y, float z) {
    glPushMatrix();
    glTranslatef(x, y, z);
    Point p = project(0, 0, 0);
    glPopMatrix();
    return p;
}

// The pump pulse is two spheres 0.8 apart in step 1 and one from step 2 on; photon 3 carries its
// number until step 9, where it arrives without it.
TEST_F(TeleportSceneTest, MovingObjectsFollowTheStep) {
    TeleportModel& m = scene->model;
    m.pumpX = -0.2f;
    m.pumpZ = 6.0f;
    m.photon3X = 2.0f;
    m.photon3Z = -6.0f;
    m.message = "10";
    m.messageX = -1.6f;
    m.messageY = 4.4f;
    m.messageZ = 1.14f;
    struct Case {
        int step;
        bool pulseFront, pulseBack, photon3, number3;
    };
    const Case cases[] = {
        {0, false, false, false, false}, {1, true, true, false, false},  {2, true, false, true, true},
        {8, false, false, true, true},   {9, false, false, true, false}, {11, false, false, false, false},
    };
    for (const Case& c : cases) {
        m.step = c.step;
        Pixels pixels = render();
        Point front = projectAt(m.pumpX, -0.5f, m.pumpZ);
        Point back = projectAt(m.pumpX, -0.5f, m.pumpZ - 0.8f);
        Point photon = projectAt(m.photon3X, -0.5f, m.photon3Z);
        Point number = projectAt(m.photon3X - 0.05f, -0.2f, m.photon3Z);
        EXPECT_EQ(colourAround(pixels, front, 1) == -1, c.pulseFront) << "step " << c.step;
        EXPECT_EQ(colourAround(pixels, back, 1) == -1, c.pulseBack) << "step " << c.step;
        EXPECT_EQ(colourAround(pixels, photon, 1) == 0, c.photon3) << "step " << c.step;
        EXPECT_EQ(colourAround(pixels, {number.x + 5, number.y - 6}, 5) == 1, c.number3) << "step " << c.step;
    }
}

// On its way back from the mirror the pump pulse is again two spheres a pulse length apart, once the
// rear one has turned at the mirror (z 0.55): at the end of step 3 it trails the front one, hidden in
// the crystal, as the front one did coming in. Off the pulse's usual line, to be clear of the apparatus.
TEST_F(TeleportSceneTest, TheReturningPumpPulseIsTwoSpheresOnceBothHaveTurned) {
    TeleportModel& m = scene->model;
    m.pumpX = -1.2f;
    m.photon2X = m.photon3X = 3;
    m.photon2Z = m.photon3Z = -6;
    m.helixLength = 0;
    const struct {
        int step;
        float pumpZ;
        bool second;
    } cases[] = {{1, 1.9f, true}, {2, 1.9f, false}, {3, 1.3f, false}, {3, 1.36f, true}, {3, 1.9f, true}};
    for (const auto& c : cases) {
        m.step = c.step;
        m.pumpZ = c.pumpZ;
        const Pixels pixels = render();
        const Point front = projectAt(m.pumpX, -0.5f, m.pumpZ - 0.8f);
        EXPECT_EQ(colourAround(pixels, front, 1) == -1, c.second) << "step " << c.step << " at " << c.pumpZ;
    }
}

// A surface that lets a run go on unheld until the end of one step, and ends it there.
struct EndAtStep : TeleportRunSurface {
    explicit EndAtStep(int s) : step(s) {}
    bool runMustEnd() override { return ended; }
    void drawFrame() override {}
    void showAngle(const char*) override {}
    bool stepFinished(const int& finished) override {
        ended = finished == step;
        return ended;
    }
    int step;
    bool ended = false;
};

// The numbers of photons 2 and 3 as the run leaves them at the end of step 2, over the mirror and
// the pump pulse: every pixel next to a letter's pixel stands out from it by at least 4.5:1.
TEST_F(TeleportSceneTest, PhotonNumbersReadOverTheMirrorAndThePumpPulse) {
    EndAtStep surface(2);
    window->startButton->deactivate();
    TeleportSequence(scene->model, window->polarization, window->bellOutcome, surface).play();
    ASSERT_EQ(scene->model.step, 2);
    const Pixels pixels = render();
    const TeleportModel& m = scene->model;
    const struct {
        const char* number;
        float x, z;
    } photons[] = {{"2", m.photon2X, m.photon2Z}, {"3", m.photon3X, m.photon3Z}};
    for (const auto& photon : photons) {
        SCOPED_TRACE(photon.number);
        const Point raster = projectAt(photon.x - 0.05f, -0.2f, photon.z);
        auto letter = [&](int x, int y) { return presetOf(pixels.at(x, y)) == 1; };
        int letterPixels = 0;
        double lowest = 100;
        for (int y = raster.y - 16; y <= raster.y + 2; ++y)
            for (int x = raster.x - 2; x <= raster.x + 12; ++x) {
                if (!letter(x, y)) continue;
                ++letterPixels;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (!letter(x + dx, y + dy))
                            lowest = std::min(lowest, contrastOf(pixels.at(x, y), pixels.at(x + dx, y + dy)));
            }
        EXPECT_GT(letterPixels, 20) << "the number is drawn";
        EXPECT_GE(lowest, 4.5);
    }
    window->startButton->activate();
}

// Green description pixels in the area below the heading, and the heading's own colour.
struct DescriptionProbe {
    int greenPixels;
    int headingColour;
};

DescriptionProbe probeDescription(const Pixels& pixels) {
    glPushMatrix();
    glTranslatef(1.3f, -1.15f, 0);
    Point first = project(0, 0, 0);
    Point last = project(0, -4.5, 0);
    glPopMatrix();
    glPushMatrix();
    glTranslatef(1.3f, -0.7f, 0);
    Point heading = project(0, 0, 0);
    glPopMatrix();
    int green = 0;
    for (int y = first.y - 14; y <= last.y + 4; ++y)
        for (int x = first.x; x < first.x + 340 && x < pixels.width; ++x)
            if (presetOf(pixels.at(x, y)) == 3) ++green;
    // The heading's letters stand on its raster position: look just above it.
    int headingColour = -2;
    for (int x = heading.x; x < heading.x + 300 && headingColour < 0; ++x)
        for (int y = heading.y - 12; y <= heading.y && headingColour < 0; ++y)
            headingColour = presetOf(pixels.at(x, y));
    return {green, headingColour};
}

bool headingRed(Rgb p) {
    return presetOf(p) == 0;
}

// The description opens while the pointer is on the heading's letters as drawn, wherever the window
// lies on the screen.
TEST_F(TeleportSceneTest, DescriptionShowsWhileThePointerIsOnTheHeading) {
    for (int placement = 0; placement < 2; ++placement) {
        if (placement == 1) {
            window->position(window->x() + 40, window->y() + 30);
            Fl::check();
        }
        pointAt(5, 5);
        Pixels plain = render();
        const Point raster = projectAt(1.3f, -0.7f, 0);
        const InkBounds heading = inkBoundsWhere(plain, raster.x - 4, raster.y - 30, 420, 40, headingRed);
        ASSERT_GT(heading.count, 300) << "the red heading";
        for (const HoverPoint& point : hoverPointsAround(heading)) {
            SCOPED_TRACE(testing::Message() << "window placement " << placement << ", " << point.where);
            Fl::e_x_root = scene->x_root() + point.x;
            Fl::e_y_root = scene->y_root() + point.y;
            Pixels pixels = render();
            EXPECT_EQ(scene->descriptionHover, point.opens);
            EXPECT_EQ(window->pointerX, Fl::e_x_root);
            EXPECT_EQ(window->pointerY, Fl::e_y_root);
            DescriptionProbe probe = probeDescription(pixels);
            if (point.opens) {
                EXPECT_GT(probe.greenPixels, 2000);
                EXPECT_EQ(probe.headingColour, 3);
            } else {
                EXPECT_EQ(probe.greenPixels, 0);
                EXPECT_EQ(probe.headingColour, 0);
            }
        }
    }
}

TEST_F(TeleportSceneTest, PointerMotionOverTheViewRepaintsIt) {
    for (int i = 0; i < 100 && scene->damage(); ++i)
        Fl::wait(0.01);
    ASSERT_EQ(scene->damage(), 0);
    Fl::e_x = 600;
    Fl::e_y = 400;
    EXPECT_EQ(scene->handle(FL_MOVE), 1);
    EXPECT_NE(scene->damage(), 0);
}

} // namespace

namespace {

// The description speaks of the experiment and its two parties only: a capital letter starts a
// sentence or names Alice or Bob, never anyone else.
TEST(TeleportDescription, NamesNoOneButTheTwoParties) {
    bool sentenceStart = true;
    for (const char* line : teleportDescription) {
        const std::string text = line;
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t end = std::min(text.find(' ', at), text.size());
            const std::string word = text.substr(at, end - at);
            if (!word.empty()) {
                const std::string name = word.substr(0, word.find_first_of(".,:;"));
                if (std::isupper(static_cast<unsigned char>(word[0])) && !sentenceStart) {
                    EXPECT_TRUE(name == "Alice" || name == "Bob") << "\"" << word << "\" in \"" << line << "\"";
                }
                sentenceStart = word.back() == '.';
            }
            at = end + 1;
        }
    }
}

} // namespace
