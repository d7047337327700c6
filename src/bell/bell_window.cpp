#include "bell/bell_window.h"

#include "bell/bell_captions.h"
#include "bell/bell_experiment.h"
#include "bell/bell_scene.h"
#include "shell/window_registry.h"
#include "toolkit/frame_clock.h"
#include "toolkit/translation.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Input.H>
#include <FL/fl_draw.H>
#include <cstdio>
#include <cstring>

namespace {

constexpr Fl_Font helveticaBold = FL_HELVETICA_BOLD;
constexpr Fl_Font timesBold = FL_TIMES_BOLD;

Fl_Box* makeBox(Fl_Boxtype type, int x, int y, int w, int h, const char* label, int size, Fl_Font font) {
    auto* box = new Fl_Box(x, y, w, h, label);
    box->box(type);
    box->labelsize(size);
    box->labelfont(font);
    return box;
}

Fl_Light_Button* makeLightButton(int x, int y, int w, const char* label, Fl_Callback* callback) {
    auto* button = new Fl_Light_Button(x, y, w, 42, label);
    button->color(62);
    button->labelfont(timesBold);
    button->labelsize(28);
    button->selection_color(1);
    if (callback) button->callback(callback, nullptr);
    return button;
}

// The toolkit does not clamp typed values; keep the trials between the input's bounds.
void holdTrialsInBounds(Fl_Widget* widget, void*) {
    auto* input = static_cast<Fl_Value_Input*>(widget);
    const double held = input->clamp(input->value());
    if (held != input->value()) input->value(held);
}

// Label sizes of the number displays; a number too wide for its display is shown smaller.
constexpr int countSize = 26;
constexpr int valueSize = 32;
constexpr int performedSize = 32;
constexpr int smallestSize = 8;

// The largest layout size, up to `fullSize`, at which the label, shown at the window's scale, fits
// inside the display's frame with a pixel to spare on each side, so that neighbouring counts never run
// together.
void fitLabelSize(ScaledWindow& window, Fl_Box* display, int fullSize) {
    const double scale = window.placement().scale;
    const int room = display->w() - Fl::box_dw(display->box()) - 2;
    int size = fullSize;
    for (; size > smallestSize; --size) {
        fl_font(display->labelfont(), fit::scaledFontSize(size, scale));
        if (fl_width(display->label()) <= room) break;
    }
    window.setDesignLabelSize(display, size);
}

// Writes value into the display's own text and shows it; an unchanged text is not redrawn.
void showNumber(ScaledWindow& window, Fl_Box* display, char* text, int value, int fullSize) {
    char fresh[BellWindow::textSize];
    std::snprintf(fresh, sizeof fresh, "%d", value);
    if (display->label() == text && std::strcmp(fresh, text) == 0) return;
    std::memcpy(text, fresh, sizeof fresh);
    display->label(text);
    fitLabelSize(window, display, fullSize);
}

} // namespace

BellWindow::BellWindow(int w, int h)
    : DemoWindow(w, h, {sceneX, sceneY, sceneW, sceneH, captionBand}) {
    // Only a series has anything to hold.
    stopWaitsWithoutRun = false;
    counterText[0] = '\0';
}

