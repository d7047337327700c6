/*
 * Gives the record controls their place in the window and a callback that builds a CSV record from
 * the model, the source's seed and the settings.
 */
#include "bb84/bb84_records.h"

#include "bb84/bb84_csv.h"
#include "bb84/bb84_window.h"
#include "toolkit/translation.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Slider.H>
#include <ctime>

void buildBb84Records(Bb84Window& window) {
    const RecordControls::Layout layout{{700, 738, 100, 24}, {806, 735, 85, 30}, {12, 734, 684, 33}, 11, 16};
    // The callback holds the window by reference: it reads the values current when it is called,
    // and the window must outlive it.
    window.records.build(window, layout, [&window] {
        csv::Preamble p;
        p.demonstration = "bb84";
        p.seed = window.randomSource.seed();
        p.language = textLanguage();
        p.date = csv::date(std::time(nullptr));
        // A share, not a percentage: slider 50 gives 0.5. Without the eavesdropper a run sets it
        // to 1, so read it together with "Eve".
        p.settings = {{"Eve", window.eveButton->value() ? "on" : "off"},
                      {"Intercepted", csv::number(window.model.eve.intercept, 2)},
                      {"Noise", csv::number(window.model.line.noise, 2)},
                      {"Pol.", window.polButton->value() ? "on" : "off"},
                      {"Speed", csv::number(window.speedSlider->value(), 1)},
                      {"Steps", window.steps.lit() ? "on" : "off"}};
        return RunRecord{"bb84", p.seed, bb84Csv(window.model, p)};
    });
    // The seed box and Save stand left of "Steps" in the strip, and come before it in reading order.
    if (window.steps.stepsButton) {
        Fl_Group& group = window;
        group.insert(*window.records.seedBox, group.find(window.steps.stepsButton));
        // Looked up afresh, since the first insert can shift the index.
        group.insert(*window.records.saveButton, group.find(window.steps.stepsButton));
    }
}
