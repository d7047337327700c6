#include "open_window.h"

#include "support/scene_text_probe.h"
#include "support/widget_layout.h"
#include "toolkit/projector_text.h"
#include "toolkit/scaled_window.h"
#include "toolkit/translation.h"

#include <functional>
#include <string>

// The BB84 scene and key panels in projector mode: their labels in a face 28 pixels high whatever the
// window's size, each standing out 7:1 from what lies behind it, the panels' bits inside their cells.
namespace {

struct Bb84ProjectorScene : OpenBb84Window {
    void TearDown() override {
        projectorMode::setForThisRun(false);
        Fl::check();
        OpenBb84Window::TearDown();
    }

    Bb84Scene& scene() { return *window->scene; }

    // The rows of the capitals of `text` written at (x, y, z) of the scene's own frame.
    PixelBox capitalsAt(float x, float y, float z, const char* text) {
        const ViewPoint at = pointInView(scene(), [] {}, x, y, z);
        return capitalRows(at, projectorText::width(TextFace::times24, text));
    }
    // Where the labels "A" and "B" lie, as the scene places them.
    PixelBox labelA() { return capitalsAt(-8, 1.6f, 0, "A"); }
    PixelBox labelB() { return capitalsAt(-8 + 13.25f, 1.6f - 0.9f, -2.2f, "B"); }
};

// The height of the ink in a label's columns, in the rows of its capitals and a little above and below,
// which its plate covers: the solids behind the label show there only where no plate hides them.
int labelHeight(const Pixels& p, const PixelBox& capitals) {
    return inkHeight(p, capitals.left, capitals.right, capitals.top - 3, capitals.bottom + 3);
}

} // namespace

// "A" and "B" are the scene's smallest labels (Times 24 in the design, as every text of the scene),
// each over its device's box: in projector mode their capitals are 20 pixels high at 1024 x 768 and
// stay so maximized on a 1920 x 1080 screen, where the solids grow.
TEST_F(Bb84ProjectorScene, LabelsAreTwentyPixelCapitalsAtEveryWindowSize) {
    ProjectorModeOn projector;
    int heights[2][2] = {{0, 0}, {0, 0}};
    // The client area of a window maximized on a 1920 x 1080 screen.
    const int sizes[2][2] = {{1024, 768}, {1920, 1061}};
    for (int s = 0; s < 2; ++s) {
        resizeAndSettle(*window, sizes[s][0], sizes[s][1]);
        const Pixels p = renderView(scene());
        heights[s][0] = labelHeight(p, labelA());
        heights[s][1] = labelHeight(p, labelB());
        for (int label = 0; label < 2; ++label) {
            SCOPED_TRACE(label == 0 ? "A" : "B");
            EXPECT_GE(heights[s][label], 20) << sizes[s][0] << " x " << sizes[s][1];
            EXPECT_LE(heights[s][label], 22) << sizes[s][0] << " x " << sizes[s][1];
        }
    }
    EXPECT_EQ(heights[0][0], heights[1][0]) << "the scene's text does not grow with the window";
    EXPECT_EQ(heights[0][1], heights[1][1]) << "the scene's text does not grow with the window";
}

