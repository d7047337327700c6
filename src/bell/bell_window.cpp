#include "bell/bell_window.h"

#include "bell/bell_captions.h"
#include "bell/bell_chsh.h"
#include "bell/bell_experiment.h"
#include "bell/bell_records.h"
#include "bell/bell_scene.h"
#include "shell/window_registry.h"
#include "toolkit/caption_lines.h"
#include "toolkit/frame_clock.h"
#include "toolkit/keyboard_access.h"
#include "toolkit/translation.h"
#include "toolkit/typefaces.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Input.H>
#include <FL/fl_draw.H>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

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
constexpr int formulaSize = 26;
constexpr int rowSize = 32;
constexpr int notesSize = 17;
const char* const threeSettingFormula = "N(A+,C+) <= N(B+,C+) + N(A+,B+)";
const char* const threeSettingRow = "??             <=              +              ??";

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

constexpr int visibilityStep = 5;

// The left edge of the count displays of settings (i, j).
int columnX(int setting1, int setting2) {
    return 56 + 222 * setting1 + 74 * setting2;
}

// CHSH's titles of the four used columns, in the order of bell::chshTerms.
const char* const chshColumnTitles[4] = {"a-b", "a-b'", "a'-b", "a'-b'"};

// A count cell that CHSH does not use: either setting C.
bool outsideChsh(int setting1, int setting2) {
    return setting1 >= bell::chshSettingCount || setting2 >= bell::chshSettingCount;
}

// S's formula with the series' values: each E as the table's counts give it, a negative one bracketed
// after an operator, then S; "??" where a pair has no trial yet.
std::string chshRowText(const bell::Chsh& c) {
    std::string text = "|";
    const char* const operators[4] = {"", " - ", " + ", " + "};
    for (int n = 0; n < 4; ++n) {
        const bell::ChshTerm& t = bell::chshTerms[n];
        text += operators[n];
        if (c.pairTrials[t.setting1][t.setting2] == 0) {
            text += "??";
            continue;
        }
        // A correlation that rounds to 0 is written without a sign.
        const double e = std::fabs(c.correlation[t.setting1][t.setting2]) < 0.0005
                             ? 0.0
                             : c.correlation[t.setting1][t.setting2];
        text += formatted(n > 0 && e < 0 ? "(%.3f)" : "%.3f", e);
    }
    text += c.everyPair ? formatted("| = %.3f <= 2", c.s) : std::string("| = ?? <= 2");
    return text;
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

// The notes' paragraphs broken into the lines' width at the largest layout size, up to `fullSize`, at
// which they take no more lines than there are; each paragraph starts a line.
void fitNotes(ScaledWindow& window, Fl_Box* const (&lines)[BellWindow::noteLineCount],
              const std::vector<std::string>& paragraphs, int fullSize) {
    const double scale = window.placement().scale;
    // The letters keep 3 pixels from each side, as the toolkit draws a label against one.
    const int width = lines[0]->w() - 6;
    // No smaller than the window's texts may be (projector mode).
    const int smallest = window.smallestTextSize(lines[0]->labelfont());
    std::vector<std::string> broken;
    int size = fullSize;
    for (; size >= smallestSize; --size) {
        fl_font(lines[0]->labelfont(), std::max(fit::scaledFontSize(size, scale), smallest));
        broken.clear();
        for (const std::string& paragraph : paragraphs)
            for (std::string& line : wrapParagraph(paragraph, {width}, [](const std::string& t) {
                     return static_cast<int>(std::ceil(fl_width(t.c_str())));
                 }))
                broken.push_back(std::move(line));
        if (broken.size() <= static_cast<std::size_t>(BellWindow::noteLineCount)) break;
        if (fit::scaledFontSize(size, scale) <= smallest) break;
    }
    for (int n = 0; n < BellWindow::noteLineCount; ++n) {
        lines[n]->copy_label(n < static_cast<int>(broken.size()) ? broken[n].c_str() : "");
        window.setDesignLabelSize(lines[n], size);
        lines[n]->redraw();
    }
}

constexpr Fl_Color dimmedCell = 0x9aa89a00; // a grey green: a count CHSH does not use

} // namespace

BellWindow::BellWindow(int w, int h)
    : DemoWindow(w, h, {sceneX, sceneY, sceneW, sceneH, captionBand}) {
    // Only a series has anything to hold.
    stopWaitsWithoutRun = false;
    counterText[0] = '\0';
    takeProjectorSizes();
}

namespace {

struct Box {
    int x, y, w, h;
};
// The boxes projector mode moves, as laid out and in the mode.
struct Moved {
    Box design, large;
};
constexpr Moved visibilityCaptionBoxes{{719, 124, 99, 32}, {716, 124, 118, 32}};
constexpr Moved visibilitySliderBoxes{{820, 125, 94, 30}, {836, 125, 172, 30}};
constexpr Moved chshButtonBoxes{{918, 125, 90, 30}, {732, 208, 148, 32}};
constexpr Moved startButtonBoxes{{732, 158, 148, 70}, {732, 160, 148, 46}};
constexpr int projectorSceneH = BellWindow::projectorLinesTop - 2 - BellWindow::sceneY;

} // namespace

