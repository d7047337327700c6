#include "bb84/bb84_model.h"

#include <initializer_list>

void KeyRows::blank() {
    for (int k = 0; k < positionCount; ++k) {
        for (KeyCell* row : {headerRow, bitRow, basisRow, keyRow})
            row[k].colour.setWhite();
        bitRow[k].symbol = ' ';
        basisRow[k].symbol = ' ';
        keyRow[k].symbol = ' ';
    }
}

// No valid state until a run writes one: an invalid state draws no arrow.
PanelAState::PanelAState() {
    clearStates();
}

void PanelAState::clearStates() {
    currentIndex = -1;
    for (int& s : sentStates)
        s = -1;
}

PanelBState::PanelBState() {
    clearStates();
}

void PanelBState::clearStates() {
    for (int& s : measuredStates)
        s = -1;
}

EveState::EveState() {
    clearStates();
}

void EveState::clearStates() {
    for (int& s : resentStates)
        s = -1;
    for (bool& p : passed)
        p = false;
    resent = false;
    analyser.lit = false;
}

LineState::LineState() {
    clearStates();
}

void LineState::clearStates() {
    for (bool& t : turned)
        t = false;
}
