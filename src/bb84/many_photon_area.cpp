#include "bb84/bb84_window.h"
#include "bb84/key_panels.h"
#include "bb84/qber_plot.h"
#include "bb84/wide_value_slider.h"
#include "shell/window_registry.h"
#include "toolkit/keyboard_access.h"
#include "toolkit/number_text.h"
#include "toolkit/paragraph_box.h"
#include "toolkit/projector_mode.h"
#include "toolkit/translation.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Input.H>
#include <cmath>
#include <cstdio>

namespace {

constexpr int labelSize = Bb84Window::controlLabelSize;

// A slider of whole percents, which its value box writes with the sign: "100%"; in projector mode in
// 22-pixel letters.
class PercentSlider : public WideValueSlider {
  public:
    PercentSlider(int x, int y, int w, int h, const char* label) : WideValueSlider(x, y, w, h, label, 66) {}
    int format(char* text) override { return std::snprintf(text, 128, "%d%%", static_cast<int>(std::lround(value()))); }
};

WideValueSlider* makePercentSlider(int y, const char* label, double most, double step, double value) {
    auto* slider = new PercentSlider(24, y, 266, 30, label);
    slider->type(FL_HOR_NICE_SLIDER);
    slider->color(3);
    slider->labelfont(FL_TIMES_BOLD);
    slider->labelsize(labelSize);
    slider->labelcolor(FL_WHITE);
    slider->textsize(13);
    slider->bounds(0, most);
    slider->step(step);
    slider->keyStep(step);
    slider->value(value);
    return slider;
}

// Typed values above the range are taken down at once; the rest waits for the run (see photonsToRun),
// since each keystroke calls back and "5" is on its way to "5000".
void holdPhotonsBelowMost(Fl_Widget* widget, void*) {
    Bb84Window* window = windowOf(widget, windowRegistry::currentBb84Window);
    auto* input = static_cast<Fl_Value_Input*>(widget);
    if (input->value() <= mostPhotons) return;
    if (window) window->notePhotonsTaken(input->value(), mostPhotons);
    input->value(mostPhotons);
}

} // namespace

// In the key panels' box, on their black: the count and the two settings on the left, the stages in the
// middle, the plot on the right.
void Bb84Window::buildLabArea() {
    labArea = new Fl_Group(12, 14, 997, 421);
    labArea->box(FL_FLAT_BOX);
    labArea->color(FL_BLACK);

    photonsInput = new Fl_Value_Input(140, 30, 150, 40, tr("Photons"));
    photonsInput->labelfont(FL_TIMES_BOLD);
    photonsInput->labelsize(labelSize);
    photonsInput->labelcolor(FL_WHITE);
    photonsInput->color(62);
    photonsInput->textfont(FL_TIMES_BOLD);
    photonsInput->textsize(26);
    photonsInput->bounds(fewestPhotons, mostPhotons);
    photonsInput->step(1);
    photonsInput->value(10000);
    photonsInput->callback(holdPhotonsBelowMost, nullptr);

    photonsNote = new ParagraphBox(24, 76, 266, 48);
    photonsNote->labelfont(FL_TIMES_BOLD);
    photonsNote->labelsize(15);
    photonsNote->labelcolor(3);

    interceptSlider = makePercentSlider(140, tr("Intercept"), 100, 5, 100);
    interceptSlider->deactivate(); // until "Eve" is lit
    noiseSlider = makePercentSlider(225, tr("Noise"), 20, 1, 0);

    for (int k = 0; k < manyPhotonStageCount; ++k) {
        stageLines[k] = new ParagraphBox(305, 20 + 68 * k, 392, 66);
        stageLines[k]->labelfont(FL_TIMES_BOLD);
        stageLines[k]->labelsize(stageSize);
        stageLines[k]->labelcolor(FL_WHITE);
    }

    plot = new QberPlot(705, 20, 298, 409);
    labArea->end();
    labArea->hide();
}

void Bb84Window::showLabArea(bool lit) {
    if (lit) {
        panelA->hide();
        panelB->hide();
        labArea->show();
    } else {
        labArea->hide();
        panelA->show();
        panelB->show();
    }
    coverSceneWithLab();
    redraw();
}

double Bb84Window::interceptShare() const {
    return model.eve.present ? interceptSlider->value() / 100 : 0;
}

double Bb84Window::noiseShare() const {
    return noiseSlider->value() / 100;
}

void Bb84Window::notePhotonsTaken(double typed, long taken) {
    char typedText[32];
    std::snprintf(typedText, sizeof typedText, "%.10g", typed);
    // TRANSLATORS: the first two %s are the fewest and the most photons, the third the count typed, the
    // last the count the run takes.
    photonsNote->text(formatted(tr("The photons are a whole number from %s to %s: %s is taken as %s."),
                                withThousands(fewestPhotons).c_str(), withThousands(mostPhotons).c_str(), typedText,
                                withThousands(taken).c_str()));
}

long Bb84Window::photonsToRun() {
    const double typed = photonsInput->value();
    const long held = std::lround(photonsInput->clamp(typed));
    if (held != typed) {
        notePhotonsTaken(typed, held);
        photonsInput->value(held);
    } else if (typed < mostPhotons) {
        photonsNote->text(""); // a count held at the most keeps the note its typing left
    }
    return held;
}

void Bb84Window::showManyPhotonRun() {
    for (int k = 0; k < manyPhotonStageCount; ++k) {
        stageLines[k]->text(manyRunDone ? manyPhotonStageText(static_cast<ManyPhotonStage>(k), manyRun) : "");
        stageLines[k]->labelcolor(stageInk(k));
    }
    labArea->redraw();
}

// A discarded key's decision reads in the verdict's red (lighter in projector mode, to stand out 7:1
// from the black); the rest in white.
Fl_Color Bb84Window::stageInk(int k) const {
    if (k != 2 || !manyRunDone || manyRun.accepted) return FL_WHITE;
    const Fl_Color red = fl_rgb_color(255, 90, 90);
    return projectorMode::on() ? projectorMode::legibleInk(red, FL_BLACK) : red;
}

void switchCountMode(Fl_Widget* widget, void*) {
    Bb84Window* window = windowOf(widget, windowRegistry::currentBb84Window);
    if (!window || window->runInProgress()) return;
    window->showLabArea(window->countButton->value());
}
