#include "support/program_windows.h"

#include "support/gl_probe.h"

#include "bb84/bb84_window.h"
#include "bb84/eavesdropper_odds.h"
#include "bb84/many_photon_texts.h"
#include "bb84/verdict.h"
#include "bell/bell_chsh.h"
#include "bell/bell_significance.h"
#include "bell/bell_window.h"
#include "shell/menu_window.h"
#include "shell/navigation.h"
#include "shell/title_window.h"
#include "shell/window_registry.h"
#include "teleport/teleport_window.h"
#include "toolkit/keyboard_access.h"
#include "toolkit/paragraph_box.h"
#include "toolkit/scaled_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Light_Button.H>
#include <cstring>
#include <stdexcept>

using namespace windowRegistry;

namespace {

void closeScreens() {
    if (menuWindow) menuWindow->hide();
    if (titleWindow) titleWindow->hide();
    Fl::check();
    deleteScreens();
    Fl::check();
}

// Deletes the demonstration's window, and its views with it, and takes it out of the registry.
template <class W, class... Views> void closeDemo(W*& window, Views*&... views) {
    window->hide();
    Fl::check();
    delete window;
    window = nullptr;
    ((views = nullptr), ...);
    Fl::check();
}

// Other tests of the program may leave a deleted window in the registry; nothing of it is used here.
template <class W, class... Views> void forgetDemo(W*& window, Views*&... views) {
    window = nullptr;
    ((views = nullptr), ...);
}

} // namespace

const std::vector<ProgramWindow>& programWindows() {
    static const std::vector<ProgramWindow> windows = {
        {"title",
         [] {
             buildTitleScreen();
             return titleWindow;
         },
         closeScreens},
        {"menu",
         [] {
             buildTitleScreen();
             showAndWait(titleWindow);
             goToMenu(nullptr, nullptr);
             return menuWindow;
         },
         closeScreens},
        {"bell",
         [] {
             forgetDemo(currentBellWindow, currentBellScene);
             openBellDemo(nullptr, nullptr);
             return currentBellWindow;
         },
         [] { closeDemo(currentBellWindow, currentBellScene); }},
        // The Bell window set out for CHSH, at the visibility whose notes are the longest.
        {"bellChsh",
         [] {
             forgetDemo(currentBellWindow, currentBellScene);
             openBellDemo(nullptr, nullptr);
             currentBellWindow->visibilitySlider->value(70);
             currentBellWindow->chshButton->value(1);
             currentBellWindow->chshButton->do_callback();
             return currentBellWindow;
         },
         [] { closeDemo(currentBellWindow, currentBellScene); }},
        {"teleport",
         [] {
             forgetDemo(currentTeleportWindow, currentTeleportScene);
             openTeleportDemo(nullptr, nullptr);
             return currentTeleportWindow;
         },
         [] { closeDemo(currentTeleportWindow, currentTeleportScene); }},
        {"bb84",
         [] {
             forgetDemo(currentBb84Window, currentBb84Scene, currentKeyPanelA, currentKeyPanelB);
             openBb84Demo(nullptr, nullptr);
             return currentBb84Window;
         },
         [] { closeDemo(currentBb84Window, currentBb84Scene, currentKeyPanelA, currentKeyPanelB); }},
        {"bb84lab",
         [] {
             forgetDemo(currentBb84Window, currentBb84Scene, currentKeyPanelA, currentKeyPanelB);
             openBb84Demo(nullptr, nullptr);
             Bb84Window* w = currentBb84Window;
             for (Fl_Light_Button* b : {w->eveButton, w->countButton}) {
                 b->value(1);
                 b->do_callback();
             }
             w->interceptSlider->value(50);
             w->noiseSlider->value(5);
             runProtocol(w->startButton, nullptr);
             return w;
         },
         [] { closeDemo(currentBb84Window, currentBb84Scene, currentKeyPanelA, currentKeyPanelB); }},
    };
    return windows;
}

const ProgramWindow& programWindow(const char* name) {
    for (const ProgramWindow& window : programWindows())
        if (std::strcmp(name, window.name) == 0) return window;
    throw std::invalid_argument(std::string("no window ") + name);
}

