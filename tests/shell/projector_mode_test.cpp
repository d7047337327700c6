#include "menu_fixture.h"
#include "support/scratch_folder.h"
#include "support/widget_layout.h"

#include "bell/bell_captions.h"
#include "bell/bell_chsh.h"
#include "bell/bell_significance.h"
#include "bell/bell_window.h"
#include "shell/menu_window.h"
#include "shell/window_registry.h"
#include "teleport/teleport_captions.h"
#include "teleport/teleport_window.h"
#include "toolkit/demo_window.h"
#include "toolkit/keyboard_access.h"
#include "toolkit/label_ink.h"
#include "toolkit/paragraph_box.h"
#include "toolkit/projector_mode.h"
#include "toolkit/run_records.h"
#include "toolkit/scaled_window.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Value_Slider.H>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

// After GoogleTest: the toolkit's drawing headers bring in X11's macros.
#include <FL/fl_draw.H>
#include <FL/x.H>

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
                         testing::Values("title", "menu", "bell", "bellChsh", "teleport", "bb84"));
INSTANTIATE_TEST_SUITE_P(Demonstrations, ProjectorRedraw, testing::Values("bell", "teleport", "bb84"));

// The height of a capital of a face at a size, read from pixels: "H" written black on white in an
// offscreen buffer of the window's display, the rows that hold ink darker than mid-grey.
int capitalRows(Fl_Window* window, Fl_Font font, int size) {
    static std::map<std::pair<Fl_Font, int>, int> known;
    const auto key = std::make_pair(font, size);
    if (auto found = known.find(key); found != known.end()) return found->second;
    const int w = 2 * size + 8, h = 2 * size + 8;
    window->make_current();
    Fl_Offscreen buffer = fl_create_offscreen(w, h);
    fl_begin_offscreen(buffer);
    fl_color(FL_WHITE);
    fl_rectf(0, 0, w, h);
    fl_color(FL_BLACK);
    fl_font(font, size);
    fl_draw("H", 4, size + 4);
    uchar* rgb = fl_read_image(nullptr, 0, 0, w, h);
    fl_end_offscreen();
    fl_delete_offscreen(buffer);
    int rows = 0;
    for (int y = 0; y < h; ++y) {
        bool ink = false;
        for (int x = 0; x < w && !ink; ++x) {
            const uchar* p = rgb + 3 * (y * w + x);
            ink = p[0] < 128 && p[1] < 128 && p[2] < 128;
        }
        rows += ink;
    }
    delete[] rgb;
    known.emplace(key, rows);
    return rows;
}

// A text a widget writes: its label, its value, or its paragraph, with the face and size it is
// written in.
struct WrittenText {
    Fl_Widget* widget;
    std::string what;
    Fl_Font font;
    int size;
    bool value; // the value an input or slider writes, not its label
};

std::vector<WrittenText> writtenTexts(Fl_Window* window) {
    std::vector<Fl_Widget*> widgets;
    widgetsOf(window, widgets);
    std::vector<WrittenText> texts;
    for (Fl_Widget* w : widgets) {
        if (!w->visible_r()) continue;
        if (auto* paragraph = dynamic_cast<ParagraphBox*>(w)) {
            if (!paragraph->text().empty())
                texts.push_back({w, "paragraph " + paragraph->text().substr(0, 30), w->labelfont(),
                                 paragraph->fittedSize(), false});
            continue;
        }
        if (w->label() && *w->label() && w->labeltype() != FL_NO_LABEL)
            texts.push_back({w, "label of " + nameOf(w), w->labelfont(), w->labelsize(), false});
        if (auto* v = dynamic_cast<Fl_Value_Input*>(w))
            texts.push_back({w, "value of " + nameOf(w), v->textfont(), v->textsize(), true});
        if (auto* v = dynamic_cast<Fl_Value_Slider*>(w))
            texts.push_back({w, "value of " + nameOf(w), v->textfont(), v->textsize(), true});
    }
    return texts;
}

