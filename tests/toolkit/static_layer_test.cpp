#include "support/gl_probe.h"
#include "support/layer_check.h"
#include "toolkit/static_layer.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/gl.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

void square(float x0, float y0, float x1, float y1, float z) {
    glBegin(GL_QUADS);
    glVertex3f(x0, y0, z);
    glVertex3f(x1, y0, z);
    glVertex3f(x1, y1, z);
    glVertex3f(x0, y1, z);
    glEnd();
}

// Unlit, depth-tested, one model unit per pixel.
void setUpFlatView(Fl_Gl_Window& view) {
    glViewport(0, 0, view.pixel_w(), view.pixel_h());
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 1);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, view.w(), 0, view.h(), -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// A view with a static backdrop and one moving square, unlit, one model unit per pixel. The
// backdrop is a coloured band with a near strip across it; the moving square passes behind the
// strip, and takes the colour that the previous frame left current unless it has its own.
class LayerView : public Fl_Gl_Window {
  public:
    LayerView(int w, int h) : Fl_Gl_Window(0, 0, w, h) {
        staticLayer.addPiece(
            "backdrop", [this](LayerKey& key) { key.add(band[0]).add(band[1]).add(band[2]); },
            [this] {
                glColor3f(band[0], band[1], band[2]);
                square(0, 0, static_cast<float>(this->w()), 60, -5);
                glColor3f(0, 0, 1);
                square(50, 0, 60, 60, 5); // in front of the moving square
                glColor3f(0.5f, 0, 0.5f); // left current for the next frame
            });
    }

    void draw() override {
        setUpFlatView(*this);
        staticLayer.frame(*this, [this] {
            if (movingHasColour) glColor3f(1, 1, 1);
            square(movingX, 20, movingX + 20, 40, 0);
        });
    }

    float band[3] = {0, 0.5f, 0};
    float movingX = 10;
    bool movingHasColour = true;
    StaticLayer staticLayer;
};

struct Shown {
    Shown() : window(new Fl_Window(200, 100)), view(new LayerView(200, 100)) {
        window->end();
        window->resizable(view);
        showAndWait(window.get());
    }
    ~Shown() {
        window->hide();
        StaticLayer::setEnabled(true);
    }
    std::unique_ptr<Fl_Window> window;
    LayerView* view; // owned by the window
};

TEST(StaticLayer, CopiesTheBackdropWhileOnlyTheMovingPartChanges) {
    Shown shown;
    LayerView& v = *shown.view;
    std::vector<ViewState> states;
    for (float x : {10.0f, 30.0f, 45.0f, 70.0f, 120.0f})
        states.push_back({"moving square at " + std::to_string(x), [&v, x] { v.movingX = x; }});
    expectCachedFramesMatchFullDraws(v, states, 1);

    // The copy carries the depth: the strip still hides the square behind it.
    v.movingX = 45;
    Pixels p = renderView(v);
    EXPECT_EQ(p.count(50, 60, 10, 20, {0, 0, 255}, 0), 10 * 20) << "the near strip in front of the square";
    EXPECT_EQ(p.count(45, 60, 5, 20, {255, 255, 255}, 0), 5 * 20) << "the square left of the strip";
    EXPECT_EQ(p.count(60, 60, 5, 20, {255, 255, 255}, 0), 5 * 20) << "the square right of the strip";
}

TEST(StaticLayer, MovingPartFindsTheColourThePreviousFrameLeft) {
    Shown shown;
    LayerView& v = *shown.view;
    v.movingHasColour = false;
    std::vector<ViewState> states;
    for (float x : {10.0f, 70.0f, 120.0f})
        states.push_back({"uncoloured square at " + std::to_string(x), [&v, x] {
                              v.movingX = x;
                              v.band[0] = 0;
                          }});
    // A new backdrop colour: the square drawn before it still takes the colour left before.
    states.push_back({"new band colour", [&v] { v.band[0] = 1; }});
    expectCachedFramesMatchFullDraws(v, states, 2);
    Pixels p = renderView(v);
    EXPECT_EQ(p.count(120, 60, 20, 20, {128, 0, 128}, 1), 20 * 20) << "the square in the colour left current";
}

