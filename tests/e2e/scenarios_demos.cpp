#include "replica.h"
#include "scenarios.h"

#include <algorithm>
#include <FL/Fl_Value_Slider.H>
#include <X11/keysym.h>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <thread>

using namespace layout;

namespace {

void sleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// "Start" is active (a run may begin) when it shows its own green, colour 61; inactive it is pale.
bool startActive(const Screenshot& shot, const Demo& demo) {
    return shot.count(demo.start, {0, 182, 0}, 30) > demo.start.w * demo.start.h / 3;
}

// The red light of "Stop".
int stopLight(const Screenshot& shot, const Demo& demo) {
    return shot.count(demo.stop, {255, 0, 0}, 40);
}

int sceneDifference(const Screenshot& a, const Screenshot& b, const Demo& demo) {
    return a.differing(b, demo.scene, 8);
}

void waitForSceneToMove(Session& s, const Demo& demo, double seconds) {
    const Screenshot before = s.shot(demo.title);
    s.waitUntil(std::string("the animation in \"") + demo.title + "\"", seconds,
                [&] { return sceneDifference(before, s.shot(demo.title), demo) > 30; });
}

void startRun(Session& s, const Demo& demo) {
    s.click(demo.title, demo.start);
    s.waitUntil("\"Start\" to go inactive while the run lasts", 5,
                [&] { return !startActive(s.shot(demo.title), demo); });
}

void switchStop(Session& s, const Demo& demo, bool on) {
    s.click(demo.title, demo.stop);
    s.waitUntil(on ? "the light of \"Stop\"" : "\"Stop\" to go dark", 5,
                [&] { return (stopLight(s.shot(demo.title), demo) > 40) == on; });
}

// CPU the process uses over `seconds`, as a fraction of one core.
double cpuShare(ProgramRun& run, double seconds) {
    const double cpu0 = run.cpuSeconds(), t0 = nowSeconds();
    sleepFor(seconds);
    return (run.cpuSeconds() - cpu0) / (nowSeconds() - t0);
}

// The BB84 speed slider dragged past one end: 0 or 1. A press on the track moves the knob there.
void dragSpeedTo(Session& s, bool full) {
    const Rect slider{891, 500, 120, 30};
    const Rect g = s.x.geometry(s.window(bb84.title));
    const int y = g.y + slider.y + slider.h / 2;
    const int from = g.x + slider.x + 70, to = full ? g.x + slider.x + slider.w + 80 : g.x + slider.x - 80;
    s.x.moveTo(from, y);
    sleepFor(0.02);
    s.x.press();
    for (int i = 1; i <= 10; ++i) {
        s.x.moveTo(from + (to - from) * i / 10, y);
        sleepFor(0.015);
    }
    s.x.release();

    // Confirmed by the value box of a slider drawn at that value ("0.00" or "1.00"); the program's slider
    // carries the keyboard focus marks, the replica's does not.
    Replica replica(s.x, slider, 239);
    auto* expected = new Fl_Value_Slider(slider.x, slider.y, slider.w, slider.h, "Speed");
    expected->type(FL_HOR_NICE_SLIDER);
    expected->color(3);
    expected->labelfont(FL_TIMES_BOLD);
    expected->labelsize(20);
    expected->value(full ? 1.0 : 0.0);
    replica.add(expected);
    const Screenshot drawn = replica.grab();
    // Inside the frame the keyboard focus draws round the slider the drag pressed.
    const Rect valueBox{slider.x + 5, slider.y + 5, 26, slider.h - 10};
    s.waitUntil(full ? "the speed slider at 1" : "the speed slider at 0", 5, [&] {
        return differingPixels(s.shot(bb84.title), valueBox, drawn,
                               {valueBox.x - slider.x, valueBox.y - slider.y, valueBox.w, valueBox.h}) == 0;
    });
}

} // namespace

