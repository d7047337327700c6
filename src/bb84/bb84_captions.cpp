#include "bb84/bb84_captions.h"

#include "bb84/eavesdropper_odds.h"
#include "bb84/verdict.h"
#include "toolkit/description_key.h"
#include "toolkit/translation.h"

#include <cstdio>
#include <string>

namespace {

// How each state is polarized, as the arrows of the panels and the analyser show it.
const char* const linearStates[4] = {N_("polarized horizontally"), N_("polarized vertically"),
                                     N_("polarized at 45 degrees"), N_("polarized at 135 degrees")};
const char* const circularStates[2] = {N_("circularly polarized clockwise"),
                                       N_("circularly polarized counter-clockwise")};

const char* polarization(int state, const Bb84Model& model) {
    if (state >= 2 && !model.scene.secondBasisLinear) return tr(circularStates[state & 1]);
    return tr(linearStates[state & 3]);
}

int digit(char symbol) {
    return symbol == '1' ? 1 : 0;
}

const char* basisName(int basis, const Bb84Model& model) {
    if (basis == 0) return tr("rectilinear");
    return model.scene.secondBasisLinear ? tr("diagonal") : tr("circular");
}

bool sameBasis(const Bb84Model& m, int i) {
    return m.panelA.basisRow[i].symbol == m.panelB.basisRow[i].symbol;
}

int keptCount(const Bb84Model& m) {
    int n = 0;
    for (int i = 0; i < positionCount; ++i)
        n += sameBasis(m, i);
    return n;
}

std::string afterPhoton(int i) {
    if (i + 1 < positionCount) return formatted(tr("Next: photon %d."), i + 2);
    return tr("Next: B announces its bases over the classical channel.");
}

std::string photonSent(const Bb84Model& m, int i) {
    const int state = m.panelA.sentStates[i];
    const std::string sent =
        formatted(tr("Photon %d: A sends bit %d in the %s basis (state %d, %s)."), i + 1,
                  digit(m.panelA.bitRow[i].symbol), basisName(digit(m.panelA.basisRow[i].symbol), m), state,
                  polarization(state, m));
    if (!m.eve.present) return sent + " " + tr("Next: B measures it.");
    if (m.eve.intercept >= 1) return sent + " " + tr("Next: Eve intercepts it.");
    return sent + " " + tr("Next: it reaches Eve, who measures it or lets it go by.");
}

std::string photonResent(const Bb84Model& m, int i) {
    const int resent = m.eve.resentStates[i], basis = resent / 2, bit = resent % 2;
    std::string text;
    if (basis == digit(m.panelA.basisRow[i].symbol))
        text = formatted(
            tr("Eve measures photon %d in the %s basis, A's own, so she reads A's bit %d for certain "
               "and sends B the same state %d."),
            i + 1, basisName(basis, m), bit, resent);
    else
        text =
            formatted(tr("Eve measures photon %d in the %s basis, not A's, so her result is random: %d. She "
                         "sends B a new photon in state %d."),
                      i + 1, basisName(basis, m), bit, resent);
    return text + " " + tr("Next: B measures it.");
}

std::string photonPassed(const Bb84Model& m, int i) {
    return formatted(
               tr("Eve lets photon %d go by untouched: she measures only %d %% of the photons, picked at "
                  "random."),
               i + 1, static_cast<int>(m.eve.intercept * 100 + 0.5)) +
           " " + tr("Next: B measures it.");
}

// The state of photon i as it reached B: A's, or the one Eve sent on, turned by the noise where it was.
int arrivingState(const Bb84Model& m, int i) {
    const int resent = m.eve.present ? m.eve.resentStates[i] : -1;
    const int state = resent >= 0 ? resent : m.panelA.sentStates[i];
    return m.line.turned[i] ? state ^ 1 : state;
}

// Whether B's bit is kept, and whether it is A's.
std::string measurementOutcome(const Bb84Model& m, int i) {
    const int bitA = digit(m.panelA.bitRow[i].symbol), bitB = digit(m.panelB.bitRow[i].symbol);
    if (!sameBasis(m, i)) return tr("A chose the other basis, so this bit will be dropped.");
    if (bitA == bitB) return tr("A chose this basis too: the bit is kept, and it matches A's.");
    return formatted(tr("A chose this basis too: the bit is kept, but A's is %d, an error."), bitA);
}

std::string photonMeasured(const Bb84Model& m, int i) {
    const int basisB = digit(m.panelB.basisRow[i].symbol), bitB = digit(m.panelB.bitRow[i].symbol);
    const char* basis = basisName(basisB, m);
    const bool fromEve = m.eve.present && m.eve.resentStates[i] >= 0;
    std::string text;
    if (m.line.turned[i]) {
        const int arriving = arrivingState(m, i);
        text = formatted(tr("On its way the line turned photon %d to the orthogonal state %d."), i + 1,
                         arriving);
        if (basisB == arriving / 2)
            text +=
                " " +
                formatted(tr("B measures it in the %s basis, the photon's, so B's result is certain: %d."),
                          basis, bitB);
        else
            text += " " +
                    formatted(tr("B measures it in the %s basis, not the photon's, so B's result is random: "
                                 "%d."),
                              basis, bitB);
        return text + " " + measurementOutcome(m, i) + " " + afterPhoton(i);
    }
    if (!fromEve) {
        if (sameBasis(m, i))
            text = formatted(
                tr("B measures photon %d in the %s basis: the bases agree, so B's result is certain: "
                   "%d, A's bit."),
                i + 1, basis, bitB);
        else
            text = formatted(
                tr("B measures photon %d in the %s basis: the bases differ, so B's result is random: %d."),
                i + 1, basis, bitB);
        return text + " " + afterPhoton(i);
    }
    if (basisB == m.eve.resentStates[i] / 2)
        text = formatted(
            tr("B measures photon %d in the %s basis, that of Eve's photon, so B's result is certain: %d."),
            i + 1, basis, bitB);
    else
        text = formatted(tr("B measures photon %d in the %s basis, not that of Eve's photon, so B's result "
                            "is random: %d."),
                         i + 1, basis, bitB);
    return text + " " + measurementOutcome(m, i) + " " + afterPhoton(i);
}

std::string positionsKept(const Bb84Model& m) {
    std::string list;
    for (int i = 0; i < positionCount; ++i)
        if (sameBasis(m, i)) list += (list.empty() ? "" : ", ") + std::to_string(i + 1);
    return list;
}

std::string keyBits(const KeyRows& rows, const Bb84Model& m) {
    std::string bits;
    for (int i = 0; i < positionCount; ++i)
        if (sameBasis(m, i)) bits += rows.keyRow[i].symbol;
    return bits;
}

// The key: A's kept bits that were not compared.
std::string keyLeft(const Bb84Model& m) {
    std::string bits;
    for (int i = 0; i < positionCount; ++i)
        if (sameBasis(m, i) && !m.check.sampled[i]) bits += m.panelA.keyRow[i].symbol;
    return bits;
}

// What the comparison found, and why that settles the key.
std::string finding(const KeyCheck& c) {
    const bool eve = c.eavesdropper && c.intercept > 0;
    if (c.differing == 0) {
        if (eve)
            return formatted(tr("None differ, yet Eve was there, unseen by chance (probability %s)."),
                             unseenOddsFormula(c.compared, c.intercept).c_str());
        if (c.noise > 0) return tr("None differ.");
        return tr("None differ, as expected with no one on the line.");
    }
    const std::string differing = differingPhrase(c);
    if (c.noise > 0)
        // TRANSLATORS: %s is "2 differ".
        return formatted(
            tr("%s (error rate %d %%): noise or an eavesdropper made the errors, A and B cannot tell "
               "which, so they discard the key."),
            differing.c_str(), errorPercent(c));
    if (eve)
        // TRANSLATORS: %s is "2 differ".
        return formatted(tr("%s (error rate %d %%): Eve spoils a quarter of the bits she measures, so she is "
                            "detected and the key is discarded."),
                         differing.c_str(), errorPercent(c));
    // TRANSLATORS: %s is "2 differ".
    return formatted(tr("%s (error rate %d %%), so they discard the key."), differing.c_str(),
                     errorPercent(c));
}

std::string keyChecked(const Bb84Model& m) {
    const KeyCheck& c = m.check;
    if (c.kept == 0)
        return tr("With no kept bits there is nothing to compare and no key: \"Start\" tries again.");
    std::string text = formatted(trn("A and B compared %d of the %d kept bit in the open, picked at random "
                                     "(struck through).",
                                     "A and B compared %d of the %d kept bits in the open, picked at random "
                                     "(struck through).",
                                     c.kept),
                                 c.compared, c.kept);
    const int left = c.keyLength();
    if (c.differing == 0 && left == 0)
        return text + " " + tr("None differ, but no bit is left for the key: \"Start\" tries again.");
    text += " " + finding(c);
    if (c.differing > 0) return text;
    return text + " " +
           formatted(trn("They accept the key: the %d bit not compared, %s.",
                         "They accept the key: the %d bits not compared, %s.", left),
                     left, keyLeft(m).c_str());
}

} // namespace

