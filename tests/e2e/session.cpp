/*
 * Runs one scenario's program and acts on its windows as a user would, finding them by process and
 * title. Waiting is done by polling through waitUntil, and a failed expectation leaves as a thrown
 * Failure. Windows are looked up afresh for each action, and areas passed in are relative to the
 * window, then shifted by its position on screen.
 */
#include "session.h"

#include "layout.h"

#include <cstdio>
#include <thread>

Session::Session(const Options& o, std::string n) : options(o), name(std::move(n)) {}

ProgramRun& Session::start(const std::vector<std::string>& arguments) {
    // The new run is constructed before the assignment destroys any previous one, after which
    // references returned by an earlier start() are dangling.
    run = std::make_unique<ProgramRun>(options.program, options.assets, arguments);
    return *run;
}

ProgramRun& Session::program() {
    if (!run) throw Failure("the program was not started");
    return *run;
}

void Session::waitUntil(const std::string& what, double seconds, const std::function<bool()>& done,
                        bool programMayEnd) {
    const double deadline = nowSeconds() + seconds;
    for (;;) {
        // Tested before the process state and the deadline, so a condition that already holds
        // succeeds even if the program has just ended or no time is left.
        if (done()) return;
        if (!programMayEnd && run && !run->running())
            throw Failure("while waiting for " + what + ", the program " + run->howItEnded());
        if (nowSeconds() > deadline)
            throw Failure("timed out after " + std::to_string(seconds) + " s waiting for " + what);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

Window Session::window(const std::string& title) const {
    return run ? x.findShown(run->pid(), title) : 0;
}

Window Session::waitForWindow(const std::string& title, double seconds) {
    Window found = 0;
    waitUntil("the window \"" + title + "\"", seconds, [&] { return (found = window(title)) != 0; });
    return found;
}

void Session::waitForWindowGone(const std::string& title, double seconds) {
    // The program may end here, since its exit also removes the window.
    waitUntil(
        "the window \"" + title + "\" to disappear", seconds, [&] { return window(title) == 0; }, true);
}

Screenshot Session::shot(const std::string& title) const {
    Window w = window(title);
    if (!w) throw Failure("no window \"" + title + "\" to take a screenshot of");
    return x.grab(x.geometry(w));
}

void Session::click(const std::string& title, Rect area) {
    Window w = window(title);
    if (!w) throw Failure("no window \"" + title + "\" to click in");
    const Rect g = x.geometry(w);
    // Aims at the centre: a window at x = 100 with an area at x = 20, 50 wide, is clicked at 100 +
    // 20 + 25 = 145.
    x.click(g.x + area.x + area.w / 2, g.y + area.y + area.h / 2);
}

void Session::closeByWindowManager(const std::string& title) {
    Window w = window(title);
    if (!w) throw Failure("no window \"" + title + "\" to close");
    x.closeWindow(w);
}

bool Session::titleFrameShown() const {
    Window w = window(layout::titleWindow);
    if (!w) return false;
    const Screenshot s = x.grab(x.geometry(w));
    return s.count(layout::title::quantumLabel, layout::title::green) > 500 &&
           s.lit(layout::title::scroller, 128) > 200;
}

void Session::waitForTitleFrame(double seconds) {
    // Each of the two waits gets the full time, so together they can take twice `seconds`.
    waitForWindow(layout::titleWindow, seconds);
    waitUntil("the first frame of the title screen", seconds, [&] { return titleFrameShown(); });
}

// Paints magenta over the area and watches for the program to draw over it. A window that is
// missing, or goes away meanwhile, counts as repainted, so false means it stayed up with magenta
// left. The area must hold no pure magenta of the program's own, as a single such pixel keeps the
// count above zero.
bool Session::repaints(const std::string& title, Rect area, double seconds) {
    Window w = window(title);
    if (!w) return true; // nothing of it to cover
    const Rect g = x.geometry(w);
    // The same area in screen coordinates, for grabbing; paintAndExpose takes it relative to the
    // window.
    const Rect cover{g.x + area.x, g.y + area.y, area.w, area.h};
    constexpr Colour magenta{255, 0, 255};
    x.paintAndExpose(w, area, 0xff00ff);
    const double deadline = nowSeconds() + seconds;
    do {
        if (x.grab(cover).count({0, 0, cover.w, cover.h}, magenta, 0) == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (nowSeconds() < deadline && window(title));
    return !window(title);
}

void Session::expectCleanEnd(double seconds) {
    // program() throws if nothing was started, so `run` is set when it is used below.
    if (!program().waitForEnd(seconds)) {
        saveScreen("still-running");
        throw Failure("the program did not end within " + std::to_string(seconds) + " s");
    }
    if (!run->endedCleanly()) throw Failure("the program " + run->howItEnded() + ", expected status 0");
}

std::string Session::saveScreen(const std::string& suffix) const {
    Display* d = x.display();
    const Screenshot s =
        x.grab({0, 0, DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))});
    const std::string path = options.artifacts + "/" + name + "-" + suffix + ".ppm";
    s.savePpm(path);
    return path;
}

void check(bool condition, const std::string& message) {
    if (!condition) throw Failure(message);
}

void report(const std::string& figure, double value, const std::string& unit, const std::string& bound) {
    std::printf("FIGURE %s: %.3f %s (bound %s)\n", figure.c_str(), value, unit.c_str(), bound.c_str());
    // Standard output is usually buffered when it goes to a pipe or file; flushing passes the
    // figure on at once.
    std::fflush(stdout);
}
