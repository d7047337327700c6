#include "teleport/teleport_model.h"

#include "toolkit/translation.h"

#include <cstdio>
#include <string>

// Photons 2 and 3 leave the crystal in the singlet Psi- = (HV - VH) / sqrt(2). For photon 1 in
// a H + b V, the three photons' state written in Bell states of photons 1 and 2 is
//   1/2 [ Psi-(12) (-a H - b V) + Psi+(12) (-a H + b V) + Phi-(12) (b H + a V) + Phi+(12) (-b H + a V) ],
// so each outcome comes with probability 1/4 and leaves photon 3 as photon 1 was (Psi-), with V's sign
// turned (Psi+: Z undoes it), with H and V swapped (Phi-: X), or both (Phi+: Z, then X). The bits Alice
// sends name the operation: the first whether to swap H and V, the second whether to turn V's sign.
const char* const teleportPairState = "Psi-";

const TeleportOutcome teleportOutcomes[4] = {
    {"00", 24, "Psi-", "I"},
    {"01", 6, "Psi+", "Z"},
    {"10", -13, "Phi-", "X"},
    {"11", -30, "Phi+", "XZ"},
};

int photon3AngleBeforeOperation(int outcome, int angle) {
    const std::string operation = teleportOutcomes[outcome].operation;
    int turned = angle;
    if (operation == "Z") turned = -angle;
    if (operation == "X") turned = 90 - angle;
    if (operation == "XZ") turned = angle + 90;
    return (turned % 180 + 180) % 180;
}

std::string teleportEndLine(int outcome, int angle) {
    const TeleportOutcome& o = teleportOutcomes[outcome];
    return formatted(
        trn("Bob's photon now has the polarization photon 1 had, %d degree: Alice found %s, Bob applied %s",
            "Bob's photon now has the polarization photon 1 had, %d degrees: Alice found %s, Bob applied %s",
            static_cast<unsigned long>(angle)),
        angle, o.bellState, o.operation);
}

TeleportModel::TeleportModel() {
    for (PresetColour& lamp : aliceLamps)
        lamp.setGrey();
    channelColour.setGrey();
    bobLamp.setGrey();
}

bool TeleportModel::returningPulseWhole() const {
    return step == 3 && pumpZ - pumpPulseLength >= pumpTurn;
}

void TeleportModel::showBellOutcome(int m) {
    bellOutcome = m;
    aliceLamps[m].setOrange();
    bobDialTarget = teleportOutcomes[m].dialTarget;
}