// Each change that makes the stored backdrop stale: the next frame renders it again and shows the
// same picture as a full draw.
TEST(StaticLayer, RendersTheBackdropAgainWhenWhatItShowsChanges) {
    struct Case {
        const char* name;
        std::function<void(Shown&)> change;
    };
    const Case cases[] = {
        {"key", [](Shown& s) { s.view->band[2] = 1; }},
        {"resize",
         [](Shown& s) {
             s.window->size(260, 120);
             Fl::check();
         }},
        {"new context after hide and show",
         [](Shown& s) {
             s.window->hide();
             Fl::check();
             showAndWait(s.window.get());
         }},
    };
    for (const Case& c : cases) {
        Shown shown;
        LayerView& v = *shown.view;
        renderView(v);
        const int before = v.staticLayer.staticDraws();
        renderView(v);
        EXPECT_EQ(v.staticLayer.staticDraws(), before) << c.name << ": unchanged backdrop copied";

        c.change(shown);
        Pixels cached = renderView(v);
        EXPECT_GT(v.staticLayer.staticDraws(), before) << c.name;
        EXPECT_TRUE(v.staticLayer.lastFrameCached()) << c.name;
        StaticLayer::setEnabled(false);
        renderView(v);
        Pixels full = renderView(v);
        StaticLayer::setEnabled(true);
        EXPECT_EQ(cached.width, v.w()) << c.name;
        EXPECT_EQ(differingPixels(full, cached), 0) << c.name;
        EXPECT_EQ(cached.count(0, v.h() - 60, v.w(), 20, {0, 0, 0}, 0), 0) << c.name << ": band across the view";
    }
}

// Where the back buffer keeps the last frame, a frame copies back only the tiles under the previous
// moving square; elsewhere, or with partial copies off, the whole backdrop.
TEST(StaticLayer, CopiesBackOnlyTheTilesThePreviousMovingPartCovered) {
    Shown shown;
    LayerView& v = *shown.view;
    const DrawnArea::Rect oldSquare{10, 20, 20, 20}, farCorner{176, 84, 24, 16}; // origin bottom left
    for (bool partialCopies : {true, false}) {
        StaticLayer::setPartialCopies(partialCopies);
        v.movingX = 10;
        renderView(v);
        renderView(v);
        v.movingX = 120;
        renderView(v);
        if (partialCopies && !v.staticLayer.lastFrameReusedBackBuffer())
            GTEST_SKIP() << "this window system does not say that it keeps the back buffer";
        const DrawnArea& restored = v.staticLayer.lastRestored();
        EXPECT_TRUE(restored.touches(oldSquare)) << partialCopies;
        EXPECT_EQ(restored.whole(), !partialCopies);
        EXPECT_EQ(restored.touches(farCorner), !partialCopies);
    }
    StaticLayer::setPartialCopies(true);
}

// A backdrop of three pieces: a band, and two blocks in one colour. Each has its own key, and a
// square moves over them.
class PiecesView : public Fl_Gl_Window {
  public:
    PiecesView() : Fl_Gl_Window(0, 0, 200, 100) {
        staticLayer.addPiece("band", [this](LayerKey& key) { key.add(bandGreen); },
                             [this] {
                                 glColor3f(0, bandGreen, 0);
                                 square(0, 0, 200, 30, -5);
                             });
        staticLayer.addPiece("first block", [this](LayerKey& key) { key.add(blockRed); },
                             [this] {
                                 glColor3f(blockRed, 0, 1);
                                 square(20, 50, 60, 90, 0);
                             });
        staticLayer.addPiece("second block", [this](LayerKey& key) { key.add(blockRed).add(blockX); },
                             [this] {
                                 glColor3f(blockRed, 0, 1);
                                 square(blockX, 50, blockX + 30, 90, 0);
                             });
    }

    void draw() override {
        setUpFlatView(*this);
        staticLayer.frame(*this, [this] {
            glColor3f(1, 1, 1);
            square(movingX, 10, movingX + 10, 20, 2);
        });
    }

    float bandGreen = 0.5f;
    float blockRed = 1;
    float blockX = 140;
    float movingX = 5;
    StaticLayer staticLayer;
};

