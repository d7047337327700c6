#include "teleport/teleport_captions.h"

#include "teleport/teleport_model.h"
#include "toolkit/description_key.h"
#include "toolkit/translation.h"

#include <cstdio>
#include <string>

std::string teleportStepsHint() {
    return std::string(tr("\"Start\" runs the teleportation one step at a time: after each step the run "
                          "waits here, and \"Next\" (or Space, or the Right arrow) goes on.")) +
           " " + descriptionKeyHint();
}

namespace {

unsigned long count(int degrees) {
    return static_cast<unsigned long>(degrees < 0 ? -degrees : degrees);
}

// What photon 3 is once Bob has the message, by the operation it calls for: "%s" the message, "%d"
// photon 3's angle, then "%d" the operation's number.
const char* photon3Caption(int outcome, int photon3) {
    const std::string operation = outcome >= 0 && outcome < 4 ? teleportOutcomes[outcome].operation : "I";
    if (operation == "Z")
        return trn(
            "Bob receives \"%s\". Photon 3 is polarized at %d degree: photon 1's polarization mirrored "
            "about the horizontal. Next: Bob sets his dial to operation %d, which mirrors it back.",
            "Bob receives \"%s\". Photon 3 is polarized at %d degrees: photon 1's polarization mirrored "
            "about the horizontal. Next: Bob sets his dial to operation %d, which mirrors it back.",
            count(photon3));
    if (operation == "X")
        return trn(
            "Bob receives \"%s\". Photon 3 is polarized at %d degree: photon 1's polarization mirrored "
            "about the 45-degree line. Next: Bob sets his dial to operation %d, which mirrors it back.",
            "Bob receives \"%s\". Photon 3 is polarized at %d degrees: photon 1's polarization mirrored "
            "about the 45-degree line. Next: Bob sets his dial to operation %d, which mirrors it back.",
            count(photon3));
    if (operation == "XZ")
        return trn(
            "Bob receives \"%s\". Photon 3 is polarized at %d degree: photon 1's polarization turned by "
            "90 degrees. Next: Bob sets his dial to operation %d, which turns it back.",
            "Bob receives \"%s\". Photon 3 is polarized at %d degrees: photon 1's polarization turned by "
            "90 degrees. Next: Bob sets his dial to operation %d, which turns it back.",
            count(photon3));
    return trn("Bob receives \"%s\". Photon 3 is already polarized as photon 1 was, at %d degree. Next: Bob "
               "sets his dial to operation %d, which leaves it as it is.",
               "Bob receives \"%s\". Photon 3 is already polarized as photon 1 was, at %d degrees. Next: Bob "
               "sets his dial to operation %d, which leaves it as it is.",
               count(photon3));
}

} // namespace

std::string teleportCaption(int step, const TeleportModel& run) {
    const int angle = run.angle();
    const int outcome = run.bellOutcome;
    const char* message = outcome >= 0 && outcome < 4 ? teleportOutcomes[outcome].message : "??";
    switch (step) {
    case 1:
        return tr("A pump pulse from the laser has reached the nonlinear crystal. "
                  "Next: in the crystal it creates photons 2 and 3, an entangled pair.");
    case 2:
        return tr(
            "The pump pulse has passed the crystal and created photons 2 and 3: their polarizations are "
            "entangled. Next: the mirror sends the pump back into the crystal.");
    case 3:
        return tr("The mirror has sent the pump pulse back to the crystal. "
                  "Next: on this second pass it creates a second pair, photons 1 and 4.");
    case 4:
        return tr("Photons 1 and 4 are born; photon 4 only tells that photon 1 is on its way. "
                  "Photon 3 flies towards Bob. Next: photon 1 turns towards the polarizer.");
    case 5:
        return tr("Photon 1 heads for the polarizer, which will give it the state to teleport. "
                  "Next: photon 2 turns towards Alice's beam splitter.");
    case 6:
        return tr("Photon 2 heads for Alice's beam splitter; photon 3 is still on its way to Bob. "
                  "Next: photon 1 passes the polarizer and both photons reach the beam splitter.");
    case 7:
        return formatted(
            trn("Photon 1 left the polarizer at %d degree: this is the state to teleport. Photons 1 "
                "and 2 meet at Alice's beam splitter. Next: Alice's Bell measurement.",
                "Photon 1 left the polarizer at %d degrees: this is the state to teleport. Photons 1 "
                "and 2 meet at Alice's beam splitter. Next: Alice's Bell measurement.",
                count(angle)),
            angle);
    case 8:
        return formatted(
            tr("Alice's Bell measurement gives outcome %d: lamp %d lights, and she sends the two bits "
               "\"%s\" to Bob over the classical channel. Next: the message reaches Bob."),
            outcome, outcome, message);
    case 9: {
        const int photon3 = outcome >= 0 && outcome < 4 ? photon3AngleBeforeOperation(outcome, angle) : angle;
        return formatted(photon3Caption(outcome, photon3), message, photon3, outcome);
    }
    case 10:
        return formatted(
            trn("Bob applied operation %d: photon 3 leaves with polarization %d degree, photon 1's state, "
                "which Alice's measurement destroyed. The teleportation is complete.",
                "Bob applied operation %d: photon 3 leaves with polarization %d degrees, photon 1's state, "
                "which Alice's measurement destroyed. The teleportation is complete.",
                count(angle)),
            outcome, angle);
    default:
        return "";
    }
}
