#include "teleport/teleport_model.h"

const TeleportOutcome teleportOutcomes[4] = {{"00", 24}, {"01", 6}, {"10", -13}, {"11", -30}};

TeleportModel::TeleportModel() {
    for (PresetColour& lamp : aliceLamps)
        lamp.setGrey();
    channelColour.setGrey();
    bobLamp.setGrey();
}

void TeleportModel::showBellOutcome(int m) {
    aliceLamps[m].setOrange();
    bobDialTarget = teleportOutcomes[m].dialTarget;
}
