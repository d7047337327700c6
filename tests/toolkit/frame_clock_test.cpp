#include "support/gl_probe.h"
#include "toolkit/frame_clock.h"

#include <FL/Fl.H>
#include <FL/Fl_Light_Button.H>
#include <FL/gl.h>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

class CountingView : public Fl_Gl_Window {
  public:
    CountingView(int w, int h) : Fl_Gl_Window(0, 0, w, h) {}
    void draw() override {
        glClear(GL_COLOR_BUFFER_BIT);
        ++draws;
    }
    int draws = 0;
};

class FrameClock : public testing::Test {
  protected:
    void SetUp() override { hideAll(); }
    void TearDown() override {
        framePacing::setObserver(nullptr);
        framePacing::setEnabled(false);
        hideAll();
    }
    static void hideAll() {
        while (Fl_Window* w = Fl::first_window())
            w->hide();
        Fl::check();
    }
};

// Each frame redraws its views and handles events before the observer sees it, exactly once.
TEST_F(FrameClock, ObserverSeesEveryFrameAfterItsRedraw) {
    auto window = std::make_unique<Fl_Window>(120, 80);
    auto* view = new CountingView(120, 80);
    window->end();
    showAndWait(window.get());
    const int drawsBefore = view->draws;

    int frames = 0;
    bool drawnEachTime = true;
    framePacing::setObserver([&] {
        ++frames;
        drawnEachTime = drawnEachTime && view->draws == drawsBefore + frames;
    });
    for (int i = 0; i < 30; ++i)
        runFrame({view});
    EXPECT_EQ(frames, 30);
    EXPECT_TRUE(drawnEachTime);
    EXPECT_EQ(view->draws, drawsBefore + 30);
    window->hide();
}

// With nothing shown there is nothing to pace: 120 frames must not take two seconds.
TEST_F(FrameClock, PacingNeverWaitsWithNoWindowShown) {
    ASSERT_FALSE(anyWindowShown());
    framePacing::setEnabled(true);
    int frames = 0;
    framePacing::setObserver([&] { ++frames; });
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 120; ++i)
        runFrame({});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(frames, 120);
    EXPECT_LT(seconds, 0.5);
}

// With pacing on and a window shown, frames follow one another at 60 a second: from the first
// frame to the last takes at least the frames' periods, plus any time a slow frame lost, since a
// late frame starts a new schedule instead of catching up. The upper bound is loose; the bench
// holds the tight figure.
TEST_F(FrameClock, PacedFramesTakeTheirTimeAtSixtyASecond) {
    using clock = std::chrono::steady_clock;
    auto window = std::make_unique<Fl_Window>(120, 80);
    auto* view = new CountingView(120, 80);
    window->end();
    showAndWait(window.get());
    framePacing::setEnabled(true);

    const struct {
        const char* name;
        int slowFrame;      // 0: none
        double slowSeconds; // how long that frame's work takes
    } cases[] = {{"steady", 0, 0}, {"one slow frame", 10, 0.1}};
    constexpr int frames = 60;
    const double period = 1.0 / framePacing::framesPerSecond;
    for (const auto& c : cases) {
        int frame = 0;
        clock::time_point first, last;
        framePacing::setObserver([&] {
            last = clock::now();
            if (++frame == 1) first = last;
            if (frame == c.slowFrame) std::this_thread::sleep_for(std::chrono::duration<double>(c.slowSeconds));
        });
        for (int i = 0; i < frames; ++i)
            runFrame({view});
        const double seconds = std::chrono::duration<double>(last - first).count();
        EXPECT_EQ(frame, frames) << c.name;
        EXPECT_GE(seconds, c.slowSeconds + (frames - 3) * period) << c.name;
        EXPECT_LT(seconds, c.slowSeconds + 3.0 * frames * period) << c.name;
    }
    window->hide();
}

TEST_F(FrameClock, AnyWindowShownIgnoresSubwindowsOfHiddenWindows) {
    auto window = std::make_unique<Fl_Window>(120, 80);
    auto* view = new CountingView(60, 40);
    window->end();
    EXPECT_FALSE(anyWindowShown());
    showAndWait(window.get());
    EXPECT_TRUE(anyWindowShown());
    window->hide();
    EXPECT_TRUE(view->visible()); // the toolkit keeps the child's flag
    EXPECT_FALSE(anyWindowShown());
}

Fl_Light_Button* stopButton;
Fl_Window* stopWindow;
bool nestedReturned;

// The toolkit runs timeouts at the start of a wait and then blocks for events; a change made in a
// timeout is followed by a short one, so that the wait returns as it would after the user's click.
void wakeWait() {
    Fl::add_timeout(0.001, [](void*) {});
}

// "Stop" holds its caller while lit; the same button's callback running again inside the wait waits
// too, and both end when the light goes out.
TEST_F(FrameClock, WaitWhileLitHoldsUntilTheLightGoesOut) {
    auto window = std::make_unique<Fl_Window>(120, 80);
    stopWindow = window.get();
    stopButton = new Fl_Light_Button(10, 10, 80, 30, "Stop");
    window->end();
    showAndWait(window.get());

    stopButton->value(0);
    waitWhileLit(stopButton, stopWindow); // not lit: returns at once

    stopButton->value(1);
    nestedReturned = false;
    Fl::add_timeout(0.02, [](void*) {
        waitWhileLit(stopButton, stopWindow);
        nestedReturned = true;
    });
    Fl::add_timeout(0.1, [](void*) {
        stopButton->value(0);
        wakeWait();
    });
    waitWhileLit(stopButton, stopWindow);
    EXPECT_TRUE(nestedReturned);
    EXPECT_EQ(stopButton->value(), 0);

    // Hiding the window ends the wait too, lit or not.
    stopButton->value(1);
    Fl::add_timeout(0.02, [](void*) {
        stopWindow->hide();
        wakeWait();
    });
    waitWhileLit(stopButton, stopWindow);
    EXPECT_EQ(stopButton->value(), 1);
}

} // namespace
