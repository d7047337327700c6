#include "teleport/teleport_window.h"

#include "shell/navigation.h"
#include "shell/window_registry.h"
#include "toolkit/frame_clock.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>

TeleportWindow::TeleportWindow(int w, int h) : ScaledWindow(w, h) {
    polarization.setValue(0);
}

void TeleportWindow::buildControls() {
    backdrop = new Fl_Box(10, 10, 1004, 680, "");
    backdrop->box(FL_NO_BOX);

    polarizationCaption = new Fl_Box(145, 698, 180, 30, "Polarization:");
    polarizationCaption->box(FL_NO_BOX);
    polarizationCaption->labelsize(30);
    polarizationCaption->labelcolor(FL_YELLOW);
    polarizationCaption->labelfont(FL_TIMES_BOLD);

    polarizationValue = new Fl_Box(325, 696, 70, 35, "");
    polarizationValue->box(FL_PLASTIC_UP_BOX);
    polarizationValue->color(2);
    polarizationValue->labelsize(32);
    polarizationValue->labelfont(FL_HELVETICA_BOLD);

    stopButton = new Fl_Light_Button(532, 697, 110, 40, "Stop");
    stopButton->color(62);
    stopButton->labelfont(FL_TIMES_BOLD);
    stopButton->labelsize(30);
    stopButton->selection_color(1);
    stopButton->callback(pauseWhileStopped, nullptr);

    startButton = new Fl_Button(672, 692, 120, 47, "Start");
    startButton->color(61);
    startButton->labelfont(FL_TIMES_BOLD);
    startButton->labelsize(36);
    startButton->labeltype(FL_ENGRAVED_LABEL);
    startButton->callback(runTeleportSequence, nullptr);

    returnButton = new Fl_Button(898, 697, 110, 40, "Return");
    returnButton->color(1);
    returnButton->labelfont(FL_TIMES_BOLD);
    returnButton->labelsize(32);
    returnButton->callback(returnFromTeleport, nullptr);
    buildEndLine();
}

TeleportWindow* teleportWindowOf(Fl_Widget* widget) {
    if (widget)
        if (auto* window = dynamic_cast<TeleportWindow*>(widget->top_window())) return window;
    return windowRegistry::currentTeleportWindow;
}

void pauseWhileStopped(Fl_Widget* widget, void*) {
    TeleportWindow* window = teleportWindowOf(widget);
    if (!window) return;
    TeleportWindow::InUse inUse(*window);
    Fl::check();
    waitWhileLit(window->stopButton, window);
}
