#include "bb84/bb84_line.h"

bool happens(double p, RandomSource& random) {
    if (p <= 0) return false;
    if (p >= 1) return true;
    return random.nextUniform() < p;
}

unsigned long drawBelow(unsigned long n, RandomSource& random) {
    return static_cast<unsigned long>(random.nextUniform() * static_cast<double>(n));
}

// Each item is taken with probability wanted / remaining (selection sampling).
bool takeIntoSample(long remaining, long wanted, RandomSource& random) {
    if (remaining <= 0) return false;
    return static_cast<long>(drawBelow(static_cast<unsigned long>(remaining), random)) < wanted;
}

int measuredState(int state, int basis, RandomSource& random) {
    if (state / 2 == basis) return state;
    random.next();
    return 2 * basis + random.value();
}
