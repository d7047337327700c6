// Random input: clicks, drags, holds, hovering and typing on whichever of the program's windows is
// on top, restarting the program whenever it ends, for a bounded time. The seed is printed first so a
// failing run can be played again (timing still varies between runs).
#include "layout.h"
#include "scenarios.h"

#include <algorithm>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <random>
#include <thread>
#include <vector>

using namespace layout;

namespace {

// Areas are in the window's own coordinates. A weight counts only against the sum for the same
// window: the title window's 6, 1 and 2 give its first target 6 of every 9 weighted picks.
struct Target {
    Rect area;
    int weight;
};

// The rim of a menu frame button, the part that the preview does not cover.
std::vector<Target> frameRims(Rect frame, int weight) {
    // Four strips, 5 pixels deep, that overlap at the corners. Each carries the full weight, so a
    // frame passed with weight 2 counts 8 in all.
    return {{{frame.x, frame.y, frame.w, 5}, weight},
            {{frame.x, frame.y + frame.h - 5, frame.w, 5}, weight},
            {{frame.x, frame.y, 5, frame.h}, weight},
            {{frame.x + frame.w - 5, frame.y, 5, frame.h}, weight}};
}

std::vector<Target> targetsOf(const std::string& title) {
    if (title == titleWindow) return {{title::go, 6}, {title::exit, 1}, {title::scroller, 2}};
    if (title == menuWindow) {
        std::vector<Target> t{
            {menu::exit, 1}, {menu::bellPreview, 1}, {menu::teleportPreview, 1}, {menu::bb84Preview, 1}};
        for (Rect frame : {menu::bellFrame, menu::teleportFrame, menu::bb84Frame})
            for (const Target& rim : frameRims(frame, 2))
                t.push_back(rim);
        // The weights add up to 28: 4 for "Exit" and the previews, 24 for the rims of the three
        // frames.
        return t;
    }
    for (const Demo* demo : allDemos())
        if (title == demo->title)
            return {{demo->start, 4},     {demo->stop, 3},      {demo->returnButton, 2}, {demo->scene, 3},
                    {demo->extras[0], 3}, {demo->extras[1], 3}, {demo->extras[2], 2}};
    // An unknown title gets no targets, and act() then uses the whole window.
    return {};
}

// A place of the window outside every 3D view, where only the window itself paints.
Rect plainArea(const std::string& title) {
    if (title == titleWindow) return {200, 600, 40, 40};
    if (title == menuWindow) return {450, 650, 40, 40};
    for (const Demo* demo : allDemos())
        if (title == demo->title) return demo->plainArea;
    return {0, 0, 0, 0};
}

// Carries out one random action at a time on the window it is given and keeps a record of them.
// Every choice comes from the one generator, so adding, removing or reordering a draw changes all
// that follows for a given seed.
class RandomUser {
  public:
    RandomUser(Session& session, unsigned seed) : s(session), rng(seed) {}

