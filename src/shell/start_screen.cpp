#include "shell/start_screen.h"

#include "shell/navigation.h"
#include "shell/title_window.h"
#include "toolkit/toolkit_options.h"

void startOnTitleScreen() {
    toolkitOptions::giveToNextWindow();
    buildTitleScreen();
    runTitleLoop();
}

// The menu is built as "Go" builds it, without a title screen to leave, so that "Return" leads to it.
void startInDemonstration(Demonstration demonstration) {
    goToMenu(nullptr, nullptr);
    toolkitOptions::giveToNextWindow();
    switch (demonstration) {
    case Demonstration::bell:
        openBellDemo(nullptr, nullptr);
        break;
    case Demonstration::teleport:
        openTeleportDemo(nullptr, nullptr);
        break;
    case Demonstration::bb84:
        openBb84Demo(nullptr, nullptr);
        break;
    }
}