TEST(StaticLayer, DrawsAgainOnlyThePiecesThatChanged) {
    std::unique_ptr<Fl_Window> window(new Fl_Window(200, 100));
    auto* view = new PiecesView;
    window->end();
    showAndWait(window.get());
    PiecesView& v = *view;

    std::vector<ViewState> states;
    auto at = [&](const char* name, float moving, float red, float x, float green) {
        states.push_back({name, [&v, moving, red, x, green] {
                              v.movingX = moving;
                              v.blockRed = red;
                              v.blockX = x;
                              v.bandGreen = green;
                          }});
    };
    at("first", 5, 1, 140, 0.5f);
    at("square moves", 40, 1, 140, 0.5f);
    at("colour of both blocks", 60, 0.25f, 140, 0.5f);
    at("second block moves", 60, 0.25f, 100, 0.5f);
    at("band colour under the square", 80, 0.25f, 100, 1);
    const int wholeRenders = v.staticLayer.renders();
    expectCachedFramesMatchFullDraws(v, states, 4);
    EXPECT_EQ(v.staticLayer.renders() - wholeRenders, 1) << "only the first frame renders the whole backdrop";

    // The second block's move draws its old and new places again, and not the first block's.
    at("", 80, 0.25f, 120, 1);
    const int pieceRenders = v.staticLayer.pieceRenders();
    states.back().apply();
    renderView(v);
    EXPECT_EQ(v.staticLayer.pieceRenders() - pieceRenders, 1);
    if (!v.staticLayer.lastFrameReusedBackBuffer())
        GTEST_SKIP() << "this window system does not say that it keeps the back buffer";
    const DrawnArea& redrawn = v.staticLayer.lastRestored();
    EXPECT_TRUE(redrawn.touches({104, 50, 4, 4})) << "old place";
    EXPECT_TRUE(redrawn.touches({144, 50, 4, 4})) << "new place";
    EXPECT_FALSE(redrawn.touches({32, 64, 4, 4})) << "the first block";
    window->hide();
}

// The key check of the test build: a piece drawn with a colour its key leaves out keeps a stale
// picture when only that colour changes. The check draws the static part afresh, names the piece,
// and has the stale picture rendered again; with the colour in the key nothing is reported.
TEST(StaticLayer, KeyCheckNamesAPieceWhoseKeyMissesAnInput) {
    for (bool keyHoldsColour : {true, false}) {
        SCOPED_TRACE(keyHoldsColour ? "complete key" : "key without the colour");
        std::vector<std::string> reports;
        auto previous = StaticLayer::setKeyCheck([&reports](const std::string& report) { reports.push_back(report); });
        std::unique_ptr<Fl_Window> window(new Fl_Window(200, 100));
        auto* view = new PiecesView;
        window->end();
        float plantedBlue = 1;
        view->staticLayer.addPiece(
            "planted block",
            [&](LayerKey& key) {
                if (keyHoldsColour) key.add(plantedBlue);
            },
            [&] {
                glColor3f(1, 1, plantedBlue);
                square(100, 40, 120, 60, 0);
            });
        showAndWait(window.get());
        PiecesView& v = *view;
        renderView(v);
        renderView(v);
        EXPECT_TRUE(reports.empty()) << "nothing changed";

        v.blockX = 120; // a change its key holds, elsewhere
        renderView(v);
        EXPECT_TRUE(reports.empty()) << "the second block's move is in its key";

        plantedBlue = 0;
        const int renders = v.staticLayer.renders();
        renderView(v);
        if (keyHoldsColour) {
            EXPECT_TRUE(reports.empty());
        } else {
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_NE(reports[0].find("\"planted block\""), std::string::npos) << reports[0];
            EXPECT_EQ(reports[0].find("\"first block\""), std::string::npos) << reports[0];
            EXPECT_EQ(reports[0].find("\"band\""), std::string::npos) << reports[0];
            // The stale picture is rendered again, and then matches the full draw.
            Pixels cached = renderView(v);
            EXPECT_EQ(v.staticLayer.renders(), renders + 1);
            StaticLayer::setEnabled(false);
            renderView(v);
            EXPECT_EQ(differingPixels(renderView(v), cached), 0);
            StaticLayer::setEnabled(true);
            EXPECT_EQ(reports.size(), 1u) << "reported once";
        }
        StaticLayer::setKeyCheck(previous);
        window->hide();
    }
}

TEST(StaticLayer, SwitchedOffEveryFrameIsAFullDraw) {
    Shown shown;
    LayerView& v = *shown.view;
    StaticLayer::setEnabled(false);
    const int before = v.staticLayer.staticDraws();
    for (int i = 0; i < 3; ++i) {
        v.band[0] = 0.25f * i;
        renderView(v);
        EXPECT_FALSE(v.staticLayer.lastFrameCached());
    }
    EXPECT_EQ(v.staticLayer.staticDraws(), before);
}

TEST(LayerKey, EqualOnlyForTheSameValuesInTheSameOrder) {
    EXPECT_EQ(LayerKey().add(1).add(2.5f), LayerKey().add(1).add(2.5f));
    EXPECT_NE(LayerKey().add(1).add(2.5f), LayerKey().add(1).add(2.25f));
    EXPECT_NE(LayerKey().add(1).add(2), LayerKey().add(2).add(1));
    EXPECT_NE(LayerKey().add(true), LayerKey().add(true).add(false));
    EXPECT_NE(LayerKey().add(short(1)), LayerKey().add(1));
}

} // namespace
