#include "bb84/bb84_scene.h"
#include "bb84/bb84_window.h"
#include "bb84/qber_plot.h"
#include "bb84/wide_value_slider.h"

#include "toolkit/paragraph_box.h"
#include "toolkit/projector_mode.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Input.H>

// Projector mode writes the window's texts with capitals at least 14 pixels tall at 1024 x 768. The
// strip under the scene cannot hold the verdict and the odds at that size, so the scene gives up the
// lower part of its box: the verdict and the odds are paragraphs of two lines each there, right of
// "Eve" and "Count", which move up, and of the seed box and "Save", which move under them. The lab
// area, while "Count" is lit, takes the scene's box as well: the note under the photon count takes
// more lines, the two sliders move down, the plot goes under them and the stages have the width right
// of them.

namespace {

constexpr int projectorSceneHeight = 206;
constexpr int linesTop = 443 + projectorSceneHeight + 2, linesHeight = 58;

} // namespace

Bb84Window::SceneLayout Bb84Window::sceneLayout() const {
    SceneLayout box{12, 443, 869, 290, captionBand};
    if (projectorLayout_) box.h = projectorSceneHeight;
    return box;
}

// Called once every control is built, before the window is first shown: the widgets still have the
// boxes and sizes of the 1024 x 768 layout, which are kept for the mode's end.
void Bb84Window::buildProjectorLines() {
    verdictLines = new ParagraphBox(verdictLeft, linesTop, 881 - verdictLeft, linesHeight);
    oddsLines = new ParagraphBox(verdictLeft, linesTop + linesHeight, 881 - verdictLeft, linesHeight);
    for (ParagraphBox* lines : {verdictLines, oddsLines}) {
        lines->labelfont(FL_TIMES_BOLD);
        lines->labelsize(projectorTextSize);
        lines->hide();
        insert(*lines, find(records.notice)); // under the notice of a save, which lies over them
    }
    const struct {
        Fl_Widget* widget;
        ProjectorPiece::Box box; // in the mode; w 0: where the design puts it
    } pieces[] = {
        // "Count" takes room from "Eve": its French "Rapide" is the wider word.
        {eveButton, {12, 653, 80, 28}},
        {countButton, {96, 653, 104, 28}},
        {records.seedBox, {12, 687, 188, 28}},
        {records.saveButton, {12, 721, 188, 32}},
        {records.notice, {12, 651, 869, 116}},
        {speedSlider, {}},
        // As wide as the column and taller, for the French "Étapes" with its accent and descender.
        {steps.stepsButton, {891, 734, 120, 34}},
        // The area before what lies in it: the toolkit moves a group's children with it, and they are
        // placed again after.
        {labArea, {12, 14, 869, linesTop - 2 - 14}}, // clear of the column of controls
        {photonsInput, {}},
        {photonsNote, {24, 74, 266, 96}},
        {interceptSlider, {24, 180, 266, 32}},
        {noiseSlider, {24, 262, 266, 32}},
        {plot, {24, 332, 266, 310}},
    };
    auto add = [this](Fl_Widget* w, ProjectorPiece::Box box) {
        const ProjectorPiece::Box design{w->x(), w->y(), w->w(), w->h()};
        projectorPieces_.push_back({w, design, box.w > 0 ? box : design, w->labelsize()});
    };
    for (const auto& p : pieces)
        add(p.widget, p.box);
    // Over the scene's box too, right of the controls and the plot, the stages have room for their
    // lines: at their longest, two, three, six (the decision to discard), four, two and one.
    const int stageHeights[manyPhotonStageCount] = {60, 100, 170, 120, 70, 40};
    for (int k = 0, y = 20; k < manyPhotonStageCount; y += stageHeights[k++] + 4)
        add(stageLines[k], {305, y, 570, stageHeights[k]});
}

// A many-photon run has no steps: the caption band, which lies in the scene's box, goes with the scene.
void Bb84Window::coverSceneWithLab() {
    if (!scene) return;
    if (sceneCovered()) {
        if (scene->visible()) scene->hide();
        hideBand();
    } else if (!scene->visible() && shown()) {
        scene->show();
        arrangeForSteps();
    }
}

bool Bb84Window::sceneCovered() const {
    return projectorLayout_ && labArea->visible();
}

void Bb84Window::hideBand() {
    steps.captionGround->hide();
    for (Fl_Box* line : steps.captionLines)
        line->hide();
    showBandExtras(false);
}

void Bb84Window::layOutForProjector(bool on) {
    projectorLayout_ = on;
    for (const ProjectorPiece& p : projectorPieces_) {
        const ProjectorPiece::Box& b = on ? p.projector : p.design;
        setDesignBox(p.widget, b.x, b.y, b.w, b.h);
        setDesignLabelSize(p.widget, on ? projectorTextSize : p.designSize);
    }
    for (Fl_Widget* w : {static_cast<Fl_Widget*>(verdictBox), static_cast<Fl_Widget*>(oddsBox)})
        on ? w->hide() : w->show();
    for (Fl_Widget* w : {static_cast<Fl_Widget*>(verdictLines), static_cast<Fl_Widget*>(oddsLines)})
        on ? w->show() : w->hide();
    arrangeForSteps(); // the scene's box
    coverSceneWithLab();
    for (int k = 0; k < manyPhotonStageCount; ++k)
        stageLines[k]->labelcolor(stageInk(k));
    // Placed at their design's boxes again, the sliders write their values at the design's size too.
    if (on) setProjectorTextSizes();
}

// The values the sliders write; the window's scaling sets them back to the design's at each resize.
void Bb84Window::setProjectorTextSizes() {
    const int size = fit::scaledFontSize(projectorTextSize, placement().scale);
    for (WideValueSlider* s : {speedSlider, interceptSlider, noiseSlider})
        s->textsize(size);
}

// The texts that change during a run keep the mode's size, and the paragraphs say what the verdict's
// and the odds' lines say, in an ink that stands out 7:1 from the window.
void Bb84Window::followProjectorMode() {
    const bool on = projectorMode::on();
    if (on != projectorLayout_) {
        layOutForProjector(on);
        copiedVerdict_.clear();
        copiedOdds_.clear();
        verdictLines->text("");
        oddsLines->text("");
        damage(FL_DAMAGE_ALL);
    }
    if (!on) return;
    if (sceneCovered()) hideBand(); // "Steps" may have been lit meanwhile
    for (Fl_Widget* w : {static_cast<Fl_Widget*>(records.seedBox), static_cast<Fl_Widget*>(records.notice)})
        if (designLabelSize(w) != projectorTextSize) setDesignLabelSize(w, projectorTextSize);
    const struct {
        Fl_Box* line;
        ParagraphBox* paragraph;
        std::string& copied;
    } follow[] = {{verdictBox, verdictLines, copiedVerdict_}, {oddsBox, oddsLines, copiedOdds_}};
    for (const auto& f : follow) {
        const std::string text = f.line->label() ? f.line->label() : "";
        if (text != f.copied) f.paragraph->text(text);
        f.copied = text;
        f.paragraph->labelcolor(projectorMode::legibleInk(f.line->labelcolor(), color()));
    }
}

void Bb84Window::draw() {
    followProjectorMode();
    DemoWindow::draw();
}

void Bb84Window::resize(int x, int y, int w, int h) {
    DemoWindow::resize(x, y, w, h);
    if (projectorLayout_) setProjectorTextSizes();
}
