#include "bb84/bb84_window.h"

#include "bb84/bb84_captions.h"
#include "bb84/bb84_scene.h"
#include "bb84/key_panels.h"
#include "bb84/verdict.h"
#include "bb84/wide_value_slider.h"
#include "shell/window_registry.h"
#include "toolkit/keyboard_access.h"
#include "toolkit/frame_clock.h"
#include "toolkit/translation.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Slider.H>

Bb84Window::Bb84Window(int w, int h, const char* label)
    : DemoWindow(w, h, {12, 443, 869, 290, captionBand}, label) {}

Bb84Window::~Bb84Window() {
    clear();
}

void Bb84Window::buildControls() {
    backdrop = new Fl_Box(10, 10, 1004, 680, "");
    backdrop->box(FL_NO_BOX);

    // Reading order, which Tab follows: the lab area's controls (while "Count" is lit), "Next" (at the
    // top of the lower half while "Steps" is lit), "Pol.", "Speed", "Stop", "Start", "Return", then "Eve",
    // "Count" and "Steps" below the scene.
    buildCaptionBand(lineHeight, 767);
    nextGround = new Fl_Box(779, 443, 102, captionBand - 2, "");
    nextGround->box(FL_FLAT_BOX);
    nextGround->color(FL_BLACK);
    nextGround->hide();
    steps.buildNextButton(781, 461, 98, 40);
    steps.nextButton->color(62);
    steps.nextButton->labelfont(FL_TIMES_BOLD);
    steps.nextButton->labelsize(30);
    steps.nextButton->hide();

    // Hidden until "Count" is lit; read from the top first, as it lies above the other controls.
    buildLabArea();

    polButton = new Fl_Light_Button(901, 445, 100, 40, tr("Pol."));
    polButton->color(4, 1);
    polButton->labelfont(FL_TIMES_BOLD);
    polButton->labelsize(30);
    polButton->labelcolor(3);
    polButton->callback(switchPolarizationDisplay, nullptr);

    // In projector mode its value box holds "0.50" in 22-pixel letters.
    speedSlider = new WideValueSlider(891, 500, 120, 30, tr("Speed"), 56);
    speedSlider->type(FL_HOR_NICE_SLIDER);
    speedSlider->color(3);
    speedSlider->labelfont(FL_TIMES_BOLD);
    speedSlider->labelsize(controlLabelSize);
    speedSlider->value(0.5);

    stopButton = new Fl_Light_Button(901, 560, 100, 40, tr("Stop"));
    stopButton->color(62, 1);
    stopButton->labelfont(FL_TIMES_BOLD);
    stopButton->labelsize(30);
    stopButton->callback(pauseWhileStopped, nullptr);

    startButton = new Fl_Button(891, 610, 117, 60, tr("Start"));
    startButton->color(61);
    startButton->labelfont(FL_TIMES_BOLD);
    startButton->labelsize(36);
    startButton->labeltype(FL_ENGRAVED_LABEL);
    startButton->callback(runProtocol, nullptr);

    returnButton = new Fl_Button(901, 692, 100, 40, tr("Return"));
    returnButton->color(1);
    returnButton->labelfont(FL_TIMES_BOLD);
    returnButton->labelsize(28);
    returnButton->callback(returnFromBb84, nullptr);
}

// "Eve", the verdict and its odds, and "Steps" lie in the strip below the scene and the column.
void Bb84Window::buildEavesdropperControls() {
    eveButton = new Fl_Light_Button(12, 737, 90, 28, tr("Eve"));
    eveButton->color(4, 1);
    eveButton->labelfont(FL_TIMES_BOLD);
    eveButton->labelsize(22);
    eveButton->labelcolor(3);
    eveButton->callback(switchEavesdropper, nullptr);

    // Beside "Eve", in its style: the strip has no other room of a control's height.
    countButton = new Fl_Light_Button(108, 737, 92, 28, tr("Count"));
    countButton->color(4, 1);
    countButton->labelfont(FL_TIMES_BOLD);
    countButton->labelsize(22);
    countButton->labelcolor(3);
    countButton->callback(switchCountMode, nullptr);

    verdictBox = new Fl_Box(verdictLeft, 734, verdictRight - verdictLeft, 17, "");
    verdictBox->box(FL_NO_BOX);
    verdictBox->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    verdictBox->labelfont(FL_TIMES_BOLD);
    verdictBox->labelsize(verdictSize);
    buildOddsLine();

    // Under "Return", as tall as "Eve": the column has no other room.
    steps.buildStepsButton(901, 737, 100, 28, switchSteps);
    steps.stepsButton->color(62);
    steps.stepsButton->labelfont(FL_TIMES_BOLD);
    steps.stepsButton->labelsize(22);
}

// Green for an accepted key, red for a discarded one.
void Bb84Window::showVerdict() {
    verdictBox->copy_label(verdictText(model.check).c_str());
    verdictBox->labelcolor(verdictColour(model.check));
    setDesignLabelSize(verdictBox, verdictSize);
    showOdds();
    redraw();
}

Fl_Widget* Bb84Window::sceneView() const {
    return scene;
}

bool Bb84Window::sceneDescriptionKey(int event) {
    return scene && scene->handleDescriptionKey(event);
}

std::string Bb84Window::stepsHint() const {
    return bb84StepsHint();
}

void Bb84Window::showBandExtras(bool lit) {
    if (lit) {
        nextGround->show();
        steps.nextButton->show();
    } else {
        nextGround->hide();
        steps.nextButton->hide();
    }
}

// The last run's verdict and its marked cells speak of the line as it was: they go with the change.
void switchEavesdropper(Fl_Widget* widget, void*) {
    Bb84Window* window = windowOf(widget, windowRegistry::currentBb84Window);
    if (!window) return;
    window->model.eve.present = window->eveButton->value();
    if (window->model.eve.present)
        window->interceptSlider->activate();
    else
        window->interceptSlider->deactivate();
    if (window->model.check.done) {
        window->model.check = KeyCheck();
        window->showVerdict();
        window->panelA->redraw();
        window->panelB->redraw();
    }
    window->scene->redraw();
}

// The views show the new display at once, so that a later repaint does not change them.
void switchPolarizationDisplay(Fl_Widget* widget, void*) {
    Bb84Window* window = windowOf(widget, windowRegistry::currentBb84Window);
    if (!window) return;
    window->model.scene.secondBasisLinear = !window->polButton->value();
    window->panelA->redraw();
    window->panelB->redraw();
    window->scene->redraw();
}
