#pragma once

#include "bb84/many_photon_texts.h"

#include <functional>
#include <string>
#include <vector>

class ScaledWindow;

// The program's windows as the tests open them, by the program's own openers: the title screen, the
// menu (reached from the title by "Go"), each demonstration shown over nothing, the Bell window set out
// for CHSH, and the BB84 window with "Eve" and "Count" lit after a many-photon run. Closing one
// hides it, deletes it with its views and takes it out of the registry, so that the next test starts
// from nothing.
struct ProgramWindow {
    const char* name; // "title", "menu", "bell", "bellChsh", "teleport", "bb84", "bb84lab"
    std::function<ScaledWindow*()> open;
    std::function<void()> close;
};

const std::vector<ProgramWindow>& programWindows();
const ProgramWindow& programWindow(const char* name);

// Puts the longest texts the changing labels take during a run into the shown demonstration windows:
// the widest numbers a Bell series of 999,999 trials could show with the longer of its hints (for CHSH,
// the widest row of correlations and lines of S), the
// teleportation end line with the longest names, and BB84's verdict and odds when all 32 kept bits
// differ, in the verdict's colour for a rejected key, the many-photon stages with a million photons, and
// the widest seed in each seed box.
void showLongestTexts();

// The longer of a stage's texts, for a kept and a discarded key, with the largest counts.
std::string longestStageText(ManyPhotonStage stage);

// Deletes the title and menu screens and takes them out of the registry.
void deleteScreens();