// Every demonstration: opened, "Start", "Stop" on and off, "Return", opened again in its initial state,
// "Return"; then the menu's "Exit" ends the program, also with a series still running unseen.
void tourOf(Session& s, const std::vector<const Demo*>& demos) {
    s.start();
    goToMenu(s);
    for (const Demo* demo : demos) {
        openDemo(s, *demo);
        const Screenshot fresh = s.shot(demo->title);
        check(startActive(fresh, *demo),
              std::string("\"Start\" is not active in a new \"") + demo->title + "\"");
        check(stopLight(fresh, *demo) < 40, "\"Stop\" is lit in a new window");
        startRun(s, *demo);
        waitForSceneToMove(s, *demo, 5);
        switchStop(s, *demo, true);
        sleepFor(0.2);
        const Screenshot held = s.shot(demo->title);
        sleepFor(0.7);
        check(sceneDifference(held, s.shot(demo->title), *demo) == 0,
              "the run went on while \"Stop\" was lit");
        check(s.repaints(demo->title, demo->plainArea, 5),
              "the window stopped repainting while \"Stop\" was lit");
        switchStop(s, *demo, false);
        waitForSceneToMove(s, *demo, 5);
        returnToMenu(s, *demo);

        openDemo(s, *demo);
        sleepFor(0.3);
        const int changed = s.shot(demo->title).differing(fresh, {0, 0, 1024, 768}, 8);
        check(changed < 50, std::string("\"") + demo->title + "\" opened again differs from a new one in " +
                                std::to_string(changed) + " pixels");
        returnToMenu(s, *demo);
    }
    s.click(menuWindow, menu::exit);
    s.expectCleanEnd(20);
}

void tourOfOne(Session& s, const Demo& demo) {
    tourOf(s, {&demo});
}
void tourAll(Session& s) {
    tourOf(s, {&bell, &teleport, &bb84});
}

// CPU while "Stop" holds a run: the pause waits for events instead of spinning.
void cpuWhileStopped(Session& s, const Demo& demo) {
    ProgramRun& run = s.start();
    goToMenu(s);
    openDemo(s, demo);
    startRun(s, demo);
    switchStop(s, demo, true);
    sleepFor(0.5);
    const double share = cpuShare(run, 5);
    report(std::string("CPU while \"Stop\" is lit in ") + demo.name + " over 5 s", share * 100, "% of a core",
           "< 2");
    check(share < 0.02, "a run held by \"Stop\" used " + std::to_string(share * 100) + " % of a core");
    switchStop(s, demo, false);
    returnToMenu(s, demo);
    s.click(menuWindow, menu::exit);
    s.expectCleanEnd(20);
}

// CPU while an animation runs (BB84 at full speed), measured over 5 s from /proc: a figure for
// `make bench`, not a check, since the machine's load moves it.
void cpuWhileRunning(Session& s, const Demo& demo) {
    ProgramRun& run = s.start();
    goToMenu(s);
    openDemo(s, demo);
    if (&demo == &bb84) dragSpeedTo(s, true);
    startRun(s, demo);
    sleepFor(0.3);
    const double share = cpuShare(run, 5);
    const bool stillRunning = !startActive(s.shot(demo.title), demo);
    report(std::string("CPU while the animation of ") + demo.name + " runs, over 5 s" +
               (stillRunning ? "" : " (the run ended within them)"),
           share * 100, "% of a core", "<= 10");
    returnToMenu(s, demo);
    s.click(menuWindow, menu::exit);
    s.expectCleanEnd(20);
}

// Opening and returning 50 times: the hidden windows must not pile up memory.
void memoryCycles(Session& s, const Demo& demo) {
    ProgramRun& run = s.start();
    goToMenu(s);
    long first = 0;
    for (int cycle = 1; cycle <= 50; ++cycle) {
        openDemo(s, demo);
        returnToMenu(s, demo);
        if (cycle == 1) first = run.residentKb();
    }
    const long last = run.residentKb();
    report(std::string("resident memory growth over 50 openings of ") + demo.name, (last - first) / 1024.0,
           "MB", "< 20");
    std::printf("resident memory after cycle 1: %.1f MB, after cycle 50: %.1f MB\n", first / 1024.0,
                last / 1024.0);
    check(last - first < 20 * 1024,
          "resident memory grew by " + std::to_string((last - first) / 1024) + " MB");
    s.click(menuWindow, menu::exit);
    s.expectCleanEnd(20);
}

namespace {

// The six legend colours of the teleportation view by their hue, as the presets 0-5 give them: red, cyan,
// yellow, green, magenta, brown. -1 for pixels without a clear colour.
int presetByHue(Colour c) {
    const int high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    if (high - low < 60) return -1;
    double hue;
    if (high == c.r)
        hue = 60.0 * (c.g - c.b) / (high - low);
    else if (high == c.g)
        hue = 120.0 + 60.0 * (c.b - c.r) / (high - low);
    else
        hue = 240.0 + 60.0 * (c.r - c.g) / (high - low);
    if (hue < 0) hue += 360;
    if (hue < 15 || hue >= 345) return 0;
    if (hue < 45) return 5;
    if (hue < 90) return 2;
    if (hue < 150) return 3;
    if (hue < 210) return 1;
    if (hue >= 270 && hue < 345) return 4;
    return -1;
}

bool orangeKeyPixel(Colour c) {
    return c.r > 180 && c.g > 130 && c.g < 220 && c.b < 90;
}
// The light grey of a compared bit and of the line struck through it.
bool comparedKeyPixel(Colour c) {
    return c.r > 130 && c.r < 210 && std::abs(c.r - c.g) < 16 && std::abs(c.g - c.b) < 16;
}
bool gridPixel(Colour c) {
    return c.g > c.r + 40 && c.g > c.b + 40;
}

} // namespace

