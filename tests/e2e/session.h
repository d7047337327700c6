#pragma once

#include "program_run.h"
#include "screenshot.h"
#include "x_client.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

struct Options {
    std::string program;
    std::string assets;
    std::string artifacts;
    unsigned seed = 0;
    double seconds = 60;
};

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One scenario's hold on the program: starts it, drives it through XClient, and bounds every wait.
// Every failure throws Failure; the process is killed when the session ends, so none is left behind.
class Session {
  public:
    Session(const Options& options, std::string name);

    XClient x;
    const Options& options;
    const std::string name;

    // Starts the program with these arguments after its name.
    ProgramRun& start(const std::vector<std::string>& arguments = {});
    ProgramRun& program();
    bool hasProgram() const { return run != nullptr; }

    // Polls `done` until it holds, for at most `seconds`; fails if it does not, or if the program ends
    // in the meantime (unless `programMayEnd`).
    void waitUntil(const std::string& what, double seconds, const std::function<bool()>& done,
                   bool programMayEnd = false);

    Window window(const std::string& title) const; // 0 when not shown
    Window waitForWindow(const std::string& title, double seconds = 10);
    void waitForWindowGone(const std::string& title, double seconds = 10);
    Screenshot shot(const std::string& title) const;
    // Clicks the centre of a rectangle given in the window's coordinates.
    void click(const std::string& title, Rect area);
    void closeByWindowManager(const std::string& title);
    // Waits for the title screen's first frame: banner and scrolling text on the screen.
    void waitForTitleFrame(double seconds = 10);
    bool titleFrameShown() const;

    // Paints over part of the window and waits for the program to paint it again: the proof that its
    // event loop is alive, whatever it is doing. True also when the window has gone meanwhile.
    bool repaints(const std::string& title, Rect area, double seconds);

    // The program must end by itself within `seconds`, with exit status 0.
    void expectCleanEnd(double seconds = 10);

    // Saves the whole screen next to the test's other artifacts; returns the path.
    std::string saveScreen(const std::string& suffix) const;

  private:
    std::unique_ptr<ProgramRun> run;
};

void check(bool condition, const std::string& message);
// Prints one measured figure in a form that is easy to find in the test log.
void report(const std::string& figure, double value, const std::string& unit, const std::string& bound);
