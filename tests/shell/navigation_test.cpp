#include "menu_fixture.h"

#include "bb84/bb84_scene.h"
#include "bb84/bb84_window.h"
#include "bell/bell_scene.h"
#include "bell/bell_window.h"
#include "shell/menu_previews.h"
#include "shell/menu_window.h"
#include "shell/navigation.h"
#include "shell/title_window.h"
#include "shell/window_registry.h"
#include "teleport/teleport_scene.h"
#include "teleport/teleport_window.h"
#include "toolkit/frame_clock.h"

#include <FL/Fl_Button.H>
#include <FL/gl.h>
#include <gtest/gtest.h>
#include <vector>

using namespace windowRegistry;

namespace {

// What the screens looked like at the moment "Go" hid the about text, its last step but one.
struct GoSnapshot {
    bool taken = false;
    bool runningFlag = true;
    bool menuShown = false;
    bool previewsBuilt = false;
    bool titleShown = false;
    float scrollPosition = 0;
};
GoSnapshot goSnapshot;

// The about scroller with its hide() observed.
class ObservedScroller : public AboutScroller {
  public:
    using AboutScroller::AboutScroller;
    void hide() override {
        goSnapshot.taken = true;
        goSnapshot.runningFlag = titleWindow->runningFlag;
        goSnapshot.menuShown = menuWindow && menuWindow->shown();
        goSnapshot.previewsBuilt = bellPreview && teleportPreview && bb84Preview;
        goSnapshot.titleShown = titleWindow->shown();
        goSnapshot.scrollPosition = scrollPosition;
        AboutScroller::hide();
    }
};

void pressGo(void*) {
    titleWindow->goButton->do_callback();
}

// Ends any loop that is still running when a test has gone wrong.
bool safetyFired = false;
void hideEverything(void*) {
    safetyFired = true;
    while (Fl_Window* w = Fl::first_window())
        w->hide();
}

TEST(Navigation, GoEndsTheTitleLoopAndShowsTheMenuBeforeHidingTheTitle) {
    goSnapshot = {};
    safetyFired = false;
    titleWindow = new TitleWindow(1024, 768);
    titleWindow->color(56, 49);
    titleWindow->label("Demonstrations");
    titleWindow->buildTitleLayout();
    aboutScroller = new ObservedScroller(535, 15, 473, 728, nullptr);
    titleWindow->end();
    showAndWait(titleWindow);

    Fl::add_timeout(0.1, pressGo);
    Fl::add_timeout(5.0, hideEverything);
    runTitleLoop();
    Fl::remove_timeout(pressGo);
    Fl::remove_timeout(hideEverything);

    ASSERT_FALSE(safetyFired) << "the title loop did not end";
    ASSERT_TRUE(goSnapshot.taken);
    EXPECT_FALSE(goSnapshot.runningFlag);
    EXPECT_TRUE(goSnapshot.menuShown);
    EXPECT_TRUE(goSnapshot.previewsBuilt);
    EXPECT_TRUE(goSnapshot.titleShown) << "the title must still be shown when the menu appears";
    // The pass in which "Go" ran still advanced the text once; then the loop ended.
    EXPECT_EQ(aboutScroller->scrollPosition, advanceScroll(goSnapshot.scrollPosition));
    EXPECT_FALSE(titleWindow->shown());
    EXPECT_FALSE(aboutScroller->shown());
    EXPECT_TRUE(menuWindow->shown());
    EXPECT_STREQ(menuWindow->label(), "Main menu");
    EXPECT_EQ(bellPreview->parent(), menuWindow);
    EXPECT_EQ(teleportPreview->parent(), menuWindow);
    EXPECT_EQ(bb84Preview->parent(), menuWindow);

    deleteScreens();
}

// How the menu is left: its "Exit" button, or a close by the window manager or Escape, which runs
// the window's callback.
enum class Leave { exitButton, windowClose };

struct ExitCase {
    const char* name;
    Leave leave;
    bool demonstrationShown;
};

void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.name;
}

struct EventLoopRun {
    Leave leave;
    Fl_Window* demonstration = nullptr;
    bool checked = false;
    bool menuShownAtCheck = true;
    bool demonstrationShownAtCheck = false;
};

void leaveMenu(void* data) {
    auto* run = static_cast<EventLoopRun*>(data);
    if (run->leave == Leave::exitButton)
        menuWindow->exitButton->do_callback();
    else
        menuWindow->do_callback();
}

// Runs only if the event loop is still running well after the menu was left.
void checkStillRunning(void* data) {
    auto* run = static_cast<EventLoopRun*>(data);
    run->checked = true;
    run->menuShownAtCheck = menuWindow->shown();
    if (run->demonstration) {
        run->demonstrationShownAtCheck = run->demonstration->shown();
        run->demonstration->hide();
    }
}

