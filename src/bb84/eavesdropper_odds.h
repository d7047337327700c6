#pragma once

#include "bb84/bb84_model.h"

#include <string>

// The odds the comparison leaves an eavesdropper. One who measures a photon in a basis of her own
// choosing changes its kept bit with probability 1/4 (half the time her basis is wrong, and then B's
// result is a coin toss). Measuring each photon with probability f, she changes a kept bit with
// probability f/4, so she leaves all n compared bits as they were with probability (1 - f/4)^n:
// (3/4)^n when she measures every photon.
double unseenEavesdropperProbability(int compared, double intercept = 1);

// The probability as written in the texts: "(3/4)^8" for an eavesdropper on every photon,
// "(1 - 0.4/4)^8" for one on 40 % of them.
std::string unseenOddsFormula(int compared, double intercept);

// That probability in words, for the line under the verdict, for the share of photons the run's
// eavesdropper setting measures; where a noisy line gave errors, what they may come from instead. Empty
// while no whole run was checked.
std::string eavesdropperOddsText(const KeyCheck& check);