void BellWindow::arrangeForMode(bool large) {
    setSceneBox(sceneX, sceneY, sceneW, large ? projectorSceneH : sceneH);
    const std::pair<Fl_Widget*, Moved> moved[] = {{visibilityCaption, visibilityCaptionBoxes},
                                                  {visibilitySlider, visibilitySliderBoxes},
                                                  {chshButton, chshButtonBoxes},
                                                  {startButton, startButtonBoxes}};
    for (const auto& [widget, boxes] : moved) {
        const Box& b = large ? boxes.large : boxes.design;
        setDesignBox(widget, b.x, b.y, b.w, b.h);
    }
    visibilityCaption->labelfont(large ? narrowBoldFace : timesBold);
    for (auto& row : countDisplays)
        for (auto& cell : row)
            for (Fl_Box* display : cell)
                display->labelfont(large ? narrowBoldFace : helveticaBold);
    for (Fl_Box* line : chshNoteLines)
        line->labelfont(large ? narrowBoldFace : helveticaBold);
    for (Fl_Box* line : {resultLines[0], resultLines[1], expectationLine})
        line->labelfont(large ? narrowBoldFace : helveticaBold);
    placeResultLines(expectationLine->visible());
    if (records.seedBox) records.place(bellRecordsLayout(large));
    showInequality(shownInequality);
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

    // The series' settings, between what it counts and "Start" in reading order.
    // TRANSLATORS: the caption of a slider: the share of photon pairs that are entangled, in percent.
    visibilityCaption = makeBox(FL_NO_BOX, visibilityCaptionBoxes.design.x, visibilityCaptionBoxes.design.y,
                                visibilityCaptionBoxes.design.w, visibilityCaptionBoxes.design.h, tr("Visibility %"),
                                18, timesBold);
    visibilityCaption->align(FL_ALIGN_INSIDE | FL_ALIGN_RIGHT);
    visibilitySlider = new KeyStepSlider(visibilitySliderBoxes.design.x, visibilitySliderBoxes.design.y,
                                         visibilitySliderBoxes.design.w, visibilitySliderBoxes.design.h);
    visibilitySlider->type(FL_HOR_NICE_SLIDER);
    visibilitySlider->bounds(0, 100);
    visibilitySlider->step(visibilityStep);
    visibilitySlider->keyStep(visibilityStep);
    visibilitySlider->value(100);
    visibilitySlider->color(62);
    visibilitySlider->textfont(timesBold);
    visibilitySlider->textsize(16);
    // TRANSLATORS: the name of the CHSH inequality (Clauser, Horne, Shimony, Holt), on a button.
    chshButton = new Fl_Light_Button(chshButtonBoxes.design.x, chshButtonBoxes.design.y, chshButtonBoxes.design.w,
                                    chshButtonBoxes.design.h, tr("CHSH"));
    chshButton->color(62);
    chshButton->labelfont(timesBold);
    chshButton->labelsize(20);
    chshButton->selection_color(1);
    chshButton->callback(switchInequality, nullptr);

    startButton = new Fl_Button(startButtonBoxes.design.x, startButtonBoxes.design.y, startButtonBoxes.design.w,
                                startButtonBoxes.design.h, tr("Start"));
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
        makeBox(FL_NO_BOX, 336, 254, 410, 34, threeSettingFormula, formulaSize, helveticaBold);
    inequalityRow = makeBox(FL_NO_BOX, 286, 290, 520, 42, threeSettingRow, rowSize, helveticaBold);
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
    for (int n = 0; n < 4; ++n) {
        const bell::ChshTerm& t = bell::chshTerms[n];
        chshHeaders[n] = makeBox(FL_NO_BOX, columnX(t.setting1, t.setting2) - 2, 12, 73, 35,
                                 chshColumnTitles[n], 29, helveticaBold);
        chshHeaders[n]->hide();
    }
    // The C columns' place, which CHSH leaves free.
    for (int n = 0; n < noteLineCount; ++n) {
        chshNoteLines[n] = makeBox(FL_NO_BOX, 500, 14 + 26 * n, 216, 26, "", notesSize, helveticaBold);
        chshNoteLines[n]->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
        chshNoteLines[n]->hide();
    }

    for (int i = 0; i < bell::settingCount; ++i)
        for (int j = 0; j < bell::settingCount; ++j)
            for (int k = 0; k < bell::outcomeCount; ++k) {
                Fl_Box* display = makeBox(FL_PLASTIC_UP_BOX, columnX(i, j), 54 + 45 * k, 69, 37, "",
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
    if (shownInequality == bell::Inequality::chsh) {
        fitLabelSize(*this, inequalityFormula, formulaSize);
        fitLabelSize(*this, inequalityRow, rowSize);
        showChshNotes(notesVisibility);
    }
}

double BellWindow::chosenVisibility() const {
    const double percent = visibilitySlider->clamp(visibilitySlider->value());
    return std::round(percent / visibilityStep) * visibilityStep / 100;
}

bell::Inequality BellWindow::chosenInequality() const {
    return chshButton->value() ? bell::Inequality::chsh : bell::Inequality::threeSettings;
}

void BellWindow::showInequality(bell::Inequality inequality) {
    const bool chsh = inequality == bell::Inequality::chsh;
    shownInequality = inequality;
    if (scene) {
        scene->state.inequality = inequality;
        scene->redraw();
    }
    chsh ? tableHeader->hide() : tableHeader->show();
    for (Fl_Box* header : chshHeaders)
        chsh ? header->show() : header->hide();
    for (int i = 0; i < bell::settingCount; ++i)
        for (int j = 0; j < bell::settingCount; ++j)
            for (int k = 0; k < bell::outcomeCount; ++k) {
                Fl_Box* display = countDisplays[i][j][k];
                const bool unused = chsh && outsideChsh(i, j);
                display->color(unused ? dimmedCell : FL_GREEN);
                if (unused) display->label("");
                // The C columns of detector 1 give their place to the notes.
                if (chsh && i >= bell::chshSettingCount)
                    display->hide();
                else
                    display->show();
            }
    for (Fl_Box* line : chshNoteLines)
        chsh ? line->show() : line->hide();
    for (Fl_Box* value : inequalityValues)
        chsh ? value->hide() : value->show();
    // S's formula and values take the condensed face where the larger letters of projector mode would
    // not fit their boxes in Helvetica.
    const Fl_Font rowFace = chsh && largeTexts() ? narrowBoldFace : helveticaBold;
    inequalityFormula->labelfont(rowFace);
    inequalityRow->labelfont(rowFace);
    if (chsh) {
        inequalityFormula->label("S = |E(a,b) - E(a,b') + E(a',b) + E(a',b')| <= 2");
        setDesignBox(inequalityRow, 286, 290, 604, 42);
        inequalityRow->copy_label(chshRowText(bell::chshOf(measurement.counts)).c_str());
        fitLabelSize(*this, inequalityFormula, formulaSize);
        fitLabelSize(*this, inequalityRow, rowSize);
        showChshNotes(chosenVisibility());
    } else {
        inequalityFormula->label(threeSettingFormula);
        inequalityRow->label(threeSettingRow);
        setDesignBox(inequalityRow, 286, 290, 520, 42);
        setDesignLabelSize(inequalityFormula, formulaSize);
        setDesignLabelSize(inequalityRow, rowSize);
    }
    redraw();
}

void BellWindow::showChshNotes(double visibility) {
    notesVisibility = visibility;
    fitNotes(*this, chshNoteLines, {bell::chshBoundLine(), bell::chshExpectationLine(visibility)}, notesSize);
}

void BellWindow::showBlankStatistics() {
    measurement.resetCounts();
    for (auto& row : countDisplays)
        for (auto& cell : row)
            for (Fl_Box* display : cell)
                display->label("");
    for (Fl_Box* value : inequalityValues)
        value->label("");
    showPerformed(0);
    clearResultLines();
    showInequality(shownInequality);
}

void BellWindow::resetStatistics(const BellMeasurement& shown) {
    if (shownInequality != bell::Inequality::chsh)
        for (int n = 0; n < 3; ++n)
            showNumber(*this, inequalityValues[n], inequalityTexts[n], 0, valueSize);
    refreshCountDisplays(shown);
    std::snprintf(counterText, sizeof counterText, "%d", 0);
}

void BellWindow::showPerformed(int n) {
    showNumber(*this, performedDisplay, performedText, n, performedSize);
}

void BellWindow::refreshCountDisplays(const BellMeasurement& shown) {
    if (shownInequality == bell::Inequality::chsh) {
        for (int i = 0; i < bell::chshSettingCount; ++i)
            for (int j = 0; j < bell::chshSettingCount; ++j)
                for (int k = 0; k < bell::outcomeCount; ++k)
                    showNumber(*this, countDisplays[i][j][k], countTexts[i][j][k], shown.countOf(i, j, k),
                               countSize);
        const std::string row = chshRowText(bell::chshOf(shown.counts));
        if (row != inequalityRow->label()) {
            inequalityRow->copy_label(row.c_str());
            fitLabelSize(*this, inequalityRow, rowSize);
        }
        return;
    }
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

void switchInequality(Fl_Widget* widget, void*) {
    BellWindow* window = windowOf(widget, windowRegistry::currentBellWindow);
    if (!window || window->runInProgress()) return;
    DemoWindow::InUse inUse(*window);
    window->shownInequality = window->chosenInequality();
    window->showBlankStatistics();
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