class MenuExit : public testing::TestWithParam<ExitCase> {};

TEST_P(MenuExit, EndsTheEventLoopOnlyWhenNoOtherWindowIsShown) {
    const ExitCase& c = GetParam();
    MenuScreen screen;
    EventLoopRun run{c.leave};
    if (c.demonstrationShown) {
        run.demonstration = new Fl_Window(100, 100, 300, 200, "Stand-in demonstration");
        run.demonstration->end();
        showAndWait(run.demonstration);
    }
    safetyFired = false;
    Fl::add_timeout(0.05, leaveMenu, &run);
    Fl::add_timeout(1.0, checkStillRunning, &run);
    Fl::add_timeout(5.0, hideEverything);
    Fl::run();
    Fl::remove_timeout(leaveMenu, &run);
    Fl::remove_timeout(checkStillRunning, &run);
    Fl::remove_timeout(hideEverything);

    EXPECT_FALSE(safetyFired);
    EXPECT_FALSE(menuWindow->shown());
    EXPECT_FALSE(bellPreview->shown());
    EXPECT_FALSE(anyWindowShown());
    if (c.demonstrationShown) {
        EXPECT_TRUE(run.checked) << "the event loop ended while a demonstration was shown";
        EXPECT_FALSE(run.menuShownAtCheck);
        EXPECT_TRUE(run.demonstrationShownAtCheck);
    } else {
        EXPECT_FALSE(run.checked) << "the event loop went on with no window shown";
    }
    delete run.demonstration;
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuExit,
                         testing::Values(ExitCase{"ExitAlone", Leave::exitButton, false},
                                         ExitCase{"ExitOverDemonstration", Leave::exitButton, true},
                                         ExitCase{"CloseAlone", Leave::windowClose, false},
                                         ExitCase{"CloseOverDemonstration", Leave::windowClose, true}),
                         [](const testing::TestParamInfo<ExitCase>& info) {
                             return std::string(info.param.name);
                         });

