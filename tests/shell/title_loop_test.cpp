#include "title_fixture.h"

#include <FL/Fl_Button.H>
#include <cmath>

using namespace windowRegistry;

namespace {

// The title loop's step computed independently of the compiler's float conversion: the exact sum
// of the float and the double 0.004 (exact in long double), rounded to 24 significant bits with
// ties to even.
float roundedStep(float position) {
    const long double exact = static_cast<long double>(position) + static_cast<long double>(0.004);
    if (exact == 0) return 0;
    int exponent;
    const long double mantissa = std::frexp(exact, &exponent);
    const float sum = static_cast<float>(std::ldexp(std::nearbyint(std::ldexp(mantissa, 24)), exponent - 24));
    return sum > 10.5f ? -0.5f : sum;
}

int passesUntilWrap(float& position, float (*step)(float)) {
    int passes = 0;
    do {
        position = step(position);
        ++passes;
    } while (position != -0.5f);
    return passes;
}

TEST(TitleScroll, WrapsAtTheFirstValueAboveTenAndAHalf) {
    // 10.496f + 0.004 rounds to exactly 10.5, which is not above 10.5 and stays for one more pass.
    EXPECT_EQ(advanceScroll(10.496f), 10.5f);
    EXPECT_EQ(advanceScroll(10.5f), -0.5f);
    EXPECT_EQ(advanceScroll(-0.5f), roundedStep(-0.5f));
    EXPECT_GT(advanceScroll(-0.5f), -0.5f);
}

// The sum is rounded to a float at every pass, so the steps are not exactly 0.004 and the cycles
// are not exactly 6.5 / 0.004 and 11 / 0.004 passes long.
TEST(TitleScroll, CyclesHaveThePassCountsOfFloatSteps) {
    float expected = 4.0f;
    const int firstExpected = passesUntilWrap(expected, roundedStep);
    const int laterExpected = passesUntilWrap(expected, roundedStep);
    EXPECT_NEAR(firstExpected, 1625, 2);
    EXPECT_NEAR(laterExpected, 2750, 2);

    float position = 4.0f;
    EXPECT_EQ(passesUntilWrap(position, advanceScroll), firstExpected);
    for (int cycle = 0; cycle < 3; ++cycle)
        EXPECT_EQ(passesUntilWrap(position, advanceScroll), laterExpected);

    // Pass by pass over a whole cycle, too.
    float a = -0.5f, b = -0.5f;
    for (int i = 0; i < laterExpected; ++i) {
        a = advanceScroll(a);
        b = roundedStep(b);
        ASSERT_EQ(a, b) << "pass " << i;
    }
}

class TitleLoop : public TitleTest {
  protected:
    // Runs the title loop on a freshly built title screen; at frame `frame` the event pass runs
    // `action` (as a click or a close would). Returns the number of frames run and records the
    // scroll position each frame saw.
    int runUntil(int frame, void (*action)()) {
        buildTitleScreen();
        EXPECT_TRUE(titleWindow->shown());
        static void (*pending)() = nullptr;
        pending = action;
        int frames = 0;
        seen.clear();
        framePacing::setObserver([&] {
            ++frames;
            seen.push_back(aboutScroller->scrollPosition);
            if (frames == frame - 1) Fl::add_timeout(0, [](void*) { pending(); });
            if (frames > 10 * frame) titleWindow->runningFlag = false; // a loop that did not end
        });
        runTitleLoop();
        framePacing::setObserver(nullptr);
        return frames;
    }

    void expectEverythingHidden() {
        EXPECT_FALSE(titleWindow->shown());
        EXPECT_FALSE(aboutScroller->shown());
        EXPECT_FALSE(anyWindowShown());
        EXPECT_EQ(Fl::first_window(), nullptr);
        if (!Fl::first_window()) Fl::run(); // returns at once, as at the end of the program
    }

    std::vector<float> seen;
};

TEST_F(TitleLoop, ExitEndsTheLoopAfterCompletingItsPass) {
    const int frames = runUntil(6, [] { titleWindow->exitButton->do_callback(); });
    EXPECT_EQ(frames, 6);
    EXPECT_FALSE(titleWindow->runningFlag);
    expectEverythingHidden();

    // Each frame saw the position of the passes before it; the pass that ran "Exit" still advanced.
    float position = 4.0f;
    for (float value : seen) {
        EXPECT_EQ(value, position);
        position = advanceScroll(position);
    }
    EXPECT_EQ(aboutScroller->scrollPosition, position);
}

// The window manager's close runs the window's default callback, which only hides the window.
TEST_F(TitleLoop, WindowManagerCloseEndsTheLoop) {
    const int frames = runUntil(4, [] { titleWindow->do_callback(); });
    EXPECT_EQ(frames, 4);
    EXPECT_TRUE(titleWindow->runningFlag); // the close does not touch the flag
    expectEverythingHidden();
}

} // namespace