std::string bb84Caption(const Bb84Step& step, const Bb84Model& m) {
    const int i = step.position;
    const bool photon = i >= 0 && i < positionCount;
    switch (step.kind) {
    case Bb84StepKind::photonSent:
        return photon ? photonSent(m, i) : "";
    case Bb84StepKind::photonResent:
        return photon ? photonResent(m, i) : "";
    case Bb84StepKind::photonPassed:
        return photon ? photonPassed(m, i) : "";
    case Bb84StepKind::photonMeasured:
        return photon ? photonMeasured(m, i) : "";
    case Bb84StepKind::basesAnnounced:
        return formatted(tr("B has announced its bases in the open (now grey), and A has marked in red where "
                            "it chose "
                            "the same basis: %d of the 32 positions."),
                         keptCount(m)) +
               " " + tr("Next: A tells B which positions to keep.");
    case Bb84StepKind::sifted:
        if (keptCount(m) == 0)
            return std::string(tr("No position had the same basis on both sides: A and B keep no bit.")) +
                   " " + tr("Next: the dropped bits leave the key rows.");
        return formatted(tr("A has announced the kept positions, %d of 32: %s. A and B keep their bits there "
                            "(orange) "
                            "and drop the rest (grey)."),
                         keptCount(m), positionsKept(m).c_str()) +
               " " + tr("Next: the dropped bits leave the key rows.");
    case Bb84StepKind::keyLeft: {
        if (keptCount(m) == 0)
            return std::string(tr("No bit was kept: there is no key.")) + " " +
                   tr("Next: A and B see that there is nothing to compare.");
        const std::string a = keyBits(m.panelA, m), b = keyBits(m.panelB, m);
        const std::string text =
            a == b
                ? formatted(tr("The key rows now hold only the kept bits: A's key and B's key are both %s."),
                            a.c_str())
                : formatted(tr("The key rows now hold only the kept bits: A's key is %s, B's is %s."),
                            a.c_str(), b.c_str());
        return text + " " +
               tr("Next: A picks half of the kept bits at random, and A and B compare those in the open.");
    }
    case Bb84StepKind::keyChecked:
        return keyChecked(m);
    }
    return "";
}

std::string bb84StepsHint() {
    return std::string(tr("\"Start\" runs the exchange one step at a time: after each step the run waits "
                          "here, and \"Next\" (or Space, or the Right arrow) goes on.")) +
           " " + descriptionKeyHint();
}
