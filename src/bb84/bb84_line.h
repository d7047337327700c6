#pragma once

#include "toolkit/random_source.h"

// The physics of the line between A and B, shared by the animated run and the many-photon run: an
// eavesdropper who measures a share of the photons, noise that turns some of them, and the random
// sample of the kept bits that A and B compare in the open.

// True with probability p. A certain outcome (p at most 0 or at least 1) takes no draw, so that an
// eavesdropper on every photon and a line without noise consume the source as if they had no setting.
bool happens(double p, RandomSource& random);

// A draw from 0 to n - 1 (n from 1 to 2^21, where the product is exact) from the source's uniform draw.
unsigned long drawBelow(unsigned long n, RandomSource& random);

// The size of the sample A and B compare: half of the kept bits, rounded up.
constexpr long sampleSize(long kept) {
    return (kept + 1) / 2;
}

// Picks a sample of `wanted` items from `remaining`, one item at a time and in order: true when the
// next item belongs to the sample, given how many items are left (this one included) and how many the
// sample still wants. Every set of `wanted` items is equally likely, and exactly `wanted` are taken.
// One draw per item.
bool takeIntoSample(long remaining, long wanted, RandomSource& random);

// The state found by measuring a photon in `state` in `basis`: the photon's own bit in its own basis,
// a coin toss in the other (one draw of next(), whose range must be 2).
int measuredState(int state, int basis, RandomSource& random);

// The state turned to the orthogonal one of its basis.
constexpr int turnedState(int state) {
    return state ^ 1;
}
