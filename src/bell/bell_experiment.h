#pragma once

class Fl_Widget;

// "Start": runs a series of trials in the window of the button (the current Bell window when called
// without one). Each trial is decided and counted; with "Count" lit it is only counted and the
// displays follow at most once a frame, otherwise it is acted out in the scene frame by frame. The
// series reads "Count" and the trials input at every trial, stands still while "Stop" is lit, and
// ends after the last trial or as soon as its window is hidden or no window is shown.
void runBellExperiment(Fl_Widget* widget, void*);
