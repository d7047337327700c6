#include "teleport/teleport_records.h"

#include "teleport/teleport_window.h"
#include "toolkit/translation.h"

#include <FL/Fl_Box.H>
#include <ctime>

RecordControls::Layout teleportRecordsLayout(bool large) {
    if (large) return {{694, 696, 186, 32}, {884, 694, 124, 38}, {15, 692, 675, 76}, 11, 14};
    return {{800, 693, 92, 20}, {800, 715, 92, 25}, {15, 741, 994, 26}, 11, 14};
}

void buildTeleportRecords(TeleportWindow& window) {
    const RecordControls::Layout layout = teleportRecordsLayout(false);
    window.records.build(window, layout, [&window] {
        csv::Preamble p;
        p.demonstration = "teleport";
        p.seed = window.finishedRuns.empty() ? 0 : window.finishedRuns.back().seed;
        p.language = textLanguage();
        p.date = csv::date(std::time(nullptr));
        p.settings = {{"Steps", window.steps.lit() ? "on" : "off"}};
        return RunRecord{"teleport", p.seed, teleportCsv(window.finishedRuns, p)};
    });
}