    void act(const XClient::TopLevel& top) {
        const Rect g = s.x.geometry(top.id);
        // Without a width there is nothing to point at. No random number is drawn and nothing is
        // noted, though the caller still counts the action.
        if (g.w == 0) return;
        const std::vector<Target> targets = targetsOf(top.title);
        auto pointIn = [&](Rect r) {
            // uniform() includes both ends, hence the - 1. Braces evaluate from left to right, so
            // x is drawn before y, as a replay of the seed needs.
            return std::pair<int, int>{g.x + r.x + uniform(0, r.w - 1), g.y + r.y + uniform(0, r.h - 1)};
        };
        auto pickTarget = [&]() -> Rect {
            if (targets.empty() || chance(0.2)) return {0, 0, g.w, g.h};
            int total = 0;
            for (const Target& t : targets)
                total += t.weight;
            // Weights 6, 1 and 2 give a pick from 0 to 8. A 7 becomes 1, then 0, then -2, which
            // chooses the third target.
            int pick = uniform(0, total - 1);
            for (const Target& t : targets)
                if ((pick -= t.weight) < 0) return t.area;
            // With positive weights the loop has already returned; this only gives the lambda a
            // value on every path.
            return targets.back().area;
        };

        // Window coordinates, for the record of recent actions.
        auto at = [&](int x, int y) {
            return " at " + std::to_string(x - g.x) + "," + std::to_string(y - g.y) + " of \"" + top.title +
                   "\"";
        };
        // The bounds below are cumulative, in percent: 45 click, 12 drag, 10 hold, 10 hover, 15
        // type, 2 Escape, 1 close, 5 wait.
        const int action = uniform(0, 99);
        if (action < 45) { // click, now and then with another button or twice
            auto [x, y] = pointIn(pickTarget());
            const int button = chance(0.9) ? 1 : uniform(2, 3);
            const bool twice = chance(0.1);
            note((twice ? "double click " : "click ") + std::to_string(button) + at(x, y));
            s.x.click(x, y, button);
            if (twice) s.x.click(x, y, button);
        } else if (action < 57) { // drag, as on the slider
            auto [x, y] = pointIn(pickTarget());
            note("drag from" + at(x, y));
            s.x.moveTo(x, y);
            s.x.press();
            // The number of steps is drawn once, in the initializer. The walk is not clamped, so
            // the pointer may leave the target and even the window with the button down.
            for (int i = 0, steps = uniform(3, 15); i < steps; ++i) {
                x += uniform(-25, 25);
                y += uniform(-8, 8);
                s.x.moveTo(x, y);
                pause(uniform(5, 40));
            }
            s.x.release();
        } else if (action < 67) { // hold a button down for a while ("Return" during a run)
            auto [x, y] = pointIn(pickTarget());
            const int ms = uniform(100, 1200);
            note("hold " + std::to_string(ms) + " ms" + at(x, y));
            s.x.moveTo(x, y);
            s.x.press();
            pause(ms);
            s.x.release();
        } else if (action < 77) { // hover over a view
            auto [x, y] = pointIn(pickTarget());
            note("hover" + at(x, y));
            s.x.moveTo(x, y);
            pause(uniform(50, 500));
        } else if (action < 92) { // type, mostly digits, at what has the keyboard focus
            auto [x, y] = pointIn(pickTarget());
            s.x.click(x, y);
            // Entries are drawn evenly: 12 of the 27 are digits, with 0 and 5 listed twice.
            static const unsigned long keys[] = {
                XK_0, XK_1,     XK_2,    XK_3,         XK_4,   XK_5,      XK_6,     XK_7,      XK_8,
                XK_9, XK_0,     XK_5,    XK_BackSpace, XK_Tab, XK_Return, XK_minus, XK_period, XK_e,
                XK_a, XK_space, XK_Left, XK_Right,     XK_Up,  XK_Down,   XK_Home,  XK_End,    XK_Delete};
            std::string typed;
            if (chance(0.3)) {
                s.x.tapKey(XK_a, true);
                typed += "Ctrl+a ";
            }
            for (int i = 0, n = uniform(1, 7); i < n; ++i) {
                const unsigned long key = keys[uniform(0, sizeof keys / sizeof keys[0] - 1)];
                s.x.tapKey(key);
                // XKeysymToString returns null for a keysym without a name, and a std::string must
                // not be made from null, so keep to keys that X can name.
                typed += std::string(XKeysymToString(key)) + " ";
            }
            // Noted after the fact, since the keys are only known once they have been drawn.
            note("click and type " + typed + at(x, y));
        } else if (action < 94) { // the keyboard's way out of a window
            // The pointer is moved but not clicked, so Escape arrives without a control having
            // been pressed first.
            auto [x, y] = pointIn({0, 0, g.w, g.h});
            note("Escape" + at(x, y));
            s.x.moveTo(x, y);
            s.x.tapKey(XK_Escape);
        } else if (action < 95) {
            note("window manager closes \"" + top.title + "\"");
            s.x.closeWindow(top.id);
        } else {
            note("wait");
            pause(uniform(100, 800));
        }
        // Comes on top of any wait within the action itself.
        pause(uniform(5, 120));
    }

