#pragma once

#include "bb84/bb84_model.h"

#include <string>

// The odds the comparison leaves an eavesdropper. One who measures every photon in a basis of her own
// choosing changes a kept bit with probability 1/4 (half the time her basis is wrong, and then B's
// result is a coin toss), so she leaves all n compared bits as they were with probability (3/4)^n.
double unseenEavesdropperProbability(int compared);

// That probability in words, for the line under the verdict; empty while no whole run was checked.
std::string eavesdropperOddsText(const KeyCheck& check);
