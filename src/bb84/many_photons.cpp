/*
 * Simulates the BB84 exchange photon by photon, then works out how much secret key remains. Each
 * photon may be intercepted, then turned by noise, before B measures it; where the bases agree, an
 * error flag is kept. A random sample of those flags gives the error rate, which decides between a
 * key and discarding the rest.
 */
#include "bb84/many_photons.h"

#include "bb84/bb84_line.h"

#include <cmath>
#include <vector>

double binaryEntropy(double e) {
    // At the ends 0 * log2(0) would be NaN, so the limit 0 is returned.
    if (e <= 0 || e >= 1) return 0;
    return -e * std::log2(e) - (1 - e) * std::log2(1 - e);
}

long secretKeyLength(long bits, double e) {
    if (bits <= 0 || e >= errorRateThreshold) return 0;
    const double key = std::floor(static_cast<double>(bits) * (1 - 2 * binaryEntropy(e)));
    return key > 0 ? static_cast<long>(key) : 0;
}

namespace {

int draw(RandomSource& random) {
    random.next();
    return random.value();
}

} // namespace

ManyPhotonRun runManyPhotons(long photons, double intercept, double noise, RandomSource& random) {
    ManyPhotonRun r;
    r.photons = photons > 0 ? photons : 0;
    random.setRange(2);
    std::vector<char> siftedErrors; // per sifted bit: B's differs from A's
    siftedErrors.reserve(static_cast<std::size_t>(r.photons / 2 + r.photons / 50 + 16));
    for (long k = 0; k < r.photons; ++k) {
        const int basisA = draw(random), basisB = draw(random), bitA = draw(random);
        // Basis 1 with bit 0 is state 2; the state % 2 gives the bit back.
        int state = 2 * basisA + bitA;
        if (intercept > 0 && happens(intercept, random)) {
            ++r.intercepted;
            state = measuredState(state, draw(random), random);
        }
        if (happens(noise, random)) {
            ++r.turned;
            state = turnedState(state);
        }
        const int found = measuredState(state, basisB, random);
        if (basisA == basisB) siftedErrors.push_back(found % 2 != bitA);
    }

    r.sifted = static_cast<long>(siftedErrors.size());
    r.dropped = r.photons - r.sifted;
    r.sample = sampleSize(r.sifted);
    long remaining = r.sifted, wanted = r.sample;
    for (const char error : siftedErrors) {
        // The count passed still includes the current bit.
        if (takeIntoSample(remaining--, wanted, random)) {
            --wanted;
            r.sampleErrors += error;
        } else {
            r.remainingErrors += error;
        }
    }
    r.remaining = r.sifted - r.sample;
    if (r.sample > 0) {
        r.errorRate = static_cast<double>(r.sampleErrors) / r.sample;
        r.errorRateError = std::sqrt(r.errorRate * (1 - r.errorRate) / r.sample);
    }
    // With no sample errorRate stays 0, which alone would pass the threshold.
    r.accepted = r.sample > 0 && r.errorRate < errorRateThreshold;
    if (r.accepted) {
        r.disclosed = static_cast<long>(std::ceil(r.remaining * binaryEntropy(r.errorRate)));
        r.secretKey = secretKeyLength(r.remaining, r.errorRate);
        // Taken as the rest, so rounding loses no bit: 1000 bits at e = 0.05 give 287 + 286 + 427.
        r.removed = r.remaining - r.disclosed - r.secretKey;
    } else {
        r.discarded = r.remaining;
    }
    return r;
}