// A full teleportation: the angle box shows one of the six angles, and the teleported state leaves Bob's
// station as an arrow in the colour of that angle's spoke.
void teleportFullRun(Session& s) {
    s.start();
    goToMenu(s);
    openDemo(s, teleport);
    const Screenshot fresh = s.shot(teleport.title);
    startRun(s, teleport);
    s.waitUntil("the end of the run", 60, [&] { return startActive(s.shot(teleport.title), teleport); });
    sleepFor(0.2);
    const Screenshot final = s.shot(teleport.title);

    const Rect angleBox{325, 696, 70, 35};
    const BoxStyle angleStyle{FL_PLASTIC_UP_BOX, 2, FL_HELVETICA_BOLD, 32, FL_BLACK};
    NumberReader reader(s.x, angleStyle, angleBox.w, angleBox.h, 113);
    const long angle = reader.read(final, angleBox);
    Replica drawn(s.x, angleBox, 113);
    drawn.add(angleBox, std::to_string(angle), angleStyle);
    check(angle >= 0 && differingPixels(final, angleBox, drawn.grab(), {0, 0, angleBox.w, angleBox.h}) == 0,
          "cannot read the polarization angle");
    std::printf("polarization angle %ld\n", angle);
    check(angle % 30 == 0 && angle <= 150, "the angle " + std::to_string(angle) + " is not k x 30, k 0-5");

    // Where the teleported-state arrow stands at the end, right of Bob's station.
    const Rect output{722, 314, 120, 82};
    int byPreset[6] = {0, 0, 0, 0, 0, 0};
    for (int y = output.y; y < output.y + output.h; ++y)
        for (int x = output.x; x < output.x + output.w; ++x) {
            const Colour c = final.at(x, y), before = fresh.at(x, y);
            if (std::abs(c.r - before.r) + std::abs(c.g - before.g) + std::abs(c.b - before.b) < 60) continue;
            const int preset = presetByHue(c);
            if (preset >= 0) ++byPreset[preset];
        }
    const int k = static_cast<int>(angle / 30);
    int others = 0;
    for (int i = 0; i < 6; ++i)
        if (i != k) others = std::max(others, byPreset[i]);
    std::printf("output arrow pixels in spoke %d's colour: %d (most of another colour: %d)\n", k, byPreset[k],
                others);
    check(byPreset[k] >= 30 && byPreset[k] > 3 * others,
          "the arrow leaving Bob's station is not in the colour of spoke " + std::to_string(k));

    returnToMenu(s, teleport);
    s.click(menuWindow, menu::exit);
    s.expectCleanEnd(10);
}

