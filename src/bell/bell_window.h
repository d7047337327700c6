#pragma once

#include "bell/bell_measurement.h"

#include "toolkit/demo_window.h"

class BellScene;
class Fl_Box;
class Fl_Button;
class Fl_Light_Button;
class Fl_Value_Input;
class Fl_Widget;
class KeyStepSlider;

// The Bell-inequality window: the table of the 36 counts, the inequality with its three values, the
// trials to run and performed, the controls, and the 3D scene below. Its series runs on `measurement`,
// which the displays and the result lines show.
class BellWindow : public DemoWindow {
  public:
    BellWindow(int w, int h);

    // Scales the layout and fits every number display's label to its display at the new size.
    void resize(int x, int y, int w, int h) override;

    // Creates the widgets of the upper area, with this window as the current group.
    void buildControls();

    // Shows the counts of a measurement just started (all 0) in the count displays, and "0" in the
    // inequality values and the performed text.
    void resetStatistics(const BellMeasurement& shown);
    // Shows n in the performed display.
    void showPerformed(int n);
    // Brings every count display and inequality value up to the measurement's counts (only changed
    // labels are touched); showTrialResult then runs one event pass.
    void refreshCountDisplays(const BellMeasurement& shown);
    void showTrialResult(const BellMeasurement& shown);

    // The inequality the table, the inequality row and the scene's dials are set out for: the nine
    // columns of three settings per detector, or CHSH's four used columns (the others dimmed, the notes
    // in place of the C columns) with S's formula and values.
    void showInequality(bell::Inequality inequality);
    bell::Inequality shownInequality = bell::Inequality::threeSettings;
    // What "Visibility" and "CHSH" ask of the next series: the share of entangled pairs, 0 to 1 in
    // steps of 0.05, and the inequality.
    double chosenVisibility() const;
    bell::Inequality chosenInequality() const;
    // A table, inequality row, performed count and result lines as in a new window.
    void showBlankStatistics();
    // The notes for a CHSH series at the visibility: the quantum bound and what the visibility leads
    // to expect.
    void showChshNotes(double visibility);
    double notesVisibility = 1; // the visibility the notes speak of

    // The result of the last series under the scene: D (or S for a CHSH series), its standard deviation
    // and z, and what they say of the inequality at the measurement's visibility. Empty before the first
    // series and while one runs.
    void buildResultLines();
    void showResultLines(const BellMeasurement& shown);
    void clearResultLines();
    // Where the lines go: two lines, or below full visibility for three settings three, the last one
    // saying what D to expect.
    void placeResultLines(bool withExpectation);
    // The numbers' line right under the scene, the meaning's below it, taller for the accents a
    // translation puts over its letters.
    static constexpr int resultLinesTop = 730;
    static constexpr int numbersLineHeight = 18;
    static constexpr int meaningLineHeight = 20;
    static constexpr int resultLineSize = 17;
    static constexpr int expectationLineSize = 13;
    // In projector mode: from under the scene, which ends higher, to the window's foot.
    static constexpr int projectorLinesTop = 597;
    static constexpr int projectorLineHeight = 57;
    Fl_Box* resultLines[2] = {};
    Fl_Box* expectationLine = nullptr; // shown below full visibility for three settings

    static constexpr int textSize = 12;

    // The counts, the current trial and the random source of this window's series.
    BellMeasurement measurement;

    Fl_Box* backdrop = nullptr;
    Fl_Box* inequalityValues[3] = {};
    Fl_Box* inequalityFormula = nullptr;
    Fl_Box* inequalityRow = nullptr;
    Fl_Box* experimentCaption = nullptr;
    Fl_Box* performedCaption = nullptr;
    Fl_Box* inequalityCaption = nullptr;
    Fl_Box* tableHeader = nullptr;
    Fl_Box* rowLabels[4] = {};
    // Each display that shows a number owns its text: the toolkit keeps only a pointer to a label.
    char counterText[textSize] = "";
    char countTexts[bell::settingCount][bell::settingCount][bell::outcomeCount][textSize] = {};
    char inequalityTexts[3][textSize] = {};
    char performedText[textSize] = "";
    int pointerX = 0;
    int pointerY = 0;
    Fl_Box* countDisplays[bell::settingCount][bell::settingCount][bell::outcomeCount] = {};
    Fl_Box* performedDisplay = nullptr;
    Fl_Light_Button* countButton = nullptr;
    Fl_Light_Button* pauseButton = nullptr;
    Fl_Value_Input* trialsInput = nullptr;
    Fl_Box* visibilityCaption = nullptr;
    KeyStepSlider* visibilitySlider = nullptr;
    Fl_Light_Button* chshButton = nullptr;
    Fl_Box* chshHeaders[4] = {}; // "a-b", "a-b'", "a'-b", "a'-b'" over their columns
    // The notes' lines, in the C columns' place.
    static constexpr int noteLineCount = 8;
    Fl_Box* chshNoteLines[noteLineCount] = {};

    // Stepping: while "Steps" is lit an acted-out trial holds where its settings are taken, where its
    // results are shown and once it is counted, and the caption band above the scene (which gives up
    // the band's height) says what happened and what comes next.
    static constexpr int captionLineHeight = 24;
    static constexpr int captionBand = 76; // the height the scene gives up while "Steps" is lit
    static constexpr int sceneX = 15, sceneY = 340, sceneW = 994, sceneH = 390;

    BellScene* scene = nullptr; // set by the opener

  protected:
    // Projector mode: the scene gives the result lines more room, "CHSH" goes under a lower "Start",
    // and the visibility's caption and slider take their row; counts, notes and result lines take the
    // condensed face.
    void arrangeForMode(bool large) override;
    Fl_Widget* sceneView() const override;
    bool sceneDescriptionKey(int event) override;
    std::string stepsHint() const override;
};

// "CHSH": with no series running, sets the window out for the inequality it chooses, as a new window.
void switchInequality(Fl_Widget* widget, void*);

// "Count": flips the scene between bright and dim lighting and shows it at once.
void toggleCountMode(Fl_Widget* widget, void*);

// "Return", Escape and the window manager's close: back to the menu from the window of the control
// (the current Bell window without one).
void returnFromBell(Fl_Widget* widget, void*);
