#include "bb84/bb84_protocol.h"

#include "bb84/bb84_line.h"
#include "toolkit/run_seeds.h"

namespace {

bool sameBasis(const PanelAState& a, const PanelBState& b, unsigned i) {
    return a.basisRow[i].symbol == b.basisRow[i].symbol;
}

} // namespace

Bb84Protocol::Bb84Protocol(Bb84Model& model, RandomSource& random, RunHost& host)
    : a_(model.panelA), b_(model.panelB), scene_(model.scene), eve_(model.eve), line_(model.line), check_(model.check),
      random_(random), host_(host) {}

bool Bb84Protocol::mustEnd() {
    const bool held = host_.runMustEnd();
    cut_ = cut_ || held;
    return held;
}

void Bb84Protocol::run() {
    resetPanels();
    random_.reseed(runSeeds(Demonstration::bb84).next());
    start();
    runPhases();
}

// The previous run's states go too: a repaint during this run must not draw its arrows.
void Bb84Protocol::resetPanels() {
    a_.blank();
    b_.blank();
    a_.clearStates();
    b_.clearStates();
    eve_.clearStates();
    line_.clearStates();
    check_ = KeyCheck();
    host_.frame(viewPanelA | viewPanelB);
}

void Bb84Protocol::start() {
    random_.setRange(2);
    scene_.analyser.lit = false;
    scene_.setPhase(2);
}

void Bb84Protocol::runPhases() {
    while (scene_.phase != 12) {
        switch (scene_.phase) {
        case 2:
            chooseBases(a_, viewPanelA);
            host_.frame(viewPanelA);
            scene_.setPhase(4);
            break;
        case 4:
            chooseBases(b_, viewPanelB);
            host_.frame(viewPanelB);
            scene_.setPhase(5);
            break;
        case 5:
            transmitPhotons();
            break;
        case 6:
            announceBases();
            break;
        case 7:
            slideBitsIntoKey();
            break;
        case 8:
            siftAtA();
            break;
        case 9:
            announceKeptPositions();
            break;
        case 10:
            siftAtB();
            break;
        case 11:
            blankDiscarded();
            break;
        default:
            scene_.setPhase(12);
            break;
        }
    }
}

double Bb84Protocol::flightFrame() {
    host_.frame(viewScene);
    finishPendingStep(); // a held run takes the speed it is let go at
    return host_.speed();
}

void Bb84Protocol::finishStepAfterNextFrame(Bb84StepKind kind) {
    stepPending_ = true;
    pendingKind_ = kind;
}

void Bb84Protocol::finishPendingStep() {
    if (!stepPending_) return;
    stepPending_ = false;
    finishStep(pendingKind_, static_cast<int>(scene_.currentPosition));
}

bool Bb84Protocol::finishStep(Bb84StepKind kind, int position) {
    if (cut_) return false;
    return host_.stepFinished({kind, position}) && mustEnd();
}

void Bb84Protocol::holdWhileStill(double speed) {
    if (speed <= 0) host_.waitForMotion();
}

// One draw more than it uses: the source advances after every symbol.
void Bb84Protocol::chooseBases(KeyRows& rows, unsigned view) {
    random_.next();
    for (int i = 0; i < positionCount && !mustEnd(); ++i) {
        random_.formatValue();
        rows.basisRow[i].symbol = random_.text()[0];
        host_.frame(view);
        random_.next();
    }
}

void Bb84Protocol::transmitPhotons() {
    SceneState& s = scene_;
    for (s.currentPosition = 0; s.currentPosition < positionCount && !mustEnd(); ++s.currentPosition) {
        const unsigned i = s.currentPosition;
        s.analyser.diagonal = false;
        a_.currentIndex = static_cast<int>(i);
        s.photonX = -10.0f;
        eve_.resent = false;

        random_.next(); // A's bit
        a_.resultIndex = static_cast<int>(i);
        recordSentBit();

        s.analyser.angle = b_.basisRow[i].symbol == '0' ? 0 : 45;
        const int bit = random_.value() == 0 ? 0 : 1;
        if (a_.basisRow[i].symbol == '0')
            s.photonState = bit;
        else if (a_.basisRow[i].symbol == '1')
            s.photonState = 2 + bit;
        a_.sentStates[i] = s.photonState;
        host_.frame(viewPanelA);
        finishStepAfterNextFrame(Bb84StepKind::photonSent); // the photon at A's source

        bool stationPassed = false;
        while (!(s.photonX > 7.0) && !mustEnd()) {
            const double speed = flightFrame();
            s.spinAngle += speed * 10;
            if (eve_.present && s.photonX >= eveStationX && !stationPassed) {
                stationPassed = true;
                reachStation();
            }
            if (s.photonX >= 4.3 && !s.analyser.lit) {
                s.analyser.lit = true;
                measurePhoton();
            }
            s.photonX += speed * 0.4;
            holdWhileStill(speed);
        }

        stepPending_ = false; // a flight cut short shows no more steps
        s.analyser.lit = false;
        eve_.analyser.lit = false;
        host_.frame(viewScene | viewPanelB);
    }
    s.setPhase(6);
}