// A full BB84 run at full speed: the key rows of both panels end with the same orange key and the same
// compared bits struck through in grey, and nothing else.
void bb84FullRun(Session& s) {
    s.start();
    goToMenu(s);
    openDemo(s, bb84);
    dragSpeedTo(s, true);
    startRun(s, bb84);
    s.waitUntil("the end of the protocol run", 150, [&] { return startActive(s.shot(bb84.title), bb84); });
    sleepFor(0.2);
    const Screenshot final = s.shot(bb84.title);

    // The key rows, inside the tables' frames; panel B's lies one panel height lower.
    const Rect keyA{76, 182, 928, 32};
    int orangeA = 0, comparedA = 0, strayA = 0;
    for (int y = keyA.y; y < keyA.y + keyA.h; ++y)
        for (int x = keyA.x; x < keyA.x + keyA.w; ++x) {
            const Colour c = final.at(x, y);
            if (orangeKeyPixel(c))
                ++orangeA;
            else if (comparedKeyPixel(c))
                ++comparedA;
            else if (std::max({c.r, c.g, c.b}) > 60 && !gridPixel(c)) // discarded cells are black
                ++strayA;
        }
    check(orangeA > 0, "panel A shows no orange key");
    check(comparedA > 0, "panel A shows no compared bit");
    int bestDy = 0, fewest = 1 << 30;
    for (int dy = 205; dy <= 215; ++dy) {
        int differences = 0;
        for (int y = keyA.y; y < keyA.y + keyA.h; ++y)
            for (int x = keyA.x; x < keyA.x + keyA.w; ++x)
                differences += orangeKeyPixel(final.at(x, y)) != orangeKeyPixel(final.at(x, y + dy));
        if (differences < fewest) fewest = differences, bestDy = dy;
    }
    int keyBits = 0;
    for (int x = keyA.x, inGlyph = 0; x < keyA.x + keyA.w; ++x) {
        bool any = false;
        for (int y = keyA.y; y < keyA.y + keyA.h; ++y)
            any = any || orangeKeyPixel(final.at(x, y));
        if (any && !inGlyph) ++keyBits;
        inGlyph = any;
    }
    // The compared bits stand in the same columns of both panels (the line struck through them may end a
    // pixel or two apart, the panels' heights differing by one).
    auto comparedColumn = [&](int x, int dy) {
        for (int y = keyA.y; y < keyA.y + keyA.h; ++y)
            if (comparedKeyPixel(final.at(x, y + dy))) return true;
        return false;
    };
    auto comparedNear = [&](int x, int dy) {
        for (int near = x - 2; near <= x + 2; ++near)
            if (comparedColumn(near, dy)) return true;
        return false;
    };
    int comparedColumnsApart = 0;
    for (int x = keyA.x; x < keyA.x + keyA.w; ++x)
        comparedColumnsApart += (comparedColumn(x, 0) && !comparedNear(x, bestDy)) ||
                                (comparedColumn(x, bestDy) && !comparedNear(x, 0));
    std::printf("key of %d bits (%d orange pixels, %d of compared bits), panel B %d pixels lower; %d differing, "
                "%d columns of compared bits apart, %d stray pixels\n",
                keyBits, orangeA, comparedA, bestDy, fewest, comparedColumnsApart, strayA);
    check(fewest == 0, "the orange keys of panels A and B differ in " + std::to_string(fewest) + " pixels");
    check(comparedColumnsApart == 0,
          "the compared bits of panels A and B differ in " + std::to_string(comparedColumnsApart) + " columns");
    check(strayA == 0,
          "discarded key cells are still visible in panel A (" + std::to_string(strayA) + " pixels)");
    check(keyBits >= 1 && keyBits <= 32, "a key of " + std::to_string(keyBits) + " bits");

    returnToMenu(s, bb84);
    s.click(menuWindow, menu::exit);
    s.expectCleanEnd(10);
}

// "Stop" lit, then "Return", then the menu's "Exit": the held run must not keep the program alive.
void stoppedThenReturned(Session& s, const Demo& demo) {
    s.start();
    goToMenu(s);
    openDemo(s, demo);
    startRun(s, demo);
    switchStop(s, demo, true);
    returnToMenu(s, demo);
    check(s.repaints(menuWindow, {450, 650, 40, 40}, 5), "the menu does not repaint after \"Return\"");
    s.click(menuWindow, menu::exit);
    s.expectCleanEnd(20);
}

// A Bell series goes on unseen after "Return"; the menu's "Exit" still ends the program.
void unseenBellSeries(Session& s) {
    s.start();
    goToMenu(s);
    openDemo(s, bell);
    startRun(s, bell);
    waitForSceneToMove(s, bell, 5);
    returnToMenu(s, bell);
    check(s.repaints(menuWindow, {450, 650, 40, 40}, 5),
          "the menu does not repaint while the series runs unseen");
    s.click(menuWindow, menu::exit);
    s.expectCleanEnd(20);
}

// BB84 at speed 0, its window closed by the window manager while the photon stands still.
void bb84SpeedZeroClosed(Session& s) {
    s.start();
    goToMenu(s);
    openDemo(s, bb84);
    dragSpeedTo(s, false);
    startRun(s, bb84);
    sleepFor(1);
    s.closeByWindowManager(bb84.title);
    s.waitForWindowGone(bb84.title, 5);
    check(s.repaints(menuWindow, {450, 650, 40, 40}, 5), "the menu does not repaint after BB84 was closed");
    s.click(menuWindow, menu::exit);
    s.expectCleanEnd(20);
}