// Each label against what lies behind it at 1024 x 768: the yellow station letters and Eve's name lit
// from aside, the white heading, and the basis B announces over the channel, which passes over the
// eavesdropper's station.
TEST_F(Bb84ProjectorScene, EveryLabelStandsOutSevenToOne) {
    ProjectorModeOn projector;
    resizeAndSettle(*window, 1024, 768);
    model().eve.present = true;
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::function<PixelBox()> box;
    };
    const Case cases[] = {
        {"A", [] {}, [this] { return labelA(); }},
        {"B", [] {}, [this] { return labelB(); }},
        {"heading", [] {}, [this] { return capitalsAt(3.85f, 3.9f, -2.2f, tr("The BB84 protocol")); }},
        {"Eve", [] {}, [this] { return capitalsAt(eveStationX + 0.2f, 0.6f, -2.2f, tr("Eve")); }},
        {"B's basis over the station",
         [this] {
             model().scene.setPhase(6);
             model().scene.currentPosition = 0;
             model().panelB.basisRow[0].symbol = '1';
             model().scene.photonX = eveStationX + 1.0f;
         },
         [this] {
             const float x = model().scene.photonX;
             return capitalsAt(x, 0.2f, -4, "1");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        const Pixels p = renderView(scene());
        const TextOnGround t = textOnGround(p, c.box());
        EXPECT_GT(t.inkPixels, 40) << "the label is written";
        EXPECT_GE(t.contrast, 7.0);
    }
}

// Rows from `top` to `bottom` where the grid's line through column x (or within a pixel of it) has no
// pixel of the grid's green or the frame's magenta: where something drawn over it breaks it.
int brokenLineRows(const Pixels& p, int x, int top, int bottom) {
    int broken = 0;
    for (int y = top; y <= bottom; ++y) {
        bool line = false;
        for (int dx = -1; dx <= 1; ++dx) {
            const Rgb c = p.at(x + dx, y);
            line = line || (c.g > 60 && c.g > c.r + 20 && c.g > c.b + 20) || (c.r > 120 && c.b > 120 && c.g < 100);
        }
        broken += !line;
    }
    return broken;
}

// In A's panel at 1024 x 768 and maximized, the bases and bits of the "k'" and "k" rows are 20 pixel
// capitals, as the row labels "k'" and "k", and each stays inside its cell: the grid's line on either
// side of it runs unbroken through the row's letters. So too at the smallest size, where no row
// label's plate reaches the grid's first line and no position number reaches its cell's lines either.
TEST_F(Bb84ProjectorScene, PanelBasesAndBitsAreTwentyPixelCapitalsInsideTheirCells) {
    ProjectorModeOn projector;
    PanelAState& a = model().panelA;
    for (int k = 0; k < positionCount; ++k) {
        a.basisRow[k].symbol = k % 2 ? '1' : '0';
        a.bitRow[k].symbol = k % 3 ? '0' : '1';
    }
    KeyPanelA& panel = *window->panelA;
    const auto table = [] { glTranslatef(-5.24f, 5.7f, 0); };
    const int sizes[3][2] = {{1024, 768}, {1920, 1061}, {fit::minimumWidth, fit::minimumHeight}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size[0] << " x " << size[1]);
        resizeAndSettle(*window, size[0], size[1]);
        panel.redraw();
        const Pixels p = renderView(panel);
        const float labelBaselines[] = {-4.0f, -6.25f, -8.55f, -10.8f};
        for (float baseline : labelBaselines) {
            const ViewPoint first = pointInView(panel, table, 0, baseline);
            EXPECT_EQ(brokenLineRows(p, first.x, first.y - 20, first.y + 3), 0) << "the line right of the label";
        }
        for (int k = 1; k < positionCount; ++k) {
            const ViewPoint line = pointInView(panel, table, 0.35f * k, -1.6f);
            EXPECT_EQ(brokenLineRows(p, line.x, line.y - 20, line.y + 3), 0) << "the line left of number " << k + 1;
        }
        const struct {
            const char* name;
            float baseline;
        } rows[] = {{"k'", -4.0f}, {"k", -6.275f}};
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            const ViewPoint label = pointInView(panel, table, -0.46f, row.baseline);
            EXPECT_EQ(labelHeight(p, {label.x, label.y - 17,
                                      label.x + projectorText::width(TextFace::times24, "k") - 1, label.y}),
                      20);
            for (int k = 0; k < positionCount; ++k) {
                SCOPED_TRACE(testing::Message() << "position " << k + 1);
                const ViewPoint at = pointInView(panel, table, keyTable::columnX[k], row.baseline);
                const int height = labelHeight(
                    p, {at.x, at.y - 17, at.x + projectorText::width(TextFace::times24, "0") - 1, at.y});
                EXPECT_GE(height, 20);
                EXPECT_LE(height, 22);
                const ViewPoint line = pointInView(panel, table, 0.35f * k, row.baseline);
                EXPECT_EQ(brokenLineRows(p, line.x, at.y - 20, at.y + 3), 0) << "the line left of the cell";
            }
        }
    }
}
