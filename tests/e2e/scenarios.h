#pragma once

#include "layout.h"
#include "session.h"

// Each scenario drives one run (or a few runs) of the program from start to end and throws Failure
// when the program does not do what a user expects.
void titleExit(Session& s);
void titleClosedByWindowManager(Session& s);
void menuExit(Session& s);
void menuClosedByWindowManager(Session& s);

// Steps that scenarios share: from the title screen to the menu; a demonstration opened from the menu
// and drawn; its "Return" pressed and the menu back.
void goToMenu(Session& s);
void openDemo(Session& s, const layout::Demo& demo);
void returnToMenu(Session& s, const layout::Demo& demo);

// The menu is on the screen: gold, its three previews drawn, its red "Exit".
bool menuDrawn(const Screenshot& menuShot);

void randomInput(Session& s);

void livenessProbe(Session& s);
void startupTime(Session& s);
void idleCpuOnMenu(Session& s);

void bellCountSeries(Session& s);

void tourBell(Session& s);
void tourTeleport(Session& s);
void tourBb84(Session& s);
void tourAll(Session& s);
void teleportFullRun(Session& s);
void bb84FullRun(Session& s);

void hazardStoppedBell(Session& s);
void hazardStoppedTeleport(Session& s);
void hazardStoppedBb84(Session& s);
void hazardUnseenBellSeries(Session& s);
void hazardBb84SpeedZeroClosed(Session& s);
void hazardMenuClosedFirst(Session& s);

void cpuStopBell(Session& s);
void cpuStopTeleport(Session& s);
void cpuStopBb84(Session& s);
void memoryBell(Session& s);
void memoryTeleport(Session& s);
void memoryBb84(Session& s);
