#include "teleport/teleport_window.h"

#include "teleport/teleport_captions.h"
#include "teleport/teleport_scene.h"
#include "toolkit/frame_clock.h"
#include "toolkit/translation.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>

TeleportWindow::TeleportWindow(int w, int h) : DemoWindow(w, h, {15, 15, 994, 670, captionBand}) {
    polarization.setValue(0);
}

void TeleportWindow::buildControls() {
    backdrop = new Fl_Box(10, 10, 1004, 680, "");
    backdrop->box(FL_NO_BOX);

    // Reading order, which Tab follows: "Steps", the angle, "Next", "Stop", "Start", "Return".
    steps.buildStepsButton(12, 697, 120, 40, switchSteps);
    steps.stepsButton->color(62);
    steps.stepsButton->labelfont(FL_TIMES_BOLD);
    steps.stepsButton->labelsize(30);

    polarizationCaption = new Fl_Box(145, 698, 180, 30, tr("Polarization:"));
    polarizationCaption->box(FL_NO_BOX);
    polarizationCaption->labelsize(30);
    polarizationCaption->labelcolor(FL_YELLOW);
    polarizationCaption->labelfont(FL_TIMES_BOLD);

    polarizationValue = new Fl_Box(325, 696, 70, 35, "");
    polarizationValue->box(FL_PLASTIC_UP_BOX);
    polarizationValue->color(2);
    polarizationValue->labelsize(32);
    polarizationValue->labelfont(FL_HELVETICA_BOLD);

    steps.buildNextButton(404, 697, 120, 40);
    steps.nextButton->color(62);
    steps.nextButton->labelfont(FL_TIMES_BOLD);
    steps.nextButton->labelsize(30);

    stopButton = new Fl_Light_Button(532, 697, 110, 40, tr("Stop"));
    stopButton->color(62);
    stopButton->labelfont(FL_TIMES_BOLD);
    stopButton->labelsize(30);
    stopButton->selection_color(1);
    stopButton->callback(pauseWhileStopped, nullptr);

    startButton = new Fl_Button(672, 692, 120, 47, tr("Start"));
    startButton->color(61);
    startButton->labelfont(FL_TIMES_BOLD);
    startButton->labelsize(36);
    startButton->labeltype(FL_ENGRAVED_LABEL);
    startButton->callback(runTeleportSequence, nullptr);

    returnButton = new Fl_Button(898, 697, 110, 40, tr("Return"));
    returnButton->color(1);
    returnButton->labelfont(FL_TIMES_BOLD);
    returnButton->labelsize(32);
    returnButton->callback(returnFromTeleport, nullptr);
    buildEndLine();

    buildCaptionBand(lineHeight);
}

Fl_Widget* TeleportWindow::sceneView() const {
    return scene;
}

bool TeleportWindow::sceneDescriptionKey(int event) {
    return scene && scene->handleDescriptionKey(event);
}

std::string TeleportWindow::stepsHint() const {
    return teleportStepsHint();
}

void TeleportWindow::holdBegins() {
    if (scene) scene->redraw();
}