// Where a text's letters may lie, in window coordinates: a one-line label inside its widget where the
// toolkit puts its ink, a label broken into lines or a paragraph anywhere in its box, a value or a label
// outside its widget (none here) its whole widget.
LabelInk textPlace(const WrittenText& t) {
    LabelInk ink{t.widget->x(), t.widget->y(), t.widget->w(), t.widget->h()};
    if (!t.value && !(t.widget->align() & FL_ALIGN_WRAP) && !dynamic_cast<ParagraphBox*>(t.widget))
        insideLabelInk(*t.widget, ink);
    return ink;
}

// Whether a text keeps inside its widget's box, clear of the focus frame of a control that wears one;
// what it needs where it does not. A label broken into lines is measured broken at the width the
// toolkit breaks it at.
testing::AssertionResult keepsInside(const WrittenText& t, double scale) {
    Fl_Widget& w = *t.widget;
    if (t.value || dynamic_cast<ParagraphBox*>(&w)) return testing::AssertionSuccess(); // clipped to their boxes
    if (!labelDrawnInside(w)) return testing::AssertionFailure() << "drawn outside its widget";
    if (!(w.align() & FL_ALIGN_WRAP)) {
        if (labelKeepsToItsBox(w, keyboardAccess::letterInset(w, scale))) return testing::AssertionSuccess();
        LabelInk ink;
        insideLabelInk(w, ink);
        return testing::AssertionFailure() << "ink " << ink.x << ", " << ink.y << ", " << ink.w << " x " << ink.h
                                           << " in the box " << w.x() << ", " << w.y() << ", " << w.w() << " x "
                                           << w.h();
    }
    const Fl_Boxtype box = w.box();
    int roomW = w.w() - Fl::box_dw(box), roomH = w.h() - Fl::box_dh(box);
    if (w.align() & (FL_ALIGN_LEFT | FL_ALIGN_RIGHT)) roomW -= 6;
    fl_font(t.font, t.size);
    int width = roomW, height = 0;
    fl_measure(w.label(), width, height, 0);
    if (width <= roomW && height <= roomH) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "lines " << width << " x " << height << " in a room of " << roomW << " x "
                                       << roomH;
}