// The menu closed while a demonstration is shown (and running): the program goes on with that window until
// it too is closed.
void menuClosedFirst(Session& s, const Demo& demo) {
    s.start();
    goToMenu(s);
    openDemo(s, demo);
    startRun(s, demo);
    s.closeByWindowManager(menuWindow);
    s.waitForWindowGone(menuWindow, 5);
    check(s.repaints(demo.title, demo.plainArea, 5),
          std::string("\"") + demo.title + "\" does not repaint after the menu was closed");
    s.closeByWindowManager(demo.title);
    s.expectCleanEnd(20);
}

// A whole stepped teleportation with the keyboard alone: Space on "Go", Tab and Space on the menu's
// teleportation picture, Space on "Steps", Tab to "Start" and Space, then Right (or Space on "Next")
// at each of the nine holds, Escape back to the menu, where Escape ends nothing; Tab to "Exit" and Space.
void teleportSteppedByKeyboard(Session& s) {
    const Rect steps{12, 697, 120, 40}, band{15, 15, 994, 78};
    // Each window as it appears is given the keyboard, as a window manager would; the pointer stays
    // off every window.
    s.x.moveTo(0, 0);
    const auto pointTo = [&](const std::string& title) {
        s.x.focusWindow(s.window(title));
        sleepFor(0.2);
    };
    s.start();
    s.waitForTitleFrame();
    pointTo(titleWindow);
    s.x.tapKey(XK_space); // "Go" holds the focus first
    s.waitForWindow(menuWindow, 5);
    s.waitForWindowGone(titleWindow, 5);
    s.waitUntil("the menu with its three previews", 5, [&] { return menuDrawn(s.shot(menuWindow)); });
    pointTo(menuWindow);
    s.x.tapKey(XK_Tab); // from the Bell picture to teleportation's
    s.x.tapKey(XK_space);
    s.waitForWindow(teleport.title, 5);
    sleepFor(0.5);
    pointTo(teleport.title);

    s.x.tapKey(XK_space); // "Steps", the window's first control
    s.waitUntil("the yellow light of \"Steps\"", 5,
                [&] { return s.shot(teleport.title).count(steps, {255, 255, 0}, 40) > 40; });
    s.x.tapKey(XK_Tab); // "Next" is off: "Stop"
    s.x.tapKey(XK_Tab); // "Start"
    s.x.tapKey(XK_space);
    s.waitUntil("\"Start\" to go inactive while the run lasts", 5,
                [&] { return !startActive(s.shot(teleport.title), teleport); });

    // At each hold the scene stands still with a new caption in the band; a key lets it go on.
    Screenshot lastCaption = s.shot(teleport.title);
    for (int hold = 1; hold <= 9; ++hold) {
        s.waitUntil("hold " + std::to_string(hold), 30, [&] {
            const Screenshot a = s.shot(teleport.title);
            sleepFor(0.4);
            const Screenshot b = s.shot(teleport.title);
            return a.differing(b, {15, 95, 994, 590}, 8) == 0 && b.differing(lastCaption, band, 8) > 100 &&
                   b.count(band, {255, 255, 255}, 40) > 300;
        });
        lastCaption = s.shot(teleport.title);
        s.x.tapKey(hold % 2 ? XK_Right : XK_space);
    }
    s.waitUntil("the end of the run", 30, [&] { return startActive(s.shot(teleport.title), teleport); });
    check(s.shot(teleport.title).differing(lastCaption, band, 8) > 100, "the last step has no caption of its own");

    s.x.tapKey(XK_Escape);
    s.waitForWindowGone(teleport.title, 5);
    pointTo(menuWindow);
    s.x.tapKey(XK_Escape);
    sleepFor(0.5);
    check(s.window(menuWindow) != 0, "Escape on the menu closed it");
    s.x.tapKey(XK_Tab); // teleportation's picture still has the focus: to BB84's, "Projector", then "Exit"
    s.x.tapKey(XK_Tab);
    s.x.tapKey(XK_Tab);
    s.x.tapKey(XK_space);
    s.expectCleanEnd(20);
}

// A teacher's launcher: --demo opens the demonstration straight away, with the menu behind it and no title
// screen; "Return" leads to the menu, whose "Exit" ends the program.
void startedInDemo(Session& s, const Demo& demo) {
    s.start({"--demo", demo.name});
    waitForDemoDrawn(s, demo);
    check(s.window(menuWindow) != 0, std::string("no menu behind \"") + demo.title + "\"");
    check(s.window(titleWindow) == 0, "the title screen was shown");
    s.saveScreen(std::string("started-in-") + demo.name);
    returnToMenu(s, demo);
    check(s.window(titleWindow) == 0, "the title screen came after \"Return\"");
    s.click(menuWindow, menu::exit);
    s.expectCleanEnd(10);
}
