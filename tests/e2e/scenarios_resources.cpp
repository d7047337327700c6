#include "layout.h"
#include "scenarios.h"

#include <algorithm>
#include <csignal>
#include <thread>
#include <vector>

using namespace layout;

namespace {

void sleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// CPU the process uses over `seconds` of wall time, as a fraction of one core.
double cpuShare(ProgramRun& run, double seconds) {
    const double cpu0 = run.cpuSeconds(), t0 = nowSeconds();
    sleepFor(seconds);
    return (run.cpuSeconds() - cpu0) / (nowSeconds() - t0);
}

} // namespace

// The driver's own check: the cover-and-repaint probe that the random-input run uses to tell a live
// program from a hung one must see the difference.
void livenessProbe(Session& s) {
    s.start();
    goToMenu(s);
    const Rect area{450, 300, 100, 100};
    check(s.repaints(menuWindow, area, 3), "the idle menu did not repaint an uncovered area");
    s.program().signal(SIGSTOP);
    const bool repaintedWhileStopped = s.repaints(menuWindow, area, 0.5);
    s.program().signal(SIGCONT);
    check(!repaintedWhileStopped, "the probe saw a repaint from a stopped process: it cannot detect a hang");
    s.waitUntil("the repaint after the process continued", 3, [&] {
        return s.shot(menuWindow).count(area, {255, 0, 255}, 0) == 0;
    });
    s.closeByWindowManager(menuWindow);
    s.expectCleanEnd(5);
}

// Only a hang or a gross regression fails this bound: a loaded machine takes several times longer
// than an idle one. The figure is a benchmark, which `make bench` prints beside its 0.5 s goal.
void startupTime(Session& s) {
    constexpr double bound = 5;
    std::vector<double> times;
    for (int i = 0; i < 3; ++i) {
        ProgramRun& run = s.start();
        double seen = 0;
        s.waitUntil("the first title frame", 10, [&] {
            if (!s.titleFrameShown()) return false;
            seen = run.secondsSinceStart();
            return true;
        });
        times.push_back(seen);
        s.click(titleWindow, title::exit);
        s.expectCleanEnd(5);
    }
    std::sort(times.begin(), times.end());
    report("startup to first title frame (median of 3)", times[1], "s", "< 5");
    check(times[1] < bound, "the first title frame took " + std::to_string(times[1]) + " s");
}

void idleCpuOnMenu(Session& s) {
    ProgramRun& run = s.start();
    goToMenu(s);
    sleepFor(1);
    const double share = cpuShare(run, 5);
    report("CPU idle on the menu over 5 s", share * 100, "% of a core", "< 2");
    check(share < 0.02, "the idle menu used " + std::to_string(share * 100) + " % of a core");
    s.click(menuWindow, menu::exit);
    s.expectCleanEnd(5);
}
