#include "teleport/teleport_csv.h"

#include "teleport/teleport_model.h"

#include <string_view>

TeleportRunRecord teleportRunRecord(const RandomSource& polarization, const RandomSource& bellOutcome) {
    return {polarization.seed(), polarization.value() * 30, bellOutcome.value()};
}

// Z mirrors a polarization about the horizontal, X about the 45-degree line; XZ is Z, then X.
int bobAngleAfterOperation(int outcome, int angle) {
    const std::string_view operation = teleportOutcomes[outcome].operation;
    int turned = photon3AngleBeforeOperation(outcome, angle);
    if (operation == "Z" || operation == "XZ") turned = -turned;
    if (operation == "X" || operation == "XZ") turned = 90 - turned;
    return (turned % 180 + 180) % 180;
}

std::string teleportCsv(const std::vector<TeleportRunRecord>& runs, const csv::Preamble& preamble) {
    std::string out;
    csv::appendPreamble(out, preamble);
    csv::appendRecord(out, {"run", "angle", "outcome", "bell_state", "operation", "bob_angle", "seed"});
    int run = 0;
    for (const TeleportRunRecord& r : runs) {
        const TeleportOutcome& o = teleportOutcomes[r.outcome];
        csv::appendRecord(out, {std::to_string(++run), std::to_string(r.angle), std::to_string(r.outcome),
                                o.bellState, o.operation, std::to_string(bobAngleAfterOperation(r.outcome, r.angle)),
                                std::to_string(r.seed)});
    }
    return out;
}