void Bb84Protocol::recordSentBit() {
    random_.formatValue();
    a_.bitRow[scene_.currentPosition].symbol = random_.text()[0];
    host_.frame(viewPanelA);
}

// The station measures the photon with the probability set, and lets the others go by untouched, its
// detectors dark.
void Bb84Protocol::reachStation() {
    if (happens(eve_.intercept, random_)) {
        interceptPhoton();
    } else {
        eve_.passed[scene_.currentPosition] = true;
        finishStepAfterNextFrame(Bb84StepKind::photonPassed);
    }
}

// The station's draws come between A's bit and B's result of the same photon: its basis, then, only
// where that differs from A's, its result. In A's basis it reads A's bit. It sends on a photon in the
// state it found, which the scene shows from here on.
void Bb84Protocol::interceptPhoton() {
    const int sent = scene_.photonState;
    random_.next();
    const int basis = random_.value();
    int bit = sent % 2;
    if (basis != sent / 2) {
        random_.next();
        bit = random_.value();
    }
    const int state = 2 * basis + bit;
    eve_.resentStates[scene_.currentPosition] = state;
    AnalyserState& analyser = eve_.analyser;
    analyser.lit = true;
    analyser.angle = basis ? 45 : 0;
    analyser.diagonal = basis == 1;
    analyser.colour.setPreset(statePreset(state));
    scene_.photonState = state;
    eve_.resent = true;
    finishStepAfterNextFrame(Bb84StepKind::photonResent);
}

// The line may turn the photon just before B measures it. Where B's basis is the photon's B reads its
// bit; elsewhere B's result is random and its state lies in B's basis. The photon is A's, or the one
// the station sent on.
void Bb84Protocol::measurePhoton() {
    const unsigned i = scene_.currentPosition;
    if (happens(line_.noise, random_)) {
        scene_.photonState = turnedState(scene_.photonState);
        line_.turned[i] = true;
    }
    const int sent = scene_.photonState;
    if (b_.basisRow[i].symbol == '0' + sent / 2) {
        b_.bitRow[i].symbol = static_cast<char>('0' + sent % 2);
        b_.measuredStates[i] = sent;
    } else {
        random_.next();
        recordRandomResult();
        if (sent == 0 || sent == 1)
            b_.measuredStates[i] = 2 + random_.value();
        else if (sent == 2 || sent == 3)
            b_.measuredStates[i] = random_.value();
    }

    // B's panel shows the result as the detector lights, not a photon later: a run held by "Stop"
    // shows what a repaint of the panel would draw.
    host_.requestRedraw(viewPanelB);

    AnalyserState& analyser = scene_.analyser;
    const char basis = b_.basisRow[i].symbol;
    const char result = b_.bitRow[i].symbol;
    if (basis == '0' && result == '0') {
        analyser.colour.setPreset(0);
    } else if (basis == '0' && result == '1') {
        analyser.colour.setPreset(2);
    } else if (basis == '1' && result == '0') {
        analyser.diagonal = true;
        analyser.colour.setPreset(1);
    } else if (basis == '1' && result == '1') {
        analyser.diagonal = true;
        analyser.colour.setPreset(3);
    }
    finishStepAfterNextFrame(Bb84StepKind::photonMeasured); // the detector lit
}

void Bb84Protocol::recordRandomResult() {
    random_.formatValue();
    b_.bitRow[a_.resultIndex].symbol = random_.text()[0];
    host_.requestRedraw(viewPanelB);
    host_.frame(viewNone);
}

void Bb84Protocol::announceBases() {
    SceneState& s = scene_;
    s.channelLamp = 1.0f;
    s.photonX = 2.9f;
    for (s.currentPosition = 0; s.currentPosition < positionCount && !mustEnd(); ++s.currentPosition) {
        const unsigned i = s.currentPosition;
        b_.basisRow[i].colour.setGrey();
        host_.requestRedraw(viewPanelB);
        while (!(s.photonX < -8.7) && !mustEnd()) {
            const double speed = flightFrame();
            s.photonX -= speed * 0.4;
            holdWhileStill(speed);
        }
        s.photonX = 2.7f;
        if (sameBasis(a_, b_, i))
            a_.basisRow[i].colour.setRed();
        else
            a_.basisRow[i].colour.setGrey();
        host_.frame(viewPanelA);
    }
    finishStep(Bb84StepKind::basesAnnounced, positionCount);
    s.setPhase(7);
}