// A demonstration scene that draws nothing but black, so that only the return is under test.
template <class Scene> class StandInScene : public Scene {
  public:
    using Scene::Scene;
    void draw() override {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

// Return from each demonstration: a window with its scene, opened over the menu as its opener does.
struct ReturnCase {
    const char* name;
    void (*open)();
    Fl_Window* (*window)();
    Fl_Window* (*scene)();
    Fl_Callback* returnCallback;
};

void PrintTo(const ReturnCase& c, std::ostream* os) {
    *os << c.name;
}

const ReturnCase returnCases[] = {
    {"Bell",
     [] {
         currentBellWindow = new BellWindow(1024, 768);
         currentBellScene = new StandInScene<BellScene>(15, 340, 994, 390, nullptr);
         currentBellWindow->scene = currentBellScene;
         currentBellWindow->end();
     },
     []() -> Fl_Window* { return currentBellWindow; }, []() -> Fl_Window* { return currentBellScene; },
     returnFromBell},
    {"Teleport",
     [] {
         currentTeleportWindow = new TeleportWindow(1024, 768);
         currentTeleportScene = new StandInScene<TeleportScene>(15, 15, 994, 670, nullptr);
         currentTeleportWindow->scene = currentTeleportScene;
         currentTeleportWindow->end();
     },
     []() -> Fl_Window* { return currentTeleportWindow; },
     []() -> Fl_Window* { return currentTeleportScene; }, returnFromTeleport},
    {"Bb84",
     [] {
         currentBb84Window = new Bb84Window(1024, 768);
         currentBb84Scene = new StandInScene<Bb84Scene>(12, 443, 869, 290, currentBb84Window->model);
         currentBb84Window->scene = currentBb84Scene;
         currentBb84Window->end();
     },
     []() -> Fl_Window* { return currentBb84Window; }, []() -> Fl_Window* { return currentBb84Scene; },
     returnFromBb84},
};

class MenuReturn : public testing::TestWithParam<ReturnCase> {};

TEST_P(MenuReturn, HidesTheDemonstrationAndRepaintsThePreviewsAtOnce) {
    const ReturnCase& c = GetParam();
    MenuScreen screen;
    // Each view past its first draw, whose light differs slightly: these are the pictures to see.
    renderView(*bellPreview);
    renderView(*teleportPreview);
    renderView(*bb84Preview);
    Pixels pictures[] = {renderView(*bellPreview), renderView(*teleportPreview), renderView(*bb84Preview)};
    Fl_Gl_Window* previews[] = {bellPreview, teleportPreview, bb84Preview};

    c.open();
    showAndWait(c.window());
    ASSERT_TRUE(c.scene()->shown());
    for (int i = 0; i < 3; ++i)
        ASSERT_FALSE(readOnScreen(previews[i]) == pictures[i]) << "the menu is covered";

    c.returnCallback(nullptr, nullptr);

    // No event pass between the return and the reads: the return itself repainted the menu.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(readOnScreen(previews[i]), pictures[i]) << "preview " << i;
    EXPECT_FALSE(c.window()->shown());
    EXPECT_FALSE(c.scene()->shown());
    EXPECT_TRUE(menuWindow->shown());
    delete c.window();
}

INSTANTIATE_TEST_SUITE_P(Demonstrations, MenuReturn, testing::ValuesIn(returnCases),
                         [](const testing::TestParamInfo<ReturnCase>& info) {
                             return std::string(info.param.name);
                         });

// Several demonstration windows shown at once, all at one place over the menu: the one a "Return" hides
// is the newest, and the keyboard is in it.
enum class Kind { bell, teleport, bb84 };

// A demonstration window with its controls and a stand-in scene, in its colours, as its opener builds it.
Fl_Window* buildDemonstration(Kind kind) {
    switch (kind) {
    case Kind::bell: {
        auto* window = new BellWindow(1024, 768);
        window->color(92, 49);
        window->buildControls();
        window->scene = new StandInScene<BellScene>(15, 340, 994, 390, nullptr);
        window->end();
        return window;
    }
    case Kind::teleport: {
        auto* window = new TeleportWindow(1024, 768);
        window->color(113, 49);
        window->buildControls();
        window->scene = new StandInScene<TeleportScene>(15, 15, 994, 670, nullptr);
        window->end();
        return window;
    }
    case Kind::bb84:
        break;
    }
    auto* window = new Bb84Window(1024, 768);
    window->color(239, FL_GRAY);
    window->buildControls();
    window->scene = new StandInScene<Bb84Scene>(12, 443, 869, 290, window->model);
    window->end();
    return window;
}

Fl_Callback* returnOf(Kind kind) {
    return kind == Kind::bell ? returnFromBell : kind == Kind::teleport ? returnFromTeleport : returnFromBb84;
}

struct FrontCase {
    const char* name;
    std::vector<Kind> opened; // in this order; the last one is returned from
    int raised;               // the window brought forward before the last one opens (-1: none)
    int front;                // the window in front after the return (-1: the menu)
};

void PrintTo(const FrontCase& c, std::ostream* os) {
    *os << c.name;
}

class ReturnFront : public testing::TestWithParam<FrontCase> {};

TEST_P(ReturnFront, TheDemonstrationInFrontKeepsItOrTheMenuComesForward) {
    const FrontCase& c = GetParam();
    MenuScreen screen;
    std::vector<Fl_Window*> windows;
    for (std::size_t i = 0; i < c.opened.size(); ++i) {
        if (i + 1 == c.opened.size() && c.raised >= 0) {
            windows[c.raised]->show(); // raises a shown window
            settle();
        }
        windows.push_back(buildDemonstration(c.opened[i]));
        showAndWait(windows.back());
        settle();
    }
    Fl_Window* returned = windows.back();
    ASSERT_TRUE(returned->take_focus());
    ASSERT_TRUE(returned->contains(Fl::focus()));

    returnOf(c.opened.back())(returned, nullptr);
    settle();

    Fl_Window* front = c.front >= 0 ? windows[c.front] : menuWindow;
    ASSERT_FALSE(returned->shown());
    ASSERT_TRUE(front->shown());
    std::vector<Fl_Window*> others{menuWindow};
    others.insert(others.end(), windows.begin(), windows.end() - 1);
    for (Fl_Window* other : others)
        if (other != front) {
            EXPECT_GT(stackLevel(front), stackLevel(other)) << "under \"" << other->label() << "\"";
        }
    EXPECT_TRUE(Fl::focus() && front->contains(Fl::focus())) << "the keyboard is elsewhere";
    // What the student sees where every window lies: the menu's gold, or none of it.
    const Pixels seen = readOnScreen(front);
    const int gold = seen.countAll({255, 218, 0}, 8);
    if (front == menuWindow)
        EXPECT_GT(gold, seen.width * seen.height / 2);
    else
        EXPECT_LT(gold, seen.width * seen.height / 100) << "the menu is seen over the demonstration";

    for (Fl_Window* window : windows) {
        window->hide();
        delete window;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ReturnFront,
    testing::Values(FrontCase{"TwoOfOneDemonstration", {Kind::bell, Kind::bell}, -1, 0},
                    FrontCase{"TwoDemonstrations", {Kind::bb84, Kind::teleport}, -1, 0},
                    FrontCase{"TheHigherOfTwoLeft", {Kind::bell, Kind::teleport, Kind::bb84}, 0, 0},
                    FrontCase{"TheLastOne", {Kind::teleport}, -1, -1}),
    [](const testing::TestParamInfo<FrontCase>& info) { return std::string(info.param.name); });

} // namespace
