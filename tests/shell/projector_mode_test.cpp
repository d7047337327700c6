#include "menu_fixture.h"
#include "support/widget_layout.h"

#include "shell/menu_window.h"
#include "shell/window_registry.h"
#include "toolkit/demo_window.h"
#include "toolkit/projector_mode.h"
#include "toolkit/scaled_window.h"

#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Value_Slider.H>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace windowRegistry;

namespace {

std::string freshFolder() {
    char name[] = "/tmp/qd-projector-XXXXXX";
    return mkdtemp(name) ? name : "";
}

bool fileExists(const std::string& path) {
    struct stat s;
    return stat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

// The user's settings in folders of the test's own, the mode off, and both put back afterwards.
class PrivateSettings {
  public:
    PrivateSettings() {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"})
            if (const char* v = std::getenv(name)) saved_.push_back({name, v});
        home = freshFolder();
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
    }
    ~PrivateSettings() {
        projectorMode::setForThisRun(false);
        unsetenv("XDG_CONFIG_HOME");
        for (auto& [name, value] : saved_)
            setenv(name.c_str(), value.c_str(), 1);
    }
    std::string home;

  private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

// A new run of the program, as far as the mode is concerned: nothing of the last run is kept in memory.
void restart(bool commandLineAsks) {
    projectorMode::setForThisRun(false);
    projectorMode::start(commandLineAsks);
}

TEST(ProjectorSetting, SurvivesARestartInTheUsersConfigFolder) {
    PrivateSettings settings;
    const std::string xdg = settings.home + "/xdg";
    const struct {
        const char* what;
        const char* configHome; // null: unset
        std::string folder;
    } cases[] = {
        {"XDG_CONFIG_HOME unset", nullptr, settings.home + "/.config/quantum-demos"},
        {"XDG_CONFIG_HOME set", xdg.c_str(), xdg + "/quantum-demos"},
        {"XDG_CONFIG_HOME relative, which the XDG rules ignore", "relative", settings.home + "/.config/quantum-demos"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.configHome)
            setenv("XDG_CONFIG_HOME", c.configHome, 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(projectorMode::settingsFolder(), c.folder);
        const std::string file = c.folder + "/settings.prefs";
        std::remove(file.c_str());

        restart(false);
        EXPECT_FALSE(projectorMode::on()) << "a first run starts off";
        projectorMode::set(true);
        ASSERT_TRUE(fileExists(file));
        restart(false);
        EXPECT_TRUE(projectorMode::on()) << "switched on, then started again";
        projectorMode::set(false);
        restart(false);
        EXPECT_FALSE(projectorMode::on()) << "switched off, then started again";
        restart(true);
        EXPECT_TRUE(projectorMode::on()) << "started with --projector";
        restart(false);
        EXPECT_TRUE(projectorMode::on()) << "started again after --projector";
        projectorMode::set(false);
    }
}

// The ink of a text: the pixels that change when it is taken away, and how far the one that stands
// out most lies from the ground under it.
struct TextInk {
    int pixels = 0;
    double contrast = 1;
};

TextInk inkBetween(const Pixels& with, const Pixels& without) {
    TextInk ink;
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x) {
            const Rgb a = with.at(x, y), b = without.at(x, y);
            if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
            ++ink.pixels;
            ink.contrast = std::max(ink.contrast, contrastOf(a, b));
        }
    return ink;
}

// The size of the value a widget writes, for those that write one.
int* textSizeOf(Fl_Widget* w, int* size) {
    if (auto* v = dynamic_cast<Fl_Value_Input*>(w)) return *size = v->textsize(), size;
    if (auto* v = dynamic_cast<Fl_Value_Slider*>(w)) return *size = v->textsize(), size;
    return nullptr;
}

void setTextSize(Fl_Widget* w, int size) {
    if (auto* v = dynamic_cast<Fl_Value_Input*>(w)) v->textsize(size);
    if (auto* v = dynamic_cast<Fl_Value_Slider*>(w)) v->textsize(size);
}

void widgetsOf(Fl_Group* group, std::vector<Fl_Widget*>& out) {
    for (int i = 0; i < group->children(); ++i) {
        Fl_Widget* child = group->child(i);
        if (child->as_window()) continue; // a view draws its own pixels
        out.push_back(child);
        if (Fl_Group* inner = child->as_group()) widgetsOf(inner, out);
    }
}

std::string nameOf(Fl_Widget* w) {
    return w->label() && *w->label() ? std::string("\"") + w->label() + "\"" : std::string("unlabelled widget");
}

// The area round a widget where its label may lie, in window coordinates.
struct Around {
    int x, y, w, h;
};
Around around(Fl_Window* window, Fl_Widget* w) {
    const int margin = 3 * w->labelsize();
    const int x = std::max(0, w->x() - margin), y = std::max(0, w->y() - margin);
    return {x, y, std::min(window->w(), w->x() + w->w() + margin) - x, std::min(window->h(), w->y() + w->h() + margin) - y};
}

// Every label and every value the window's widgets write, read from the screen: the changing pixels
// when it is taken away, the one that stands out most against the ground under it.
struct Reading {
    std::string what;
    TextInk ink;
};
std::vector<Reading> readTexts(Fl_Window* window) {
    std::vector<Fl_Widget*> widgets;
    widgetsOf(window, widgets);
    const Spot origin = screenOrigin(window);
    std::vector<Reading> readings;
    auto grab = [&](const Around& a) {
        window->redraw();
        settle();
        return readScreen(origin.x + a.x, origin.y + a.y, a.w, a.h);
    };
    for (Fl_Widget* w : widgets) {
        // A greyed control is drawn greyed by the toolkit, as accessibility rules allow; a hidden one not at all.
        if (!w->visible_r() || !w->active_r()) continue;
        const Around a = around(window, w);
        if (w->label() && *w->label() && w->labeltype() != FL_NO_LABEL) {
            const Pixels with = grab(a);
            const Fl_Labeltype type = w->labeltype();
            w->labeltype(FL_NO_LABEL);
            const Pixels without = grab(a);
            w->labeltype(type);
            readings.push_back({"label of " + nameOf(w), inkBetween(with, without)});
        }
        // A value is taken away by writing it one pixel tall: a colour taken away the mode would mend.
        int size;
        if (textSizeOf(w, &size)) {
            const Pixels with = grab(a);
            setTextSize(w, 1);
            const Pixels without = grab(a);
            setTextSize(w, size);
            readings.push_back({"value of " + nameOf(w), inkBetween(with, without)});
        }
    }
    window->redraw();
    settle();
    return readings;
}

void expectLegible(const std::vector<Reading>& readings) {
    EXPECT_FALSE(readings.empty());
    for (const Reading& r : readings) {
        SCOPED_TRACE(r.what);
        EXPECT_GT(r.ink.pixels, 0) << "not seen on the screen";
        EXPECT_GE(r.ink.contrast, 7.0);
    }
}

class ProjectorContrast : public testing::TestWithParam<const char*> {
  protected:
    // Other tests of the program may leave deleted demonstration windows in the registry, which
    // showLongestTexts() would reach; each window here is opened afresh.
    ProjectorContrast() {
        currentBellWindow = nullptr;
        currentTeleportWindow = nullptr;
        currentBb84Window = nullptr;
    }
    PrivateSettings settings;
};

TEST_P(ProjectorContrast, EveryTextOfTheControlsStandsOutSevenToOne) {
    const ProgramWindow& program = programWindow(GetParam());
    projectorMode::set(true);
    ScaledWindow* window = program.open();
    showAndWait(window);
    // The texts and colours a run leaves: the counts, the result lines, the end line, the verdict.
    showLongestTexts();
    settle();
    for (const fit::Size size : {fit::Size{1024, 768}, fit::Size{fit::minimumWidth, fit::minimumHeight}}) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        window->resize(window->x(), window->y(), size.w, size.h);
        settle();
        expectLegible(readTexts(window));
    }
    program.close();
}

// In the mode, a demonstration window drawn again whole (a resize there and back) or in part (a small
// window shown over it, then taken away) shows what it showed. (The title's and the menu's views move
// on between two draws, with the mode or without it.)
using ProjectorRedraw = ProjectorContrast;
TEST_P(ProjectorRedraw, RedrawnWholeOrInPartTheWindowStaysTheSame) {
    const ProgramWindow& program = programWindow(GetParam());
    projectorMode::set(true);
    ScaledWindow* window = program.open();
    showAndWait(window);
    showLongestTexts();
    resizeAndSettle(*window, 1024, 768);
    const Pixels before = readOnScreen(window);
    resizeAndSettle(*window, fit::minimumWidth, fit::minimumHeight);
    resizeAndSettle(*window, 1024, 768);
    EXPECT_EQ(readOnScreen(window).differingFrom(before), 0) << "after a resize and back";
    const Spot origin = screenOrigin(window);
    Fl_Window cover(origin.x + 300, origin.y + 250, 400, 300);
    cover.color(FL_MAGENTA);
    cover.end();
    cover.clear_border();
    showAndWait(&cover);
    settle();
    cover.hide();
    settle();
    EXPECT_EQ(readOnScreen(window).differingFrom(before), 0) << "after a window covered part of it";
    program.close();
}

INSTANTIATE_TEST_SUITE_P(ProgramWindows, ProjectorContrast,
                         testing::Values("title", "menu", "bell", "teleport", "bb84"));
INSTANTIATE_TEST_SUITE_P(Demonstrations, ProjectorRedraw, testing::Values("bell", "teleport", "bb84"));

class ProjectorSwitch : public OnTheMenu {
  protected:
    PrivateSettings settings;
};

// The menu's "Projector" gives an open demonstration the mode's look at once, and putting it out again
// brings back every pixel of the window as it was.
TEST_F(ProjectorSwitch, AppliesAtOnceToAnOpenDemonstrationAndGoesBackPixelForPixel) {
    const ProgramWindow& bell = programWindow("bell");
    ScaledWindow* window = bell.open();
    showAndWait(window);
    settle();
    const Pixels before = readOnScreen(window);
    const std::vector<Reading> designLook = readTexts(window);
    const auto lowest = [](const std::vector<Reading>& readings) {
        double low = 21;
        for (const Reading& r : readings)
            if (r.ink.pixels > 0) low = std::min(low, r.ink.contrast);
        return low;
    };
    ASSERT_LT(lowest(designLook), 7.0) << "the design look has a text below 7:1, which the mode must mend";

    auto press = [&] {
        menuWindow->projectorButton->value(!menuWindow->projectorButton->value());
        menuWindow->projectorButton->do_callback();
        settle();
    };
    press();
    EXPECT_TRUE(projectorMode::on());
    expectLegible(readTexts(window));
    press();
    EXPECT_FALSE(projectorMode::on());
    const Pixels after = readOnScreen(window);
    EXPECT_EQ(after.differingFrom(before), 0);

    // A colour the program gives a label while the mode is on (as a verdict takes its colour) is the
    // one the label keeps when the mode goes off.
    Fl_Widget* returnButton = static_cast<DemoWindow*>(window)->returnButton;
    const Fl_Color designColour = returnButton->labelcolor();
    press();
    returnButton->labelcolor(FL_DARK_BLUE);
    returnButton->redraw();
    settle();
    press();
    EXPECT_EQ(returnButton->labelcolor(), FL_DARK_BLUE);
    returnButton->labelcolor(designColour);
    bell.close();
}

} // namespace
