#pragma once

#include "toolkit/run_seeds.h"

// The screen the program starts on, after the command line was read. The title screen, animated until
// "Go" or "Exit"; or, for --demo, the menu and that demonstration's window over it, which the toolkit's
// command-line options then apply to.
void startOnTitleScreen();
void startInDemonstration(Demonstration demonstration);