    int uniform(int low, int high) {
        // The distribution requires low <= high. For an empty rectangle pointIn() asks for 0 to
        // -1, which becomes 0 to 0.
        return std::uniform_int_distribution<int>(low, std::max(low, high))(rng);
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng); }
    void note(const std::string& action) {
        recent.push_back(action);
        if (recent.size() > 25) recent.pop_front();
    }
    // The last actions, oldest first, for the report of a failure.
    std::deque<std::string> recent;
    static void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

  private:
    Session& s;
    std::mt19937 rng;
};

} // namespace

// Each pass makes sure that a program is running, takes its top window, checks about every two
// seconds that it still repaints, and then lets the user act on it.
void randomInput(Session& s) {
    // A seed option of 0 counts as none given, and the clock supplies one.
    const unsigned seed =
        s.options.seed ? s.options.seed
                       : static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count());
    std::printf("random input: seed %u, %.0f s (replay with --seed %u)\n", seed, s.options.seconds, seed);
    // Flushed so that the seed is out even if the test itself dies later.
    std::fflush(stdout);
    const double begin = nowSeconds(), end = begin + s.options.seconds;
    int starts = 0, actions = 0;
    RandomUser user(s, seed);
    // Captures by reference, so the message gives the run and action counts at the moment of
    // failure. It throws and never returns.
    auto failWith = [&](const std::string& what) {
        std::fprintf(stderr, "the last actions, oldest first:\n");
        for (const std::string& action : user.recent)
            std::fprintf(stderr, "  %s\n", action.c_str());
        throw Failure(what + " (seed " + std::to_string(seed) + ", after " +
                      std::to_string(static_cast<int>(nowSeconds() - begin)) + " s, in run " +
                      std::to_string(starts) + " of the program, after action " + std::to_string(actions) +
                      ")");
    };

    // A noWindowSince of 0 means that the last look found a window.
    double nextProbe = nowSeconds() + 2, noWindowSince = 0;
    std::map<std::string, int> actionsOn;
    while (nowSeconds() < end) {
        if (!s.hasProgram() || !s.program().running()) {
            // Random input is expected to end the program now and then; only an end that was not
            // clean is a failure.
            if (s.hasProgram() && !s.program().endedCleanly())
                failWith("the program " + s.program().howItEnded());
            s.start();
            ++starts;
            user.note("program started (run " + std::to_string(starts) + ")");
            s.waitForWindow(titleWindow, 10);
        }
        const auto shown = s.x.shownWindows(s.program().pid());
        if (shown.empty()) {
            // Between two screens, or on its way out; but not for long.
            if (!noWindowSince) noWindowSince = nowSeconds();
            if (nowSeconds() - noWindowSince > 10)
                failWith("the program shows no window but goes on running");
            RandomUser::pause(5);
            continue;
        }
        noWindowSince = 0;
        // Refers into `shown`, which lives until the end of this pass.
        const XClient::TopLevel& top = shown.back();
        if (nowSeconds() > nextProbe) {
            if (!s.repaints(top.title, plainArea(top.title), 10))
                failWith("\"" + top.title + "\" stopped repainting: the program hangs");
            // Counted from the end of the probe, so a slow one is not followed at once by the
            // next.
            nextProbe = nowSeconds() + 2;
        }
        user.act(top);
        ++actions;
        ++actionsOn[top.title];
    }
    s.x.releaseAll();

    // Leave as a user would: close whatever is shown until the program has ended.
    const double deadline = nowSeconds() + 20;
    while (s.program().running()) {
        if (nowSeconds() > deadline) failWith("the program did not end after its windows were closed");
        // Listed afresh each round, because closing one window may leave or bring up another.
        for (const auto& w : s.x.shownWindows(s.program().pid()))
            s.x.closeWindow(w.id);
        RandomUser::pause(100);
    }
    if (!s.program().endedCleanly()) failWith("the program " + s.program().howItEnded());
    std::printf("random input: %d actions over %d runs of the program;", actions, starts);
    for (const auto& [title, n] : actionsOn)
        std::printf(" %d on \"%s\"", n, title.c_str());
    std::printf("\n");
}
