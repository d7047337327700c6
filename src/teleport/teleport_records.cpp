#include "teleport/teleport_records.h"

#include "teleport/teleport_window.h"
#include "toolkit/translation.h"

#include <FL/Fl_Box.H>
#include <ctime>

void buildTeleportRecords(TeleportWindow& window) {
    const RecordControls::Layout layout{{800, 693, 92, 20}, {800, 715, 92, 25}, {15, 741, 994, 26}, 11, 14};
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
