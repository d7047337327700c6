#pragma once

#include "bb84/bb84_model.h"

#include <FL/Enumerations.H>
#include <string>

// What the comparison of the sample means, in words for the window: how many of the kept bits were
// compared, how many of those differ and the error rate, and whether the key (the kept bits left) is
// accepted. Errors name an eavesdropper only where nothing else could cause them: on a noisy line they
// are errors on the line. Empty while no whole run was checked.
std::string verdictText(const KeyCheck& check);

// The verdict's colour on the window's light cyan: dark red for a discarded key, a green dark enough
// to read (6:1) for an accepted one.
Fl_Color verdictColour(const KeyCheck& check);

// The error rate of the compared bits in whole percent, rounded to the nearest.
int errorPercent(const KeyCheck& check);

// "%d of %d kept bits compared" and "%d differ" with the counts filled in, each in the plural form its
// count takes in the session's language; the verdict and the check's caption are built on them.
std::string comparedPhrase(const KeyCheck& check);
std::string differingPhrase(const KeyCheck& check);