void BellWindow::buildControls() {
    backdrop = makeBox(FL_NO_BOX, 10, 10, 1004, 680, "", FL_NORMAL_SIZE, FL_HELVETICA);

    experimentCaption = makeBox(FL_NO_BOX, 720, 33, 160, 32, tr("Experiment"), 26, timesBold);
    trialsInput = new Fl_Value_Input(875, 32, 108, 36);
    trialsInput->bounds(0, 999999);
    trialsInput->color(62);
    trialsInput->textfont(timesBold);
    trialsInput->textsize(34);
    trialsInput->value(1000);
    trialsInput->callback(holdTrialsInBounds, nullptr);

    performedCaption = makeBox(FL_NO_BOX, 726, 88, 160, 34, tr("Performed"), 26, timesBold);
    performedDisplay = makeBox(FL_PLASTIC_UP_BOX, 873, 86, 114, 36, "0", performedSize, timesBold);
    performedDisplay->color(250);

    startButton = new Fl_Button(732, 158, 148, 70, tr("Start"));
    startButton->color(61);
    startButton->labelfont(timesBold);
    startButton->labelsize(44);
    startButton->labeltype(FL_ENGRAVED_LABEL);
    startButton->callback(runBellExperiment, nullptr);
    // Enter in the trials box (or wherever the focused control has no use for it) starts the series.
    startButton->shortcut(FL_Enter);

    pauseButton = makeLightButton(898, 158, 110, tr("Pause"), nullptr);
    // Made in reading order, which is the order Tab takes.
    stopButton = makeLightButton(898, 214, 110, tr("Stop"), pauseWhileStopped);
    countButton = makeLightButton(761, 242, 120, tr("Count"), toggleCountMode);

    returnButton = new Fl_Button(898, 282, 110, 42, tr("Return"));
    returnButton->color(1);
    returnButton->labelfont(timesBold);
    returnButton->labelsize(28);
    returnButton->callback(returnFromBell, nullptr);

    inequalityCaption = makeBox(FL_NO_BOX, 14, 240, 310, 56, tr("Bell-inequality:"), 44, timesBold);
    inequalityCaption->labelcolor(60);
    inequalityFormula =
        makeBox(FL_NO_BOX, 336, 254, 410, 34, "N(A+,C+) <= N(B+,C+) + N(A+,B+)", 26, helveticaBold);
    inequalityRow = makeBox(FL_NO_BOX, 286, 290, 520, 42, "??             <=              +              ??",
                            32, helveticaBold);
    inequalityRow->labelcolor(1);
    for (int n = 0; n < 3; ++n) {
        inequalityValues[n] = makeBox(FL_NO_BOX, 347 + 150 * n, 295, 96, 34, "", valueSize, helveticaBold);
        inequalityValues[n]->labelcolor(1);
    }

    const char* const rowTitles[4] = {"+ +", "+ -", "- +", "-  -"};
    const int rowY[4] = {60, 106, 149, 191};
    for (int k = 0; k < 4; ++k)
        rowLabels[k] = makeBox(FL_NO_BOX, 4, rowY[k], 46, 24, rowTitles[k], 28, helveticaBold);

    tableHeader = makeBox(FL_NO_BOX, 50, 12, 670, 35, "A-A   A-B   A-C   B-A   B-B   B-C   C-A   C-B   C-C",
                          29, helveticaBold);
    tableHeader->align(FL_ALIGN_INSIDE);

    for (int i = 0; i < bell::settingCount; ++i)
        for (int j = 0; j < bell::settingCount; ++j)
            for (int k = 0; k < bell::outcomeCount; ++k) {
                Fl_Box* display = makeBox(FL_PLASTIC_UP_BOX, 56 + 222 * i + 74 * j, 54 + 45 * k, 69, 37, "",
                                          countSize, helveticaBold);
                display->color(2);
                countDisplays[i][j][k] = display;
            }
    buildResultLines();

    // "Steps" and "Next" stand under "Bell-inequality:", left of the inequality's values, and come after
    // "Return" in reading order.
    steps.buildStepsButton(80, 298, 110, 40, switchSteps);
    steps.buildNextButton(196, 298, 88, 40);
    for (Fl_Button* button : {static_cast<Fl_Button*>(steps.stepsButton), steps.nextButton}) {
        button->color(62);
        button->labelfont(timesBold);
        button->labelsize(28);
    }
    buildCaptionBand(captionLineHeight);
}

Fl_Widget* BellWindow::sceneView() const {
    return scene;
}

bool BellWindow::sceneDescriptionKey(int event) {
    return scene && scene->handleDescriptionKey(event);
}

std::string BellWindow::stepsHint() const {
    return bell::stepsHint();
}

// The numbers are fitted again at the new scale: letters do not grow exactly in proportion.
void BellWindow::resize(int x, int y, int w, int h) {
    ScaledWindow::resize(x, y, w, h);
    if (!performedDisplay) return; // not built yet
    for (int i = 0; i < bell::settingCount; ++i)
        for (int j = 0; j < bell::settingCount; ++j)
            for (int k = 0; k < bell::outcomeCount; ++k)
                fitLabelSize(*this, countDisplays[i][j][k], countSize);
    for (Fl_Box* value : inequalityValues)
        fitLabelSize(*this, value, valueSize);
    fitLabelSize(*this, performedDisplay, performedSize);
}

void BellWindow::resetStatistics(const BellMeasurement& shown) {
    for (int n = 0; n < 3; ++n)
        showNumber(*this, inequalityValues[n], inequalityTexts[n], 0, valueSize);
    refreshCountDisplays(shown);
    std::snprintf(counterText, sizeof counterText, "%d", 0);
}

void BellWindow::showPerformed(int n) {
    showNumber(*this, performedDisplay, performedText, n, performedSize);
}

void BellWindow::refreshCountDisplays(const BellMeasurement& shown) {
    for (int i = 0; i < bell::settingCount; ++i)
        for (int j = 0; j < bell::settingCount; ++j)
            for (int k = 0; k < bell::outcomeCount; ++k) {
                const int count = shown.countOf(i, j, k);
                showNumber(*this, countDisplays[i][j][k], countTexts[i][j][k], count, countSize);
                const int n = bell::inequalityIndex(i, j, k);
                if (n >= 0) showNumber(*this, inequalityValues[n], inequalityTexts[n], count, valueSize);
            }
}

void BellWindow::showTrialResult(const BellMeasurement& shown) {
    refreshCountDisplays(shown);
    runFrame({});
}

void toggleCountMode(Fl_Widget* widget, void*) {
    BellWindow* window = windowOf(widget, windowRegistry::currentBellWindow);
    if (!window || !window->scene) return;
    DemoWindow::InUse inUse(*window);
    // Dim exactly while counting mode is on.
    window->scene->state.brightLighting = !window->countButton->value();
    window->scene->state.applyLighting();
    window->scene->redraw();
    Fl::check();
}
