#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Fl_Box;
class Fl_Button;
class Fl_Widget;
class Fl_Window;
class ScaledWindow;

// What a demonstration saves of its last finished run.
struct RunRecord {
    std::string demonstration; // "bell", "teleport" or "bb84": the files' names start with it
    std::uint32_t seed = 0;
    std::string csv;
};

// A demonstration window's seed box, its "Save" control (Ctrl+S too) and the notice that says where a
// save went. The seed box shows the seed of the run in progress or of the last one, nothing before the
// first. Save asks the folder chooser (folder_chooser.h) for a folder and writes the last finished run's
// record and a picture of the window there (run_records.h); the notice then lies over the strip at the
// window's foot until the next key, click or run.
class RecordControls {
  public:
    struct Box {
        int x, y, w, h;
    };
    struct Layout {
        Box seed, save, notice;
        int seedSize, saveSize;
    };
    static constexpr int noticeSize = 13;

    // Creates the seed box, Save and the notice, in this order, in the current group, after the widgets
    // the notice lies over.
    void build(ScaledWindow& window, const Layout& layout, std::function<RunRecord()> lastRun);

    // Moves the seed box, Save and the notice to another layout of the window (projector mode's, where
    // the notice's text is broken into lines in its box), or back.
    void place(const Layout& layout);

    // A run seeded with `seed` begins: the seed box shows it, and nothing is saved until it ends.
    void runStarts(std::uint32_t seed);
    // The run on screen has ended and can be saved.
    void runFinished() { finished_ = true; }
    bool hasFinishedRun() const { return finished_; }

    // Save: the chooser, then both files and the notice; with no finished run, the notice says so.
    void save();
    static void saveCallback(Fl_Widget* widget, void* data);

    // Shows the notice; a failure is written in the colour of warnings.
    void showNotice(const std::string& text, bool failure);
    void dismissNotice();
    // A key or a click anywhere in the window puts the notice away; a click on the notice goes no
    // further. True when the event was used.
    bool eventSeen(int event);

    Fl_Box* seedBox = nullptr;
    Fl_Button* saveButton = nullptr;
    Fl_Box* notice = nullptr;

  private:
    void buildNotice();

    ScaledWindow* window_ = nullptr;
    Layout layout_{};
    std::function<RunRecord()> lastRun_;
    bool finished_ = false;
};

// The window's pixels as it shows them (its views' too), 8-bit RGB rows from the top, read back from
// the window once every pending drawing is done.
std::vector<std::uint8_t> windowPixels(Fl_Window& window);
