#include "teleport/teleport_window.h"

#include "shell/navigation.h"
#include "shell/window_registry.h"
#include "teleport/teleport_captions.h"
#include "toolkit/caption_lines.h"
#include "teleport/teleport_scene.h"
#include "toolkit/frame_clock.h"
#include "toolkit/translation.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <FL/fl_draw.H>

TeleportWindow::TeleportWindow(int w, int h) : ScaledWindow(w, h) {
    polarization.setValue(0);
}

void TeleportWindow::buildControls() {
    backdrop = new Fl_Box(10, 10, 1004, 680, "");
    backdrop->box(FL_NO_BOX);

    // Reading order, which Tab follows: "Steps", the angle, "Next", "Stop", "Start", "Return".
    stepsButton = new Fl_Light_Button(12, 697, 120, 40, tr("Steps"));
    stepsButton->color(62);
    stepsButton->labelfont(FL_TIMES_BOLD);
    stepsButton->labelsize(30);
    stepsButton->selection_color(FL_YELLOW);
    stepsButton->callback(switchTeleportSteps, nullptr);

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

    nextButton = new Fl_Button(404, 697, 120, 40, tr("Next"));
    nextButton->color(62);
    nextButton->labelfont(FL_TIMES_BOLD);
    nextButton->labelsize(30);
    nextButton->callback(nextTeleportStep, nullptr);
    nextButton->deactivate();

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

    // White on black: the highest contrast there is, and the scene's own background. Each line is a
    // label of its own, so that every label keeps to its box.
    captionBox = new Fl_Box(15, 15, 994, captionBand - 2, "");
    captionBox->box(FL_FLAT_BOX);
    captionBox->color(FL_BLACK);
    captionBox->hide();
    for (int k = 0; k < captionLineCount; ++k) {
        Fl_Box* line = new Fl_Box(18, 16 + k * lineHeight, 988, lineHeight, "");
        line->box(FL_NO_BOX);
        line->labelcolor(FL_WHITE);
        line->labelfont(FL_HELVETICA);
        line->labelsize(captionSize);
        line->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
        line->hide();
        captionLines[k] = line;
    }
}

void TeleportWindow::arrangeForSteps() {
    const bool stepping = stepsButton->value() != 0;
    if (stepping) {
        captionBox->show();
        for (Fl_Box* line : captionLines)
            line->show();
        if (scene) setDesignBox(scene, 15, 15 + captionBand, 994, 670 - captionBand);
    } else {
        captionBox->hide();
        for (Fl_Box* line : captionLines) {
            line->hide();
            line->copy_label("");
        }
        if (scene) setDesignBox(scene, 15, 15, 994, 670);
    }
    redraw();
}

// Broken into lines at the layout's size; at other sizes each line's letters follow the scale.
void TeleportWindow::showCaption(const std::string& text) {
    fl_font(FL_HELVETICA, captionSize);
    const std::vector<std::string> lines =
        wrapWords(text, 988 - 8, [](const std::string& line) { return static_cast<int>(fl_width(line.c_str())); });
    for (int k = 0; k < captionLineCount; ++k) {
        captionLines[k]->copy_label(k < static_cast<int>(lines.size()) ? lines[k].c_str() : "");
        setDesignLabelSize(captionLines[k], captionSize);
    }
    captionBox->redraw();
}

std::string TeleportWindow::captionText() const {
    std::string text;
    for (const Fl_Box* line : captionLines)
        if (line->label() && *line->label()) text += (text.empty() ? "" : " ") + std::string(line->label());
    return text;
}

void TeleportWindow::holdAtStep() {
    nextPressed = false;
    nextButton->activate();
    // The keyboard's place moves to "Next" at every hold (the toolkit moves it on when "Next" goes off
    // between holds), unless it is in another window.
    Fl_Widget* focus = Fl::focus();
    if (!focus || focus->window() == this) nextButton->take_focus();
    while (stepsButton->value() && !nextPressed && returnButton->value() == 0 && shown() && anyWindowShown())
        waitForEvents();
    nextButton->deactivate();
}

int TeleportWindow::handle(int event) {
    if (event == FL_KEYBOARD && nextButton && nextButton->active() && !(Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT)) &&
        (Fl::event_key() == FL_Right || Fl::event_key() == ' ')) {
        nextButton->do_callback();
        return 1;
    }
    return ScaledWindow::handle(event);
}

void switchTeleportSteps(Fl_Widget* widget, void*) {
    TeleportWindow* window = teleportWindowOf(widget);
    if (!window) return;
    window->arrangeForSteps();
    if (window->stepsButton->value() && window->startButton->active())
        window->showCaption(tr(teleportStepsHint));
}

void nextTeleportStep(Fl_Widget* widget, void*) {
    TeleportWindow* window = teleportWindowOf(widget);
    if (window) window->nextPressed = true;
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
