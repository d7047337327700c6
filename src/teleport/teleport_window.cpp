/*
 * Builds the teleportation window's controls and places them for the normal or the projector
 * layout. Both jobs use the same box constants: the builder creates the widgets there, and the
 * arranging method lifts them or puts them back. The short methods at the end connect the window
 * to the scene, and those that call into it allow for its being absent.
 */
#include "teleport/teleport_window.h"

#include "teleport/teleport_captions.h"
#include "teleport/teleport_records.h"
#include "teleport/teleport_scene.h"
#include "toolkit/frame_clock.h"
#include "toolkit/translation.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <utility>

namespace {

struct Box {
    int x, y, w, h;
};
// The controls' row under the scene, and the end line in the strip under it.
constexpr Box stepsBox{12, 697, 120, 40}, captionBox{145, 698, 180, 30}, valueBox{325, 696, 70, 35},
    nextBox{404, 697, 120, 40}, stopBox{532, 697, 110, 40}, startBox{672, 692, 120, 47},
    returnBox{898, 697, 110, 40}, endLineBox{15, 740, 994, 28};
constexpr Box sceneBox{15, 15, 994, 670};
// In projector mode the scene gives up this much at its foot, and the row goes up as much: the strip
// under it then holds the end line in up to three lines of the larger letters, left of the seed box and
// Save.
constexpr int projectorLift = 50;
// The lowest control, Start, ends at 692 - 50 + 47 = 689 once lifted, so a line starting at 692
// clears it by 3.
constexpr Box projectorEndLineBox{15, 692, 675, 76};

} // namespace

TeleportWindow::TeleportWindow(int w, int h)
    : DemoWindow(w, h, {sceneBox.x, sceneBox.y, sceneBox.w, sceneBox.h, captionBand}) {
    polarization.setValue(0);
    takeProjectorSizes();
}

void TeleportWindow::arrangeForMode(bool large) {
    const int lift = large ? projectorLift : 0;
    setSceneBox(sceneBox.x, sceneBox.y, sceneBox.w, sceneBox.h - lift);
    const std::pair<Fl_Widget*, Box> row[] = {{steps.stepsButton, stepsBox}, {polarizationCaption, captionBox},
                                              {polarizationValue, valueBox}, {steps.nextButton, nextBox},
                                              {stopButton, stopBox},         {startButton, startBox},
                                              {returnButton, returnBox}};
    // Each place is worked out from the constants, not from where the widget is now, so switching
    // back and forth does not add up lifts.
    for (const auto& [widget, box] : row)
        setDesignBox(widget, box.x, box.y - lift, box.w, box.h);
    const Box line = large ? projectorEndLineBox : endLineBox;
    setDesignBox(endLine, line.x, line.y, line.w, line.h);
    endLine->align(large ? FL_ALIGN_INSIDE | FL_ALIGN_WRAP : FL_ALIGN_CENTER);
    setDesignLabelSize(endLine, endLineSize);
    if (records.seedBox) records.place(teleportRecordsLayout(large));
}

void TeleportWindow::buildControls() {
    // Reaches 5 pixels beyond the normal scene box on each side; with no box and an empty label it
    // draws nothing itself.
    backdrop = new Fl_Box(10, 10, 1004, 680, "");
    backdrop->box(FL_NO_BOX);

    // Reading order, which Tab follows: "Steps", the angle, "Next", "Stop", "Start", "Return".
    steps.buildStepsButton(stepsBox.x, stepsBox.y, stepsBox.w, stepsBox.h, switchSteps);
    steps.stepsButton->color(62);
    steps.stepsButton->labelfont(FL_TIMES_BOLD);
    steps.stepsButton->labelsize(30);

    polarizationCaption = new Fl_Box(captionBox.x, captionBox.y, captionBox.w, captionBox.h, tr("Polarization:"));
    polarizationCaption->box(FL_NO_BOX);
    polarizationCaption->labelsize(30);
    polarizationCaption->labelcolor(FL_YELLOW);
    polarizationCaption->labelfont(FL_TIMES_BOLD);

    // FLTK keeps the pointer to a label set this way, not a copy, so a text shown here later must
    // stay alive while it is shown.
    polarizationValue = new Fl_Box(valueBox.x, valueBox.y, valueBox.w, valueBox.h, "");
    polarizationValue->box(FL_PLASTIC_UP_BOX);
    polarizationValue->color(2);
    polarizationValue->labelsize(32);
    polarizationValue->labelfont(FL_HELVETICA_BOLD);

    steps.buildNextButton(nextBox.x, nextBox.y, nextBox.w, nextBox.h);
    steps.nextButton->color(62);
    steps.nextButton->labelfont(FL_TIMES_BOLD);
    steps.nextButton->labelsize(30);

    stopButton = new Fl_Light_Button(stopBox.x, stopBox.y, stopBox.w, stopBox.h, tr("Stop"));
    stopButton->color(62);
    stopButton->labelfont(FL_TIMES_BOLD);
    stopButton->labelsize(30);
    stopButton->selection_color(1);
    stopButton->callback(pauseWhileStopped, nullptr);

    // The scene reads this button's active state as the sign that no run is going on: while it is
    // inactive, the legend is gray except for the direction revealed from step 7.
    startButton = new Fl_Button(startBox.x, startBox.y, startBox.w, startBox.h, tr("Start"));
    startButton->color(61);
    startButton->labelfont(FL_TIMES_BOLD);
    startButton->labelsize(36);
    startButton->labeltype(FL_ENGRAVED_LABEL);
    startButton->callback(runTeleportSequence, nullptr);

    returnButton = new Fl_Button(returnBox.x, returnBox.y, returnBox.w, returnBox.h, tr("Return"));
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

// The sequence changes the model after each frame it draws, so the last picture can lag one change
// behind; this asks for a new one with the present values. redraw() only marks the scene, and FLTK
// draws it later.
void TeleportWindow::holdBegins() {
    if (scene) scene->redraw();
}
