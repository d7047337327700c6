/*
 * Places the window's record controls and hands them a callback that builds the record of a
 * series: its seed, its settings and its CSV text.
 */
#include "bell/bell_records.h"

#include "bell/bell_csv.h"
#include "bell/bell_window.h"
#include "toolkit/translation.h"

#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Input.H>
#include <ctime>

RecordControls::Layout bellRecordsLayout(bool large) {
    if (large) return {{720, 3, 170, 28}, {894, 2, 114, 30}, {12, 597, 1000, 171}, 14, 18};
    return {{760, 4, 130, 24}, {898, 3, 110, 27}, {12, 732, 1000, 34}, 14, 18};
}

void buildBellRecords(BellWindow& window) {
    const RecordControls::Layout layout = bellRecordsLayout(false);
    // The callback keeps a reference to the window and reads it when called, so the window must
    // outlive it. Seed, visibility and inequality come from the measurement, which holds what the
    // series ran with even if the slider has moved since.
    window.records.build(window, layout, [&window] {
        const BellMeasurement& m = window.measurement;
        csv::Preamble p;
        p.demonstration = "bell";
        p.seed = m.randomSource.seed();
        p.language = textLanguage();
        p.date = csv::date(std::time(nullptr));
        // The cast drops a fraction: 100.7 is written as 100.
        p.settings = {{"Trials", std::to_string(static_cast<long>(window.trialsInput->value()))},
                      {"Count", window.countButton->value() ? "on" : "off"},
                      {"Steps", window.steps.lit() ? "on" : "off"},
                      {"Visibility", csv::number(m.visibility, 2)},
                      {"Inequality", m.inequality == bell::Inequality::chsh ? "CHSH" : "three settings"}};
        return RunRecord{"bell", p.seed, bellCsv(m, p)};
    });
}
