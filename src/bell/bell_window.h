#pragma once

#include "bell/bell_measurement.h"

#include "toolkit/demo_window.h"

class BellScene;
class Fl_Box;
class Fl_Button;
class Fl_Light_Button;
class Fl_Value_Input;
class Fl_Widget;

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

    // The result of the last series under the scene: D (or S for a CHSH series), its standard deviation
    // and z, and what they say of the inequality at the measurement's visibility. Empty before the first
    // series and while one runs.
    void buildResultLines();
    void showResultLines(const BellMeasurement& shown);
    void clearResultLines();
    // The numbers' line right under the scene, the meaning's below it, taller for the accents a
    // translation puts over its letters.
    static constexpr int resultLinesTop = 730;
    static constexpr int numbersLineHeight = 18;
    static constexpr int meaningLineHeight = 20;
    static constexpr int resultLineSize = 17;
    Fl_Box* resultLines[2] = {};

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

    // Stepping: while "Steps" is lit an acted-out trial holds where its settings are taken, where its
    // results are shown and once it is counted, and the caption band above the scene (which gives up
    // the band's height) says what happened and what comes next.
    static constexpr int captionLineHeight = 24;
    static constexpr int captionBand = 76; // the height the scene gives up while "Steps" is lit
    static constexpr int sceneX = 15, sceneY = 340, sceneW = 994, sceneH = 390;

    BellScene* scene = nullptr; // set by the opener

  protected:
    Fl_Widget* sceneView() const override;
    bool sceneDescriptionKey(int event) override;
    std::string stepsHint() const override;
};

// "Count": flips the scene between bright and dim lighting and shows it at once.
void toggleCountMode(Fl_Widget* widget, void*);

// "Return", Escape and the window manager's close: back to the menu from the window of the control
// (the current Bell window without one).
void returnFromBell(Fl_Widget* widget, void*);
