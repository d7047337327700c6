#include "toolkit/step_controls.h"

#include "toolkit/caption_lines.h"
#include "toolkit/frame_clock.h"
#include "toolkit/keyboard_access.h"
#include "toolkit/label_ink.h"
#include "toolkit/legible_button.h"
#include "toolkit/scaled_window.h"
#include "toolkit/translation.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <FL/fl_draw.H>
#include <algorithm>

void StepControls::buildStepsButton(int x, int y, int w, int h, Fl_Callback* switched) {
    stepsButton = new Fl_Light_Button(x, y, w, h, tr("Steps"));
    stepsButton->selection_color(FL_YELLOW);
    stepsButton->callback(switched, nullptr);
}

void StepControls::buildNextButton(int x, int y, int w, int h) {
    // Readable while it waits for a hold, on every face the windows give it.
    nextButton = new LegibleButton(x, y, w, h, tr("Next"));
    nextButton->callback(pressNext, this);
    nextButton->deactivate();
}

void StepControls::buildCaptionArea(int x, int y, int w, int h, int lineCount, int size, int lineHeight) {
    captionSize_ = size;
    lineWidth_ = w - 6 - 8;
    captionGround = new Fl_Box(x, y, w, h, "");
    captionGround->box(FL_FLAT_BOX);
    captionGround->color(FL_BLACK);
    captionGround->hide();
    captionLines.clear();
    for (int k = 0; k < lineCount; ++k) {
        Fl_Box* line = new Fl_Box(x + 3, y + 1 + k * lineHeight, w - 6, lineHeight, "");
        line->box(FL_NO_BOX);
        line->labelcolor(FL_WHITE);
        line->labelfont(FL_HELVETICA);
        line->labelsize(size);
        // Set in the middle of the line by their ink, the letters leave room above them for the accents
        // of capitals and below for descenders.
        line->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
        line->labeltype(inkCentredLabel());
        line->hide();
        captionLines.push_back(line);
    }
}

bool StepControls::lit() const {
    return stepsButton && stepsButton->value() != 0;
}

void StepControls::showArea() {
    if (lit()) {
        captionGround->show();
        for (Fl_Box* line : captionLines)
            line->show();
    } else {
        captionGround->hide();
        for (Fl_Box* line : captionLines) {
            line->hide();
            line->copy_label("");
        }
    }
}

void StepControls::showCaption(ScaledWindow& window, const std::string& text) {
    int width = lineWidth_;
    fl_font(FL_HELVETICA, captionSize_);
    if (window.largeTexts()) {
        // Broken at the size and width the lines are shown at, which projector mode may make larger than
        // the layout's in proportion.
        const double scale = window.placement().scale;
        fl_font(FL_HELVETICA, std::max(fit::scaledFontSize(captionSize_, scale), window.smallestTextSize(FL_HELVETICA)));
        width = fit::scaled(lineWidth_, scale);
    }
    const std::vector<std::string> lines = wrapWords(text, width, [](const std::string& line) {
        return static_cast<int>(fl_width(line.c_str()));
    });
    for (std::size_t k = 0; k < captionLines.size(); ++k) {
        captionLines[k]->copy_label(k < lines.size() ? lines[k].c_str() : "");
        window.setDesignLabelSize(captionLines[k], captionSize_);
    }
    captionGround->redraw();
}

std::string StepControls::captionText() const {
    std::string text;
    for (const Fl_Box* line : captionLines)
        if (line->label() && *line->label()) text += (text.empty() ? "" : " ") + std::string(line->label());
    return text;
}

void StepControls::hold(ScaledWindow& window, const std::function<bool()>& ended) {
    nextPressed_ = false;
    holding_ = true;
    steppedRun_ = true;
    setNextActive(true);
    Fl_Widget* focus = Fl::focus();
    if (!focus || focus->window() == &window) nextButton->take_focus();
    while (lit() && !nextPressed_ && !ended() && window.shown() && anyWindowShown())
        waitForEvents();
    holding_ = false;
    setNextActive(false);
}

void StepControls::waitWhileStopped(Fl_Button* stop, Fl_Window& window) {
    if (stop->value()) setNextActive(false);
    waitWhileLit(stop, &window);
    if (holding_ && lit() && !stop->value()) setNextActive(true);
}

void StepControls::beginRun(Fl_Window& window) {
    steppedRun_ = lit();
    if (!steppedRun_ || !nextButton->visible_r()) return;
    Fl_Widget* focus = Fl::focus();
    if (!focus || focus->window() == &window) {
        Fl::focus(nextButton);
        nextButton->redraw(); // for its focus frame
    }
}

void StepControls::endRun(Fl_Widget* startedFrom, Fl_Window& window) {
    if (!steppedRun_) keyboardAccess::giveBackAfterRun(startedFrom, window);
    steppedRun_ = false;
}

bool StepControls::handleKey(int event) {
    if (event != FL_KEYBOARD || !nextButton) return false;
    if (Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT)) return false;
    if (Fl::event_key() != FL_Right && Fl::event_key() != ' ') return false;
    if (!nextButton->active()) return lit();
    nextButton->do_callback();
    return true;
}

void StepControls::setNextActive(bool active) {
    if (active) {
        nextButton->activate();
        return;
    }
    // The toolkit hands the keyboard of a control that goes out to the window's first control; parked
    // on the window meanwhile, it comes back to "Next" without visiting another control.
    const bool keyboardOnNext = Fl::focus() == nextButton;
    if (keyboardOnNext) Fl::focus(nextButton->window());
    nextButton->deactivate();
    if (keyboardOnNext) Fl::focus(nextButton);
}

void StepControls::pressNext(Fl_Widget*, void* controls) {
    auto* steps = static_cast<StepControls*>(controls);
    // Space on "Next" while it is out reaches it all the same: it is not a press.
    if (steps->nextButton->active()) steps->nextPressed_ = true;
}
