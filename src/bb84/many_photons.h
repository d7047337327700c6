#pragma once

#include "toolkit/random_source.h"

// The exchange with many photons and no animation, and what A and B make of its sifted bits: the
// error rate of a random sample, the decision against the threshold, error correction, privacy
// amplification and the secret key that remains.

constexpr long fewestPhotons = 100;
constexpr long mostPhotons = 1000000;

// Above this error rate no secret key can be drawn from BB84's bits with one-way error correction and
// privacy amplification (Shor and Preskill, 2000).
constexpr double errorRateThreshold = 0.11;

// The binary entropy h(e) = -e log2 e - (1 - e) log2 (1 - e), in bits; h(0) = h(1) = 0.
double binaryEntropy(double e);

// The secret key from `bits` corrected bits at error rate e: floor(bits (1 - 2 h(e))), 0 at e >= 11 %.
long secretKeyLength(long bits, double e);

// Every stage's count. They add up exactly: photons = sifted + dropped; sifted = sample + remaining;
// remaining = disclosed + removed + secretKey for an accepted key, = discarded otherwise.
struct ManyPhotonRun {
    long photons = 0;     // N
    long intercepted = 0; // photons the eavesdropper measured
    long turned = 0;      // photons the noise turned
    long sifted = 0;      // n: positions where A's and B's bases agree
    long dropped = 0;     // positions where they differ
    long sample = 0;      // sifted bits compared in the open: half of them, rounded up
    long sampleErrors = 0;
    double errorRate = 0;      // e = sampleErrors / sample
    double errorRateError = 0; // its standard error, sqrt(e (1 - e) / sample)
    bool accepted = false;     // e below the threshold
    long remaining = 0;        // n - sample: the bits the key is made from
    long remainingErrors = 0;  // among them, the bits where B's differs from A's
    // Error correction at the Shannon limit discloses ceil(remaining h(e)) bits, which are taken out;
    // privacy amplification removes what Eve may know, and the secret key is floor(remaining (1 - 2 h(e))).
    long disclosed = 0;
    long removed = 0;
    long secretKey = 0;
    long discarded = 0; // the remaining bits, when the error rate is at or above the threshold
};

// N photons (from fewestPhotons to mostPhotons in the window; any count here) from A to B. The
// eavesdropper, when intercept is above 0, measures each photon with that probability; the line turns
// each photon with probability `noise`. The source's range is set to 2. Per photon the draws are: A's
// basis, B's basis, A's bit; whether the eavesdropper measures it (only for intercept strictly between 0
// and 1), her basis and, where it is not the photon's, her result; whether the noise turns it (only for
// noise above 0); B's result where B's basis is not the photon's. Then one draw per sifted bit picks the
// sample.
ManyPhotonRun runManyPhotons(long photons, double intercept, double noise, RandomSource& random);