void showLongestTexts() {
    // The widest seed in each demonstration's seed box.
    for (DemoWindow* demo : {static_cast<DemoWindow*>(currentBellWindow), static_cast<DemoWindow*>(currentTeleportWindow),
                             static_cast<DemoWindow*>(currentBb84Window)})
        if (demo && demo->shown() && demo->records.seedBox) demo->records.runStarts(4294967295u);
    if (currentBb84Window && currentBb84Window->shown()) {
        KeyCheck worst;
        worst.done = true;
        worst.kept = 32;
        worst.compared = 16;
        worst.differing = 16;
        worst.noise = 0.2; // the verdict's longest wording: errors on a noisy line
        KeyCheck worstOdds = worst;
        worstOdds.noise = 0; // the odds' longest: an eavesdropper on every photon, unseen over 16 bits
        worstOdds.differing = 0;
        currentBb84Window->verdictBox->copy_label(verdictText(worst).c_str());
        currentBb84Window->verdictBox->labelcolor(FL_DARK_RED);
        currentBb84Window->oddsBox->copy_label(eavesdropperOddsText(worstOdds).c_str());
        for (int k = 0; k < manyPhotonStageCount; ++k)
            currentBb84Window->stageLines[k]->text(longestStageText(static_cast<ManyPhotonStage>(k)));
        currentBb84Window->redraw();
    }
    if (currentBellWindow && currentBellWindow->shown() &&
        currentBellWindow->shownInequality == bell::Inequality::chsh) {
        currentBellWindow->showInequality(bell::Inequality::chsh);
        // Every correlation negative and written with four figures: the widest row.
        currentBellWindow->inequalityRow->label("|-1.000 - (-1.000) + (-1.000) + (-1.000)| = 2.000 <= 2");
        bell::Chsh c;
        c.trials = 999999;
        c.everyPair = true;
        c.s = 2.828;
        c.sigma = 0.003;
        c.z = -276.44;
        const bell::ViolationLines lines = bell::chshLines(c, 0.7);
        c.z = 2.5;
        c.s = 2.001;
        currentBellWindow->resultLines[0]->copy_label(lines.numbers.c_str());
        currentBellWindow->resultLines[1]->copy_label(bell::chshLines(c, 0.7).meaning.c_str());
        for (int i = 0; i < bell::chshSettingCount; ++i)
            for (int j = 0; j < bell::chshSettingCount; ++j)
                for (int k = 0; k < bell::outcomeCount; ++k)
                    currentBellWindow->countDisplays[i][j][k]->label("999999");
        currentBellWindow->resize(currentBellWindow->x(), currentBellWindow->y(), currentBellWindow->w(),
                                  currentBellWindow->h());
        currentBellWindow->redraw();
    } else if (currentBellWindow && currentBellWindow->shown()) {
        bell::Violation v{999999, {99999, 99999, 99999}, -99999, 547.7, -182.57};
        const std::string numbers = bell::violationLines(v).numbers;
        v.z = 2.5;
        currentBellWindow->resultLines[0]->copy_label(numbers.c_str());
        currentBellWindow->resultLines[1]->copy_label(bell::violationLines(v).meaning.c_str());
        currentBellWindow->redraw();
    }
    if (currentTeleportWindow && currentTeleportWindow->shown()) {
        currentTeleportWindow->showEndLine(3, 150);
        currentTeleportWindow->redraw();
    }
}

std::string longestStageText(ManyPhotonStage stage) {
    ManyPhotonRun r;
    r.photons = 1000000;
    r.sifted = 999999;
    r.sample = 499999;
    r.sampleErrors = 499999;
    r.errorRateError = 0.0123;
    r.remaining = r.discarded = 500000;
    r.disclosed = r.removed = r.secretKey = 333333;
    std::string longest;
    for (bool accepted : {true, false}) {
        r.accepted = accepted;
        r.errorRate = accepted ? 0.1049 : 0.1149; // four digits either side of the threshold
        const std::string text = manyPhotonStageText(stage, r);
        if (text.size() > longest.size()) longest = text;
    }
    return longest;
}

void deleteScreens() {
    delete menuWindow;
    delete titleWindow;
    menuWindow = nullptr;
    bellPreview = nullptr;
    teleportPreview = nullptr;
    bb84Preview = nullptr;
    titleWindow = nullptr;
    aboutScroller = nullptr;
}
