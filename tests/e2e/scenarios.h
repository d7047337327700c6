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
// The demonstration's window shown and drawn, its picture settled.
void waitForDemoDrawn(Session& s, const layout::Demo& demo);
void returnToMenu(Session& s, const layout::Demo& demo);

// The menu is on the screen: gold, its three previews drawn, its red "Exit".
bool menuDrawn(const Screenshot& menuShot);

// The title banners and the menu captions lie inside their boxes.
void labelsFit(Session& s);
void labelsFitInFrench(Session& s);

void randomInput(Session& s);

void livenessProbe(Session& s);
void startupTime(Session& s);
void idleCpuOnMenu(Session& s);

void bellCountSeries(Session& s);

void tourAll(Session& s);
void tourOfOne(Session& s, const layout::Demo& demo);
void teleportFullRun(Session& s);
void teleportSteppedByKeyboard(Session& s);
void bb84FullRun(Session& s);

// Hazards: ways of leaving that must not leave a process behind.
void stoppedThenReturned(Session& s, const layout::Demo& demo);
void menuClosedFirst(Session& s, const layout::Demo& demo);
void unseenBellSeries(Session& s);
void bb84SpeedZeroClosed(Session& s);

void cpuWhileStopped(Session& s, const layout::Demo& demo);
// Started with --demo: that demonstration at once, the menu behind it, no title screen.
void startedInDemo(Session& s, const layout::Demo& demo);
void cpuWhileRunning(Session& s, const layout::Demo& demo);
void memoryCycles(Session& s, const layout::Demo& demo);
