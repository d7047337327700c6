#pragma once

#include "toolkit/preset_colour.h"
#include "toolkit/shapes.h"

// Everything a BB84 run decides, kept apart from the views that draw it. The protocol run writes
// these records; the key panels and the scene only read them (panel A also gives the photon its
// colour, as it draws the current position's arrow).

constexpr int positionCount = 32;

// A bit or basis symbol ('0', '1', or ' ' for an empty cell) and its colour. Colours are also state:
// later phases of a run read back the red or green component to know what an earlier phase decided.
struct KeyCell {
    char symbol = ' ';
    PresetColour colour;
};

// The four rows that both panels show.
struct KeyRows {
    KeyCell headerRow[positionCount]; // colour of the position number; symbol unused
    KeyCell bitRow[positionCount];
    KeyCell basisRow[positionCount];
    KeyCell keyRow[positionCount];

    // White cells, empty symbols.
    void blank();
};

// What A knows, and what both panels share (the photon being sent, the key rows' offset).
struct PanelAState : KeyRows {
    int resultIndex = 0;   // position at which B's random result is written
    int currentIndex = -1; // position of the photon being sent; arrows are drawn up to it
    int sentStates[positionCount];
    float keySlide = 0; // vertical offset of both panels' key rows

    PanelAState();
    // No photon sent yet: no arrows.
    void clearStates();
};

// What B knows.
struct PanelBState : KeyRows {
    int measuredStates[positionCount];

    PanelBState();
    // Nothing measured yet: no arrows.
    void clearStates();
};

// B's analyser and its two detectors.
struct AnalyserState {
    bool lit = false;      // a detector shows the current photon's result
    bool diagonal = false; // the current photon was measured in basis 1
    int angle = 0;         // 0 or 45 degrees
    PresetColour colour;   // preset index names the result: 0 red, 2 yellow, 1 cyan, 3 green
};

// What the transmission scene shows.
struct SceneState {
    bool secondBasisLinear = true; // basis 1 shown as +-45 degree linear, else circular polarization
    int phase = 0;
    int photonState = -1; // 2 x basis + bit of the photon in flight
    float channelLamp = 0.4f;
    float photonX = -10.0f;
    float spinAngle = 0.0f;
    unsigned currentPosition = 0; // position the current phase works on
    PolarizationArrow photonArrow;
    AnalyserState analyser;

    void setPhase(int n) { phase = n; }
};

// The preset index of a polarization state's colour: 0 red, 1 yellow, 2 cyan, 3 green.
inline int statePreset(int state) {
    static const int preset[4] = {0, 2, 1, 3};
    return preset[state & 3];
}

// The eavesdropper's station on the line between A and B. While present it stops each photon with
// probability `intercept`, measures it in a basis of its own and sends on a new photon in the state it
// found; the other photons go by untouched.
struct EveState {
    bool present = false;            // "Eve" lit; fixed for the length of a run
    double intercept = 1;            // the share of the photons she measures, 0 to 1; fixed for a run
    int resentStates[positionCount]; // 2 x Eve's basis + Eve's bit; -1 where she measured nothing
    bool passed[positionCount];      // the photon went by the station untouched
    bool resent = false;             // the photon in flight is the one the station sent on
    AnalyserState analyser;          // lights like B's, for Eve's basis and result

    EveState();
    void clearStates();
};

// x of a station's entrance, where it takes the photon in.
constexpr float eveStationX = -2.7f;

// Noise on the line: on its way to B a photon is turned to the orthogonal state of its own basis with
// probability `noise` (after the station, when there is one).
struct LineState {
    double noise = 0; // 0 to 1; fixed for a run
    bool turned[positionCount];

    LineState();
    void clearStates();
};

// Once the key is sifted, A picks at random half of the kept positions, rounded up, and A and B compare
// their bits there in the open. Those bits are public, so they leave the key: the key is the kept bits
// that were not compared. Any difference discards it.
struct KeyCheck {
    bool done = false;                // a whole run was checked; nothing to show otherwise
    int kept = 0;                     // kept positions
    int compared = 0;                 // the sample: half of them, rounded up
    int differing = 0;                // compared positions where B's bit is not A's
    bool sampled[positionCount] = {}; // compared in the open, so no longer in the key
    bool differs[positionCount] = {}; // compared, and B's bit is not A's
    // The line the run had, which the verdict's wording depends on.
    bool eavesdropper = false;
    double intercept = 1;
    double noise = 0;

    // Kept bits left for the key.
    int keyLength() const { return kept - compared; }
};

struct Bb84Model {
    PanelAState panelA;
    PanelBState panelB;
    SceneState scene;
    EveState eve;
    LineState line;
    KeyCheck check;
};
