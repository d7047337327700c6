// The seed box and "Save" of the three demonstration windows, driven through the windows as a student
// drives them: a click or Ctrl+S, with the folder handed in by a chooser that asks nobody.
#include "support/scratch_folder.h"
#include "menu_fixture.h"

#include "bb84/bb84_window.h"
#include "bell/bell_window.h"
#include "support/csv_reading.h"
#include "support/gl_probe.h"
#include "support/png_reading.h"
#include "support/program_windows.h"
#include "support/synthetic_keys.h"
#include "teleport/teleport_window.h"
#include "toolkit/folder_chooser.h"
#include "toolkit/label_ink.h"
#include "toolkit/run_records.h"
#include "toolkit/run_seeds.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Value_Slider.H>
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace {

// Hands Save the folder it was given, as if the user had picked it, and counts the times it was asked.
struct GivenFolder : FolderChooser {
    std::optional<std::string> chooseFolder(const std::string&) override {
        ++asked;
        return folder;
    }
    std::string folder;
    int asked = 0;
};

struct RecordCase {
    const char* window;    // in the table of support/program_windows.h
    const char* prefix;    // the files' names start with it
    std::size_t firstRows; // records of the CSV's first table after one run
    std::function<void(DemoWindow*)> prepare;
    std::function<std::string(DemoWindow*)> results; // the texts the run leaves on screen
};

std::string text(const Fl_Widget* w) {
    return w->label() ? w->label() : "";
}

const RecordCase recordCases[] = {
    {"bell", "bell", 400,
     [](DemoWindow* w) {
         auto* bell = static_cast<BellWindow*>(w);
         bell->trialsInput->value(400);
         bell->countButton->value(1);
     },
     [](DemoWindow* w) {
         auto* bell = static_cast<BellWindow*>(w);
         return text(bell->performedDisplay) + " | " + text(bell->resultLines[0]) + " | " + text(bell->resultLines[1]);
     }},
    {"teleport", "teleport", 1, [](DemoWindow*) {},
     [](DemoWindow* w) { return text(static_cast<TeleportWindow*>(w)->endLine); }},
    {"bb84", "bb84", 32, [](DemoWindow* w) { static_cast<Bb84Window*>(w)->speedSlider->value(1.0); },
     [](DemoWindow* w) {
         auto* bb84 = static_cast<Bb84Window*>(w);
         return text(bb84->verdictBox) + " | " + text(bb84->oddsBox);
     }},
};

// A click of the left mouse button in the middle of `widget`, as the toolkit hands it.
void click(Fl_Window* window, Fl_Widget* widget) {
    clickAt(window, widget->x() + widget->w() / 2, widget->y() + widget->h() / 2);
}

// Pixels that differ between two grabs of the window outside the rectangle (window coordinates).
int differingOutside(const Pixels& a, const Pixels& b, int x, int y, int w, int h) {
    int differing = 0;
    for (int py = 0; py < a.height; ++py)
        for (int px = 0; px < a.width; ++px) {
            if (px >= x && px < x + w && py >= y && py < y + h) continue;
            const Rgb p = a.at(px, py), q = b.at(px, py);
            differing += p.r != q.r || p.g != q.g || p.b != q.b;
        }
    return differing;
}

class RecordControlsTest : public testing::TestWithParam<RecordCase> {
  protected:
    void SetUp() override {
        useFolderChooser(&chooser);
        window = static_cast<DemoWindow*>(programWindow(GetParam().window).open());
        showAndWait(window);
        settle();
        GetParam().prepare(window);
    }
    void TearDown() override {
        useFolderChooser(nullptr);
        for (Demonstration d : {Demonstration::bell, Demonstration::teleport, Demonstration::bb84})
            runSeeds(d).unfix();
        programWindow(GetParam().window).close();
    }
    void runOnce() {
        click(window, window->startButton);
        settle();
        ASSERT_FALSE(window->runInProgress());
        ASSERT_TRUE(window->records.hasFinishedRun());
    }
    // The two files of one save: the name both share, checked against the pattern.
    std::string savedName(const ScratchFolder& folder, std::uint32_t seed) {
        const std::vector<std::string> files = folder.entries();
        EXPECT_EQ(files.size(), 2u);
        if (files.size() != 2u) return "";
        const std::string stem = files[0].substr(0, files[0].size() - 4);
        EXPECT_EQ(files[0], stem + ".csv");
        EXPECT_EQ(files[1], stem + ".png");
        const std::regex pattern(std::string(GetParam().prefix) + "-20[0-9]{6}-[0-9]{6}-seed" + std::to_string(seed));
        EXPECT_TRUE(std::regex_match(stem, pattern)) << stem;
        return stem;
    }
    void expectRecordOf(const ScratchFolder& folder, const std::string& stem, std::uint32_t seed) {
        const CsvDocument doc = readCsv(folder.read(stem + ".csv"));
        EXPECT_TRUE(doc.faults.empty()) << doc.faults.front();
        EXPECT_EQ(doc.comments.at("seed"), std::to_string(seed));
        EXPECT_EQ(doc.comments.at("demonstration"), GetParam().prefix);
        ASSERT_FALSE(doc.tables.empty());
        EXPECT_EQ(doc.tables[0].rows.size(), GetParam().firstRows);
    }

    GivenFolder chooser;
    DemoWindow* window = nullptr;
};

TEST_P(RecordControlsTest, BeforeAnyRunNoSeedIsShownAndSaveSaysThereIsNothingYet) {
    RecordControls& records = window->records;
    EXPECT_FALSE(records.seedBox->visible());
    EXPECT_FALSE(records.notice->visible());
    ScratchFolder folder;
    chooser.folder = folder.path;
    click(window, records.saveButton);
    settle();
    EXPECT_EQ(chooser.asked, 0) << "no folder is asked for with nothing to save";
    ASSERT_TRUE(records.notice->visible());
    EXPECT_EQ(text(records.notice), nothingToSaveText());
    EXPECT_TRUE(folder.entries().empty());
    // The next key puts the notice away.
    pressKey(window, FL_Shift_L);
    settle();
    EXPECT_FALSE(records.notice->visible());
}

// The seed shown is the run's: the --seed given, then the seed derived from it.
TEST_P(RecordControlsTest, TheSeedBoxShowsTheRunsSeed) {
    fixRunSeeds(2718281828u);
    runOnce();
    EXPECT_TRUE(window->records.seedBox->visible());
    EXPECT_EQ(text(window->records.seedBox), seedText(2718281828u));
    if (std::string(GetParam().window) == "bell") { // the quickest second run
        runOnce();
        EXPECT_EQ(text(window->records.seedBox), seedText(derivedSeed(2718281828u)));
    }
}

// Save by a click and by Ctrl+S: both files, named for the demonstration, the moment and the seed; the
// record read back is the run's; the picture is the window at its size, as the screen showed it.
TEST_P(RecordControlsTest, SaveByClickAndByCtrlSWritesTheRecordAndThePictureOfTheWindow) {
    const std::uint32_t seed = 31415926u;
    fixRunSeeds(seed);
    runOnce();
    RecordControls& records = window->records;

    ScratchFolder clicked;
    chooser.folder = clicked.path;
    click(window, records.saveButton);
    settle();
    EXPECT_EQ(chooser.asked, 1);
    std::string stem = savedName(clicked, seed);
    ASSERT_FALSE(stem.empty());
    expectRecordOf(clicked, stem, seed);
    ASSERT_TRUE(records.notice->visible());
    EXPECT_NE(text(records.notice).find(clicked.path), std::string::npos) << text(records.notice);
    EXPECT_EQ(records.notice->labelcolor(), FL_BLACK);

    // Ctrl+S, the picture compared with the screen just before (the shortcut gives Save the focus, as
    // the click did).
    pressKey(window, FL_Shift_L); // the notice goes
    settle();
    records.saveButton->take_focus();
    settle();
    const Pixels shown = grabFromScreen(window);
    ScratchFolder keyed;
    chooser.folder = keyed.path;
    pressKey(window, 's', FL_CTRL);
    settle();
    EXPECT_EQ(chooser.asked, 2);
    stem = savedName(keyed, seed);
    ASSERT_FALSE(stem.empty());
    expectRecordOf(keyed, stem, seed);
    const DecodedPng picture = decodePng(keyed.read(stem + ".png"));
    ASSERT_EQ(picture.width, window->w());
    ASSERT_EQ(picture.height, window->h());
    Pixels saved;
    saved.width = picture.width;
    saved.height = picture.height;
    saved.rgb = picture.rgb;
    EXPECT_EQ(saved.differingFrom(shown), 0) << "the picture is not the window as shown";
    // A known pixel: the middle of the seed box's white ground, left of its text.
    const Fl_Box* seedBox = records.seedBox;
    const Rgb ground = saved.at(seedBox->x() + 3, seedBox->y() + seedBox->h() / 2);
    EXPECT_EQ(ground.r + ground.g + ground.b, 3 * 255);
}

// A folder that went between the choice and the save: the notice names it and the reason, nothing is
// written, and the run stays on screen as it was.
TEST_P(RecordControlsTest, AnUnwritableFolderIsNamedAndTheRunStaysAsItWas) {
    fixRunSeeds(99u);
    runOnce();
    const std::string results = GetParam().results(window);
    std::string removed;
    {
        ScratchFolder gone;
        removed = gone.path;
    }
    window->records.saveButton->take_focus(); // where Ctrl+S puts the focus
    settle();
    const Pixels before = grabFromScreen(window);
    chooser.folder = removed;
    pressKey(window, 's', FL_CTRL);
    settle();
    RecordControls& records = window->records;
    ASSERT_TRUE(records.notice->visible());
    EXPECT_NE(text(records.notice).find(removed), std::string::npos) << text(records.notice);
    EXPECT_NE(text(records.notice).find(std::strerror(ENOENT)), std::string::npos) << text(records.notice);
    EXPECT_EQ(records.notice->labelcolor(), FL_DARK_RED);
    EXPECT_EQ(access(removed.c_str(), F_OK), -1) << "the folder came back";
    EXPECT_EQ(GetParam().results(window), results);
    EXPECT_EQ(text(records.seedBox), seedText(99u));
    const Pixels after = grabFromScreen(window);
    EXPECT_EQ(differingOutside(before, after, records.notice->x(), records.notice->y(), records.notice->w(),
                               records.notice->h()),
              0)
        << "the save disturbed the window outside its notice";
}

// The widest seed, "Save" and a notice naming a long folder keep to their boxes at every size the
// window takes, and the seed reads black on white, in a box clear of every other control.
TEST_P(RecordControlsTest, SeedSaveAndNoticeKeepToTheirBoxesAtEverySize) {
    RecordControls& records = window->records;
    records.runStarts(4294967295u);
    const std::string folder = "/home/student-with-a-long-name/Documents/Lab reports/quantum";
    records.showNotice(saveRecords(folder, recordName(GetParam().prefix, 1797587112, 4294967295u), "", "").message,
                       true);
    for (const fit::Size size : {fit::Size{1024, 768}, {988, 741}, {924, 693}, {872, 654}}) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        window->resize(window->x(), window->y(), size.w, size.h);
        settle();
        for (Fl_Widget* w : {static_cast<Fl_Widget*>(records.seedBox), static_cast<Fl_Widget*>(records.saveButton),
                             static_cast<Fl_Widget*>(records.notice)})
            EXPECT_TRUE(labelKeepsToItsBox(*w)) << text(w) << " in " << w->w() << " x " << w->h();
    }
    EXPECT_EQ(records.seedBox->color(), FL_WHITE);
    EXPECT_EQ(records.seedBox->labelcolor(), FL_BLACK);
    for (Fl_Widget* mine : {static_cast<Fl_Widget*>(records.seedBox), static_cast<Fl_Widget*>(records.saveButton)})
        for (int i = 0; i < window->children(); ++i) {
            Fl_Widget* other = window->child(i);
            if (other == mine || other == records.notice || !other->visible_r() || other->box() == FL_NO_BOX) continue;
            const bool apart = mine->x() + mine->w() <= other->x() || other->x() + other->w() <= mine->x() ||
                               mine->y() + mine->h() <= other->y() || other->y() + other->h() <= mine->y();
            EXPECT_TRUE(apart) << text(mine) << " overlaps " << text(other);
        }
}

INSTANTIATE_TEST_SUITE_P(Demonstrations, RecordControlsTest, testing::ValuesIn(recordCases),
                         [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.window); });

} // namespace