void Bb84Protocol::slideBitsIntoKey() {
    scene_.channelLamp = 0.4f;
    host_.requestRedraw(viewScene);
    a_.keySlide = 4.625f;
    copyBitsToKey(a_, viewPanelA);
    copyBitsToKey(b_, viewPanelB);
    while (!(a_.keySlide < 0.0) && !mustEnd()) {
        host_.frame(viewPanelA | viewPanelB);
        a_.keySlide -= 0.1;
    }
    scene_.setPhase(8);
}

void Bb84Protocol::copyBitsToKey(KeyRows& rows, unsigned view) {
    for (int k = 0; k < positionCount; ++k)
        rows.keyRow[k].symbol = rows.bitRow[k].symbol;
    host_.frame(view);
}

// A's basis cells were marked red in phase 6 where the bases agree. B's panel leaves its arrows out
// while A sifts, and is drawn so as the phase starts.
void Bb84Protocol::siftAtA() {
    SceneState& s = scene_;
    host_.requestRedraw(viewPanelB);
    for (s.currentPosition = 0; s.currentPosition < positionCount && !mustEnd(); ++s.currentPosition) {
        const unsigned i = s.currentPosition;
        if (a_.basisRow[i].colour.red() == 1.0f) {
            a_.headerRow[i].colour.setRed();
            a_.keyRow[i].colour.setOrange();
        } else {
            a_.keyRow[i].colour.setGrey();
        }
        host_.frame(viewPanelA | viewScene);
    }
    s.setPhase(9);
}

// Kept positions have a red number in A's panel (no green), set in phase 8.
void Bb84Protocol::announceKeptPositions() {
    SceneState& s = scene_;
    host_.requestRedraw(viewPanelB); // its arrows again
    s.channelLamp = 1.0f;
    s.photonX = -8.7f;
    for (s.currentPosition = 0; s.currentPosition < positionCount && !mustEnd(); ++s.currentPosition) {
        const unsigned i = s.currentPosition;
        if (a_.headerRow[i].colour.green() == 0.0f) {
            while (!(s.photonX > 2.7) && !mustEnd()) {
                const double speed = flightFrame();
                s.photonX += speed * 0.4;
                holdWhileStill(speed);
            }
            s.photonX = -8.7f;
            b_.headerRow[i].colour.setRed();
            host_.frame(viewPanelB);
        } else {
            a_.headerRow[i].colour.setGrey();
            b_.headerRow[i].colour.setGrey();
            host_.frame(viewPanelA | viewPanelB);
        }
    }
    s.setPhase(10);
}

void Bb84Protocol::siftAtB() {
    SceneState& s = scene_;
    s.channelLamp = 0.4f;
    host_.requestRedraw(viewScene);
    for (s.currentPosition = 0; s.currentPosition < positionCount && !mustEnd(); ++s.currentPosition) {
        const unsigned i = s.currentPosition;
        if (b_.headerRow[i].colour.red() == 1.0f)
            b_.keyRow[i].colour.setOrange();
        else
            b_.keyRow[i].colour.setGrey();
        host_.frame(viewPanelB | viewScene);
    }
    finishStep(Bb84StepKind::sifted, positionCount);
    s.setPhase(11);
}

void Bb84Protocol::blankDiscarded() {
    SceneState& s = scene_;
    for (s.currentPosition = 0; s.currentPosition < positionCount && !mustEnd(); ++s.currentPosition) {
        const unsigned i = s.currentPosition;
        if (a_.headerRow[i].colour.red() != 1.0f) {
            a_.keyRow[i].colour.setBlack();
            b_.keyRow[i].colour.setBlack();
            host_.frame(viewPanelA | viewPanelB);
        }
    }
    finishStep(Bb84StepKind::keyLeft, positionCount);
    if (!cut_) {
        compareSample();
        finishStep(Bb84StepKind::keyChecked, positionCount);
    }
    s.setPhase(12);
}

// Kept positions have a red number in A's panel. A picks half of them, rounded up, each set of that
// size as likely as any other, and A and B compare their bits there; the key is the kept bits left.
void Bb84Protocol::compareSample() {
    KeyCheck& c = check_;
    c.eavesdropper = eve_.present;
    c.intercept = eve_.intercept;
    c.noise = line_.noise;
    for (int k = 0; k < positionCount; ++k)
        c.kept += a_.headerRow[k].colour.red() == 1.0f;
    long remaining = c.kept, wanted = sampleSize(c.kept);
    for (int k = 0; k < positionCount; ++k) {
        if (a_.headerRow[k].colour.red() != 1.0f) continue;
        if (takeIntoSample(remaining--, wanted, random_)) {
            --wanted;
            ++c.compared;
            c.sampled[k] = true;
            c.differs[k] = a_.keyRow[k].symbol != b_.keyRow[k].symbol;
            c.differing += c.differs[k];
        }
    }
    c.done = true;
    if (c.kept > 0) host_.requestRedraw(viewPanelA | viewPanelB); // the compared cells' marks
}