bool meet(const LabelInk& a, const LabelInk& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The texts a demonstration shows besides the longest ones a run leaves: the caption band with "Steps"
// lit, the Bell expectation's line below full visibility, and the notice of a save with a long folder.
void showEveryText(ScaledWindow* window, const ScratchFolder& scratch) {
    showLongestTexts();
    auto* demo = dynamic_cast<DemoWindow*>(window);
    if (!demo) return;
    demo->steps.stepsButton->value(1);
    demo->steps.stepsButton->do_callback();
    if (auto* bell = dynamic_cast<BellWindow*>(window); bell && bell->shownInequality != bell::Inequality::chsh) {
        bell->expectationLine->copy_label(
            (bell::expectationLine(999999, 0.85) + "   " + bell::visibilityLimitLine(0.6)).c_str());
        bell->placeResultLines(true);
    }
    const SaveOutcome saved = saveRecords(scratch.path + "/no-such-folder", "teleport-20261218-235959-seed4294967295", "x", "y");
    demo->records.showNotice(saved.message, !saved.saved);
    window->resize(window->x(), window->y(), window->w(), window->h());
    settle();
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

// Larger letters break the caption and the CHSH notes into more lines: every word is still shown.
void expectEveryWordShown(ScaledWindow* window) {
    auto* demo = dynamic_cast<DemoWindow*>(window);
    if (!demo) return;
    auto* bell = dynamic_cast<BellWindow*>(window);
    const std::string hint = bell ? bell::stepsHint() : teleportStepsHint();
    EXPECT_EQ(words(demo->steps.captionText()), words(hint)) << "the caption";
    if (bell && bell->shownInequality == bell::Inequality::chsh) {
        std::string shown;
        for (Fl_Box* line : bell->chshNoteLines)
            shown += std::string(" ") + line->label();
        EXPECT_EQ(words(shown),
                  words(bell::chshBoundLine() + " " + bell::chshExpectationLine(bell->notesVisibility)))
            << "the notes";
    }
}

class ProjectorTextSizes : public ProjectorContrast {};

// In projector mode every text of the window has capitals at least 14 pixels tall at 1024 x 768, taller
// in a larger window, and keeps inside its box, clear of the other texts and of the views, at every size
// the window opens at and maximized.
TEST_P(ProjectorTextSizes, CapitalsOfFourteenPixelsGrowingWithTheWindowInsideTheirBoxes) {
    const ProgramWindow& program = programWindow(GetParam());
    projectorMode::set(true);
    ScaledWindow* window = program.open();
    showAndWait(window);
    ScratchFolder scratch;
    showEveryText(window, scratch);

    // Openbox's frame on the sizes of a 1366 x 768 laptop and a 1280 x 720 projector; a window
    // maximized on a 1920 x 1080 monitor.
    const fit::Frame titleBar{1, 1, 20, 5};
    const fit::Size sizes[] = {{1024, 768},
                               fit::openingSize({1366, 768}, titleBar),
                               fit::openingSize({1280, 720}, titleBar),
                               {1920, 1061}};
    std::map<std::string, int> atLayoutSize;
    for (const fit::Size size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        resizeAndSettle(*window, size.w, size.h);
        const double scale = window->placement().scale;
        const std::vector<WrittenText> texts = writtenTexts(window);
        ASSERT_FALSE(texts.empty());
        expectEveryWordShown(window);
        std::vector<LabelInk> places;
        for (const WrittenText& t : texts) {
            SCOPED_TRACE(t.what);
            const int capital = capitalRows(window, t.font, t.size);
            if (scale == 1.0) {
                EXPECT_GE(capital, 14) << "at size " << t.size;
                atLayoutSize[t.what] = capital;
            } else if (scale > 1.0) {
                EXPECT_GE(capital, std::ceil(14 * scale - 1e-6)) << "at size " << t.size;
                if (atLayoutSize.count(t.what)) {
                    EXPECT_GT(capital, atLayoutSize[t.what]);
                }
            }
            EXPECT_TRUE(keepsInside(t, scale)) << "at size " << t.size;
            places.push_back(textPlace(t));
        }
        // No two texts meet (the Bell values are written in the gaps of the inequality's row), and no
        // text lies under a view; the notice lies over the strip it speaks from.
        auto* bell = dynamic_cast<BellWindow*>(window);
        auto* demo = dynamic_cast<DemoWindow*>(window);
        auto apart = [&](Fl_Widget* a, Fl_Widget* b) {
            if (demo && (a == demo->records.notice || b == demo->records.notice)) return false;
            if (!bell) return true;
            for (Fl_Box* value : bell->inequalityValues)
                if ((a == bell->inequalityRow && b == value) || (b == bell->inequalityRow && a == value)) return false;
            return true;
        };
        for (std::size_t i = 0; i < texts.size(); ++i) {
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                if (texts[i].widget != texts[j].widget && apart(texts[i].widget, texts[j].widget)) {
                    EXPECT_FALSE(meet(places[i], places[j])) << texts[i].what << " meets " << texts[j].what;
                }
            if (demo && texts[i].widget == demo->records.notice) continue;
            for (int c = 0; c < window->children(); ++c) {
                Fl_Widget* view = window->child(c);
                if (view->as_window() && view->visible()) {
                    EXPECT_FALSE(meet(places[i], {view->x(), view->y(), view->w(), view->h()}))
                        << texts[i].what << " lies under a view";
                }
            }
        }
    }
    program.close();
}

// BB84's window takes the mode's sizes with its own layout; until then it keeps its sizes in both modes.
INSTANTIATE_TEST_SUITE_P(ProgramWindows, ProjectorTextSizes,
                         testing::Values("title", "menu", "bell", "bellChsh", "teleport"));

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
